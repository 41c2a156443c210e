#pragma once
// A reduced placer for groups that only ever show the plain layout of the spawner's
// secondary row (ObstacleGenerator::presentBlockOrderAdd). The spawner never recycles
// such a group; it acts wherever the scene data switches one on.
#include <array>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class SimpleObjectGroupCreator : public tl::Component {
public:
  TL_OPS()

  using PieceList = std::vector<tl::Handle<tl::GameObject>>;

  PieceList Ob01aPotDown;
  PieceList Ob01bPotMiddle;
  PieceList Ob02sObstacleOnly;
  PieceList Ob03s;
  PieceList PotChild;
  tl::Handle<tl::GameObject> End;

  std::array<tl::Vec3, 3> positionArray{tl::Vec3(-2.5f, 0.0f, 2.5f), tl::Vec3(0.0f, -2.5f, 2.5f),
                                        tl::Vec3(2.5f, -2.5f, 0.0f)};

  int potTypeNum = 0;
  int potLandPosition = 0;
  int playLevel = 0;
  int Ob01blockRanNum = 0;
  // Cached when the component first starts.
  int potChildLengh = 0;
  int Ob01aLength = 0;
  int Ob01bLength = 0;

  void OnEnable() override;
  void Start() override;

  void setDeactiveAll();

private:
  void place(const PieceList& pots);
};
