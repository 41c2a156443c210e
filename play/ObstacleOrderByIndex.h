#pragma once
// The course tables of the play scene. Each component holds every stage's rows; when it
// is enabled it picks the selected stage's table and measures every stage (rows and
// collectable diamonds), which the spawner, checkpoints, HUD, result panel and the menu's
// stage card read through the class-wide fields.
#include <array>
#include <vector>

#include "data/StageTable.h"
#include "platform/core/Object.h"
#include "play/BlockOrder.h"

class ObstacleOrderByIndex : public tl::Component {
public:
  // The diamond count's scratch space bounds a table to this many rows.
  static constexpr int kMaxRows = 150;

  ObstacleOrderByIndex();

  void OnEnable() override;

  std::vector<BlockOrder> blockOrderByPlayerIndex00;
  std::vector<BlockOrder> blockOrderByPlayerIndex01;
  std::vector<BlockOrder> blockOrderByPlayerIndex02;
  std::vector<BlockOrder> blockOrderByPlayerIndex03;
  std::vector<BlockOrder> blockOrderByPlayerIndex04;
  std::vector<BlockOrder> blockOrderByPlayerIndex05;
  std::vector<BlockOrder> blockOrderByPlayerIndex06;
  std::vector<BlockOrder> blockOrderByPlayerIndex07;
  std::vector<BlockOrder> blockOrderByPlayerIndex08;
  std::vector<BlockOrder> blockOrderByPlayerIndex09;
  std::array<int, kStageCount> blockOrderByPlayerIndexLength{};
  // How far ahead of the spawner a course group is placed; set by stage on enable.
  float DistanceFromPlayer = 0;

  // The current stage's rows. A copy of the chosen table rather than a view of it, so it
  // stays valid after the play scene (and this component) is gone.
  static inline std::vector<BlockOrder> blockOrderByPlayerIndex;
  static inline int currentInGameProgressLength = 0;
  // Rows + 4: the spawn step at which the stage ends.
  static inline int currentInGameProgressLengthSecond = 0;
  static inline std::array<int, kStageCount> inGameAllProgressLength{};
  static inline std::array<int, kStageCount> doubleDiaNum{};
  static inline std::array<int, kStageCount> inGameAllDiamondLength{};
  static inline std::array<int, kMaxRows> tmpblockOrderByPlayerIndexW{};

  // The table of a stage; the first stage's for an index that names none.
  const std::vector<BlockOrder>& table(int stage) const;

private:
  // The ten stages the game first shipped have a named table each; a stage added to the
  // stage table after them gets its table here, built from its row's course the same way.
  static constexpr int kNamedTables = 10;
  std::vector<std::vector<BlockOrder>> laterTables_;

  void AllProgressCountNumByIndex();
};
