#pragma once
// Gives both rows of road pieces the selected stage's road material.
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/render/Render.h"

class RoadMaterialByStage : public tl::Component {
public:
  std::vector<std::shared_ptr<tl::Material>> RoadMeterial; // one per stage
  std::vector<tl::Handle<tl::MeshRenderer>> plane00;
  std::vector<tl::Handle<tl::MeshRenderer>> plane01; // at least as long as plane00
  void Start() override;
};
