/*
 * Lays out one course group each time the component is enabled, using the row in
 * ObstacleGenerator::presentBlockOrder, which must therefore be set beforehand. The pot type picks
 * a table, the level picks a line of piece indices in it, and placeLayout shows those pieces by
 * lane, with an add-on at addDistance for most kinds. Enabling only shows pieces, so
 * setDeactiveAll has to clear the old layout before a different row is used, or both would be
 * visible.
 */
#include "play/ObjectGroupCreator.h"

#include <cstddef>

#include "platform/core/Log.h"
#include "play/ObstacleGenerator.h"

using namespace tl;

TL_OPS_BEGIN(ObjectGroupCreator, Component)
TL_OP(setDeactiveAll)
TL_OPS_END()

namespace {

// Piece indices per level: pot piece, obstacle and third piece, add-on pot, add-on obstacle.
struct LevelPieces {
  // Each number is an index into a scene list, so reordering a list changes what the levels show.
  int pot, obstacle, addPot, addObstacle;
};

// The line number is the level, 0 to 13. Level 8 is {1, 1, 1, 4}: pot piece 1, obstacle 1, add-on
// pot 1 and add-on obstacle 4.
constexpr LevelPieces kPotType0[] = {
    {0, 0, 0, 3}, {0, 1, 1, 2}, {0, 2, 1, 3}, {0, 3, 1, 4}, {0, 4, 3, 3}, {0, 5, 3, 3}, {0, 6, 4, 3},
    {1, 0, 0, 4}, {1, 1, 1, 4}, {1, 2, 1, 5}, {1, 3, 0, 6}, {1, 4, 1, 4}, {1, 5, 1, 7}, {1, 6, 1, 7},
};

// This table runs to level 22, so a level above 13 is usable with pot type 1 only.
constexpr LevelPieces kPotType1[] = {
    {0, 0, 0, 3}, {0, 1, 0, 2}, {0, 2, 0, 3}, {1, 3, 0, 3}, {0, 4, 0, 4}, {0, 5, 0, 6},
    {0, 6, 0, 7}, {1, 0, 0, 3}, {1, 1, 0, 2}, {1, 2, 0, 3}, {1, 3, 0, 5}, {1, 4, 0, 4},
    {1, 5, 0, 3}, {1, 6, 0, 7}, {2, 5, 0, 5}, {2, 1, 0, 3}, {2, 2, 0, 2}, {2, 3, 0, 5},
    {2, 4, 0, 4}, {2, 5, 0, 6}, {2, 6, 0, 7}, {2, 3, 3, 5}, {2, 6, 0, 3},
};

constexpr float kLeft = -2.5f;
constexpr float kMiddle = 0.0f;
constexpr float kRight = 2.5f;

// Scene data that lacks a piece places nothing rather than reaching past its list.
GameObject* Piece(const ObjectGroupCreator::PieceList& list, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<std::size_t>(index)].get();
}

// The position is local to the piece's parent, and y is always set to 0.
void Show(GameObject* piece, float x, float z) {
  if (!piece) return;
  piece->SetActive(true);
  piece->transform().setLocalPosition(Vec3(x, 0.0f, z));
}

void Hide(GameObject* piece) {
  if (piece) piece->SetActive(false);
}

} // namespace

void ObjectGroupCreator::OnEnable() {
  const BlockOrder& row = ObstacleGenerator::presentBlockOrder;
  potTypeNum = row.potTypeNum();
  potLandPosition = row.potLandPosition();
  playLevel = row.playLevel();
  isDoubleDia = row.isDoubleDia();

  if (potTypeNum == 0) {
    // A level outside the table places nothing and leaves the index fields as they were, but
    // checkEnd still runs.
    if (playLevel >= 0 && playLevel < static_cast<int>(std::size(kPotType0))) {
      const LevelPieces& p = kPotType0[playLevel];
      Ob01blockRanNum = p.pot;
      Ob02blockRanNum = p.obstacle;
      Ob04AddPotNum = p.addPot;
      Ob04AddObstacleNum = p.addObstacle;
      placeLayout(Ob01aPotDown, Ob01aPotDownDouble);
    }
  } else if (potTypeNum == 1) {
    if (playLevel >= 0 && playLevel < static_cast<int>(std::size(kPotType1))) {
      const LevelPieces& p = kPotType1[playLevel];
      Ob01blockRanNum = p.pot;
      Ob02blockRanNum = p.obstacle;
      Ob04AddPotNum = p.addPot;
      Ob04AddObstacleNum = p.addObstacle;
      placeLayout(Ob01bPotMiddle, Ob01bPotMiddleDouble);
    }
  } else {
    Log::Info("Ob01Num must 0 or1");
    return;
  }
  checkEnd();
}

// These counts bound the loops in setDeactiveAll and the pot loop in placeLayout, so a list that
// grows after this point is not fully covered.
void ObjectGroupCreator::Start() {
  potChildLengh = static_cast<int>(PotChild.size());
  Ob01aLength = static_cast<int>(Ob01aPotDown.size());
  Ob01bLength = static_cast<int>(Ob01bPotMiddle.size());
  Ob02Length = static_cast<int>(Ob02sObstacleOnly.size());
  Ob04AddPotLength = static_cast<int>(Ob04AddPot.size());
}

void ObjectGroupCreator::placeLayout(const PieceList& pots, const PieceList& doublePots) {
  // An unknown kind returns before anything is shown, and the pots in PotChild are not switched on
  // again either.
  if (isDoubleDia < 0 || isDoubleDia > 14) return;
  // Kinds 1, 5-7 and 12-14 are double layouts: pots on both outer lanes around the obstacle,
  // whatever the row's lane.
  const bool isDouble = isDoubleDia == 1 || (isDoubleDia >= 5 && isDoubleDia <= 7) || isDoubleDia >= 12;
  GameObject* obstacle = Piece(Ob02sObstacleOnly, Ob02blockRanNum);
  if (isDouble) {
    // The left and right pots come from two lists but share one index, so both lists need the same
    // order.
    Show(Piece(pots, Ob01blockRanNum), kLeft, 0.0f);
    Show(obstacle, kMiddle, 0.0f);
    Show(Piece(doublePots, Ob01blockRanNum), kRight, 0.0f);
  } else {
    // Only single layouts use the lane value; a bad one also skips the add-on below.
    if (potLandPosition < 0 || potLandPosition > 2) return;
    // The vector is not a point: its x, y and z are the lane positions of the pot, the obstacle
    // and the third piece.
    const Vec3 lanes = positionArray[static_cast<std::size_t>(potLandPosition)];
    Show(Piece(pots, Ob01blockRanNum), lanes.x, 0.0f);
    Show(obstacle, lanes.y, 0.0f);
    // The third piece uses the obstacle's index, so Ob03s must be ordered to match
    // Ob02sObstacleOnly.
    Show(Piece(Ob03s, Ob02blockRanNum), lanes.z, 0.0f);
  }

  GameObject* addPot = Piece(Ob04AddPot, Ob04AddPotNum);
  GameObject* addObstacle = Piece(Ob04AddObstacleOnly, Ob04AddObstacleNum);
  // Kind 6, for example, is a double layout plus an add-on pot in the middle, while kind 9 is a
  // single layout plus an add-on obstacle on the left. Kinds 0 and 1 add nothing.
  switch (isDoubleDia) {
  case 2:
  case 5: Show(addPot, kLeft, addDistance); break;
  case 3:
  case 6: Show(addPot, kMiddle, addDistance); break;
  case 4:
  case 7: Show(addPot, kRight, addDistance); break;
  case 8:
    Show(addPot, kLeft, addDistance);
    Show(Piece(Ob04AddPotDouble, Ob04AddPotNum), kRight, addDistance);
    break;
  case 9:
  case 12: Show(addObstacle, kLeft, addDistance); break;
  case 10:
  case 13: Show(addObstacle, kMiddle, addDistance); break;
  case 11:
  case 14: Show(addObstacle, kRight, addDistance); break;
  default: break;
  }

  // Pots hit during the group's last use show again.
  for (int i = 0; i < potChildLengh; ++i)
    if (GameObject* pot = Piece(PotChild, i)) pot->SetActive(true);
}

// A missing End is only logged; the layout stays as placed.
void ObjectGroupCreator::checkEnd() {
  if (!End) Log::Info(Str("ObjectGroupCreator of :", name(), ": is dont have End"));
}

// Hides whole lists and not just the current indices, so it does not depend on which row was shown
// last. Each loop takes its count from one list and uses it for the partner lists too; Piece gives
// null past a shorter list's end and Hide ignores it.
void ObjectGroupCreator::setDeactiveAll() {
  for (int i = 0; i < Ob01aLength; ++i) {
    Hide(Piece(Ob01aPotDown, i));
    Hide(Piece(Ob01aPotDownDouble, i));
  }
  for (int i = 0; i < Ob01bLength; ++i) {
    Hide(Piece(Ob01bPotMiddle, i));
    Hide(Piece(Ob01bPotMiddleDouble, i));
  }
  for (int i = 0; i < Ob02Length; ++i) {
    Hide(Piece(Ob02sObstacleOnly, i));
    Hide(Piece(Ob03s, i));
    Hide(Piece(Ob04AddObstacleOnly, i));
  }
  // The add-on obstacle list holds one piece more than the obstacle list.
  Hide(Piece(Ob04AddObstacleOnly, 7));
  for (int i = 0; i < Ob04AddPotLength; ++i) {
    Hide(Piece(Ob04AddPot, i));
    Hide(Piece(Ob04AddPotDouble, i));
  }
}
