#pragma once
// The scene's register of course obstacles, kept for the level designers' scene data.
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class ObstacleRegistry : public tl::Component {
public:
  static inline tl::Handle<ObstacleRegistry> Static;

  std::vector<tl::Handle<tl::GameObject>> potObstacles;
  std::vector<tl::Handle<tl::GameObject>> normalObstacles;
  tl::Vec3 lanePositions{-2.5f, 0.0f, 2.5f};

  void Awake() override;
};
