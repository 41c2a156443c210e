#pragma once
// Gives the course pieces their materials when the play scene starts: every pot one look,
// every obstacle the look of the selected stage.
#include <memory>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace tl {
class Material;
class MeshRenderer;
} // namespace tl

class StageCubeMaterials : public tl::Component {
public:
  std::vector<tl::Handle<tl::MeshRenderer>> potCubeMeshRenderer;
  std::vector<tl::Handle<tl::MeshRenderer>> obstacleCubeMeshRenderer;
  std::vector<std::shared_ptr<tl::Material>> potCubeMeterial;
  // One per stage.
  std::vector<std::shared_ptr<tl::Material>> obstacleCubeMeterial;

  void Start() override;
};
