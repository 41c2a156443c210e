#pragma once
// The placer of one pooled course group. Switching the group on builds the layout of the
// row the spawner has just copied into ObstacleGenerator::presentBlockOrder: one pot piece,
// one obstacle piece, a third piece and up to two add-on pieces, each moved to its lane.
// Every piece is a child of the group in the scene data; nothing is created in a run.
#include <array>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class ObjectGroupCreator : public tl::Component {
public:
  TL_OPS()

  using PieceList = std::vector<tl::Handle<tl::GameObject>>;

  // Piece lists (scene data), index 0 first.
  PieceList Ob01aPotDown;
  PieceList Ob01aPotDownDouble;
  PieceList Ob01bPotMiddle;
  PieceList Ob01bPotMiddleDouble;
  PieceList Ob02sObstacleOnly;
  PieceList Ob03s;
  PieceList Ob04AddPot;
  PieceList Ob04AddPotDouble;
  PieceList Ob04AddObstacleOnly;
  // Every pot inside the pieces; the cube hides the ones it hits.
  PieceList PotChild;
  tl::Handle<tl::GameObject> End;

  // Per lane number: the x of the pot piece, the obstacle piece and the third piece.
  std::array<tl::Vec3, 3> positionArray{tl::Vec3(-2.5f, 0.0f, 2.5f), tl::Vec3(0.0f, -2.5f, 2.5f),
                                        tl::Vec3(2.5f, -2.5f, 0.0f)};
  // Local z of every add-on piece: they come before the row's base pieces.
  float addDistance = -14;

  // The current row.
  int potTypeNum = 0;
  int potLandPosition = 0;
  int playLevel = 0;
  int isDoubleDia = 0;
  // Piece indices chosen by the level.
  int Ob01blockRanNum = 0;
  int Ob02blockRanNum = 0;
  int Ob04AddPotNum = 0;
  int Ob04AddObstacleNum = 0;
  // List lengths, cached when the component first starts.
  int potChildLengh = 0;
  int Ob01aLength = 0;
  int Ob01bLength = 0;
  int Ob02Length = 0;
  int Ob04AddPotLength = 0;

  void OnEnable() override;
  void Start() override;

  // Switches every piece off again; the pot objects stay as they are.
  void setDeactiveAll();

private:
  void placeLayout(const PieceList& pots, const PieceList& doublePots);
  void checkEnd();
};
