/*
 * Lays out one row of course pieces whenever its object is enabled. It reads the spawner's shared
 * row vector, picks a pot variant from the level, and has place show up to one piece from each of
 * three lists, each at its own lane position; setDeactiveAll hides those pieces again.
 */
#include "play/SimpleObjectGroupCreator.h"

#include <cstddef>

#include "platform/core/Log.h"
#include "play/ObstacleGenerator.h"

using namespace tl;

TL_OPS_BEGIN(SimpleObjectGroupCreator, Component)
TL_OP(setDeactiveAll)
TL_OPS_END()

namespace {

// Gives null for an index outside the list. Show and Hide ignore null, so a short list leaves its
// lane empty.
GameObject* Piece(const SimpleObjectGroupCreator::PieceList& list, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<std::size_t>(index)].get();
}

void Show(GameObject* piece, float x) {
  if (!piece) return;
  piece->SetActive(true);
  piece->transform().setLocalPosition(Vec3(x, 0.0f, 0.0f));
}

void Hide(GameObject* piece) {
  if (piece) piece->SetActive(false);
}

} // namespace

void SimpleObjectGroupCreator::OnEnable() {
  // The vector carries three numbers, not a position: (1, 2, 3) means pot type 1, lane pattern 2
  // and level 3.
  const Vec3 row = ObstacleGenerator::presentBlockOrderAdd;
  potTypeNum = static_cast<int>(row.x);
  potLandPosition = static_cast<int>(row.y);
  playLevel = static_cast<int>(row.z);

  if (potTypeNum == 0) {
    // Indexed by level: 0 and 1 take the first piece, 2 and 3 the second. A level outside 0 to 3
    // places nothing.
    constexpr int kPotIndex[] = {0, 0, 1, 1};
    if (playLevel >= 0 && playLevel < 4) {
      Ob01blockRanNum = kPotIndex[playLevel];
      place(Ob01aPotDown);
    }
  } else if (potTypeNum == 1) {
    constexpr int kPotIndex[] = {0, 1, 2, 2};
    if (playLevel >= 0 && playLevel < 4) {
      Ob01blockRanNum = kPotIndex[playLevel];
      place(Ob01bPotMiddle);
    }
  } else {
    Log::Info("Ob01Num must 0 or1");
    return;
  }
  if (!End) Log::Info(Str("ObjectGroupCreator of :", name(), ": is dont have End"));
}

void SimpleObjectGroupCreator::Start() {
  potChildLengh = static_cast<int>(PotChild.size());
  Ob01aLength = static_cast<int>(Ob01aPotDown.size());
  Ob01bLength = static_cast<int>(Ob01bPotMiddle.size());
}

void SimpleObjectGroupCreator::place(const PieceList& pots) {
  if (potLandPosition < 0 || potLandPosition > 2) return;
  // The components are the x of the pot, the obstacle and the Ob03s piece, in that order. Pattern
  // 1 is (0, -2.5, 2.5), which puts the pot in the middle.
  const Vec3 lanes = positionArray[static_cast<std::size_t>(potLandPosition)];
  Show(Piece(pots, Ob01blockRanNum), lanes.x);
  Show(Piece(Ob02sObstacleOnly, 0), lanes.y);
  Show(Piece(Ob03s, 0), lanes.z);
  for (int i = 0; i < potChildLengh; ++i)
    if (GameObject* pot = Piece(PotChild, i)) pot->SetActive(true);
}

void SimpleObjectGroupCreator::setDeactiveAll() {
  for (int i = 0; i < Ob01aLength; ++i)
    Hide(Piece(Ob01aPotDown, i));
  for (int i = 0; i < Ob01bLength; ++i)
    Hide(Piece(Ob01bPotMiddle, i));
  // Index 0 is enough here, since place shows no other piece of these two lists.
  Hide(Piece(Ob02sObstacleOnly, 0));
  Hide(Piece(Ob03s, 0));
}
