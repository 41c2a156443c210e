/*
 * Turns each stage's course into a row table when the component is built, then publishes one of
 * them when it is enabled. Enabling copies the selected table into the class-wide list, derives
 * the row count and the end step from it, sets the placing distance and measures every stage.
 * Readers of the class-wide fields get the values of the last enable, so it has to come before the
 * first spawn step.
 */
#include "play/ObstacleOrderByIndex.h"

#include "data/SelectedStage.h"
#include "platform/core/StaticReset.h"
#include "play/CourseRows.h"

using namespace tl;

TL_STATIC_RESET(ObstacleOrderByIndex) {
  // Room for the longest table, so choosing one on enable never allocates.
  ObstacleOrderByIndex::blockOrderByPlayerIndex.reserve(ObstacleOrderByIndex::kMaxRows);
  // Leaves one default row, so the list is not empty before a stage has been chosen.
  ObstacleOrderByIndex::blockOrderByPlayerIndex.assign(1, BlockOrder());
  ObstacleOrderByIndex::currentInGameProgressLength = 0;
  ObstacleOrderByIndex::currentInGameProgressLengthSecond = 0;
  ObstacleOrderByIndex::inGameAllProgressLength.fill(0);
  ObstacleOrderByIndex::doubleDiaNum.fill(0);
  ObstacleOrderByIndex::inGameAllDiamondLength.fill(0);
  ObstacleOrderByIndex::tmpblockOrderByPlayerIndexW.fill(0);
}

namespace {

// Extra diamonds that each add-on kind switches on beside the row's own pot.
constexpr int kExtraDiamonds[] = {0, 1, 1, 1, 1, 2, 2, 2, 2, 0, 0, 0, 1, 1, 1};

// Kind 3 gives 1, kind 6 gives 2 and kind 9 gives 0. A kind outside 0 to 14 comes back as its own
// number.
int ExtraDiamonds(int kind) {
  if (kind < 0 || kind >= static_cast<int>(std::size(kExtraDiamonds))) return kind;
  return kExtraDiamonds[kind];
}

std::vector<BlockOrder> BuildTable(int stage) {
  std::vector<BlockOrder> rows;
  const auto source = CourseRows(StageTable::Row(stage).course);
  rows.reserve(source.size());
  for (const CourseRow& r : source)
    rows.emplace_back(r.potTypeNum, r.potLandPosition, r.playLevel, r.isDoubleDia);
  return rows;
}

} // namespace

ObstacleOrderByIndex::ObstacleOrderByIndex()
    : blockOrderByPlayerIndex00(BuildTable(0)), blockOrderByPlayerIndex01(BuildTable(1)),
      blockOrderByPlayerIndex02(BuildTable(2)), blockOrderByPlayerIndex03(BuildTable(3)),
      blockOrderByPlayerIndex04(BuildTable(4)), blockOrderByPlayerIndex05(BuildTable(5)),
      blockOrderByPlayerIndex06(BuildTable(6)), blockOrderByPlayerIndex07(BuildTable(7)),
      blockOrderByPlayerIndex08(BuildTable(8)), blockOrderByPlayerIndex09(BuildTable(9)) {
  // Stages must be added in rising order, because table() finds them by subtracting kNamedTables:
  // stage 12 is entry 2.
  for (int stage = kNamedTables; stage < kStageCount; ++stage)
    laterTables_.push_back(BuildTable(stage));
}

// The reference points into this component and is good only while the component lives.
const std::vector<BlockOrder>& ObstacleOrderByIndex::table(int stage) const {
  switch (stage) {
  case 1: return blockOrderByPlayerIndex01;
  case 2: return blockOrderByPlayerIndex02;
  case 3: return blockOrderByPlayerIndex03;
  case 4: return blockOrderByPlayerIndex04;
  case 5: return blockOrderByPlayerIndex05;
  case 6: return blockOrderByPlayerIndex06;
  case 7: return blockOrderByPlayerIndex07;
  case 8: return blockOrderByPlayerIndex08;
  case 9: return blockOrderByPlayerIndex09;
  // Stage 0 has no case of its own and lands here, as do negative and too large numbers; all of
  // them get the first table.
  default:
    if (stage >= kNamedTables && stage < kStageCount)
      return laterTables_[static_cast<std::size_t>(stage - kNamedTables)];
    return blockOrderByPlayerIndex00;
  }
}

void ObstacleOrderByIndex::OnEnable() {
  // An index that names no stage runs the first stage's table at the no-stage distance.
  const std::vector<BlockOrder>& chosen = table(SelectedStage::PlayerIndex);

  // Copying into the existing list reuses the room reserved at reset, as long as the table has no
  // more than kMaxRows rows.
  blockOrderByPlayerIndex.assign(chosen.begin(), chosen.end());
  currentInGameProgressLength = static_cast<int>(chosen.size());
  currentInGameProgressLengthSecond = currentInGameProgressLength + 4;
  DistanceFromPlayer = SelectedStage::Row().runDistance;
  AllProgressCountNumByIndex();
}

// A row counts one diamond for its own pot plus the extras of its add-on kind. Three rows of kinds
// 0, 1 and 5 give 3 + (0 + 1 + 2) = 6.
void ObstacleOrderByIndex::AllProgressCountNumByIndex() {
  for (int i = 0; i < kStageCount; ++i)
    blockOrderByPlayerIndexLength[static_cast<std::size_t>(i)] = static_cast<int>(table(i).size());
  for (int i = 0; i < kStageCount; ++i) {
    const auto at = static_cast<std::size_t>(i);
    const std::vector<BlockOrder>& rows = table(i);
    // The totals are class-wide and summed with +=, so enabling the component again would double
    // them without this.
    doubleDiaNum[at] = 0;
    // Rows past the scratch space still count in the stage's length, but their extras are not
    // added.
    const std::size_t counted =
        rows.size() < tmpblockOrderByPlayerIndexW.size() ? rows.size() : tmpblockOrderByPlayerIndexW.size();
    for (std::size_t j = 0; j < counted; ++j) {
      tmpblockOrderByPlayerIndexW[j] = ExtraDiamonds(rows[j].isDoubleDia());
      doubleDiaNum[at] += tmpblockOrderByPlayerIndexW[j];
    }
    inGameAllProgressLength[at] = static_cast<int>(rows.size());
    inGameAllDiamondLength[at] = inGameAllProgressLength[at] + doubleDiaNum[at];
  }
}
