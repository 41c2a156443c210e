/*
 * Checks the component that holds the ten course tables and publishes the chosen one. Each time it
 * is enabled it reads the selected stage, copies that stage's rows and lengths into static fields,
 * and counts the rows and diamonds of every table. The tests therefore set the selection first,
 * enable the component, then read the statics. Literal rows, counts and fingerprints pin the
 * course data, and the last test follows the statics through a scene change and a new launch.
 */
#include <gtest/gtest.h>

#include "data/StageTable.h"
#include "play/CourseRows.h"
#include "play/ObstacleOrderByIndex.h"
#include "screens/PlayerSelection.h"
#include "support/Fingerprint.h"
#include "support/Harness.h"

namespace {

class CourseTables : public testing_support::RuntimeTest {
protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    emptyScene("gameplay", 2);
  }
  // The course component as the play scene carries it, enabled when the scene starts.
  ObstacleOrderByIndex& enableFor(int stage) {
    // The selection must be set before the component is added, because enabling it picks the
    // table. Repeated calls leave the earlier components in the scene, and the statics then show
    // the latest enable.
    PlayerSelection::PlayerIndex = stage;
    return scene().CreateObject("ObstacleOrder").AddComponent<ObstacleOrderByIndex>();
  }
};

// The arguments follow the order of a row's x, y, z and w. A failure is reported at a line in
// here, so callers that loop add a trace naming the case.
void ExpectRow(const BlockOrder& row, int x, int y, int z, int w) {
  EXPECT_EQ(row.potTypeNum(), x);
  EXPECT_EQ(row.potLandPosition(), y);
  EXPECT_EQ(row.playLevel(), z);
  EXPECT_EQ(row.isDoubleDia(), w);
}

TEST_F(CourseTables, BeforeAnyEnableEverySizeIsZero) {
  for (std::size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(ObstacleOrderByIndex::inGameAllDiamondLength[i], 0);
    EXPECT_EQ(ObstacleOrderByIndex::inGameAllProgressLength[i], 0);
  }
  EXPECT_EQ(ObstacleOrderByIndex::currentInGameProgressLength, 0);
  EXPECT_EQ(ObstacleOrderByIndex::currentInGameProgressLengthSecond, 0);
  // Before the first enable the current table holds one zero row and is not empty, so reading its
  // first row is valid.
  ASSERT_EQ(ObstacleOrderByIndex::blockOrderByPlayerIndex.size(), 1u);
  ExpectRow(ObstacleOrderByIndex::blockOrderByPlayerIndex[0], 0, 0, 0, 0);
}

struct Selection {
  int stage;
  int tableOf; // the stage whose rows are run
  int rows;
  float distance;
};

TEST_F(CourseTables, EnableSelectsTheStagesTableAndDistance) {
  // A stage outside the table falls back to the rows of stage 0 but not to its distance: stage 0
  // gives 116 rows and 120, while -1 gives 116 rows and 80.
  const Selection cases[] = {
      {0, 0, 116, 120},          {1, 1, 116, 120}, {2, 2, 116, 120},  {3, 3, 52, 80},     {4, 4, 52, 80},
      {5, 5, 116, 120},          {6, 6, 116, 120}, {7, 7, 52, 80},    {8, 8, 124, 80},    {9, 9, 124, 80},
      {kStageCount, 0, 116, 80}, {-1, 0, 116, 80}, {-50, 0, 116, 80}, {1000, 0, 116, 80},
  };
  for (const Selection& c : cases) {
    SCOPED_TRACE(c.stage);
    ObstacleOrderByIndex& course = enableFor(c.stage);
    EXPECT_EQ(ObstacleOrderByIndex::currentInGameProgressLength, c.rows);
    // The second length is the row count plus four, for example 52 + 4 = 56 for stage 3.
    EXPECT_EQ(ObstacleOrderByIndex::currentInGameProgressLengthSecond, c.rows + 4);
    EXPECT_FLOAT_EQ(course.DistanceFromPlayer, c.distance);
    EXPECT_EQ(ObstacleOrderByIndex::blockOrderByPlayerIndex, course.table(c.tableOf));
  }
}

TEST_F(CourseTables, StageThreesSixthRow) {
  enableFor(3);
  ExpectRow(ObstacleOrderByIndex::blockOrderByPlayerIndex[5], 1, 2, 11, 10);
}

TEST_F(CourseTables, SizesOfEveryStageWhateverTheSelection) {
  const int rows[10] = {116, 116, 116, 52, 52, 116, 116, 52, 124, 124};
  const int extra[10] = {35, 52, 50, 27, 34, 63, 68, 49, 36, 36};
  // Each total is one diamond per row plus the extra ones: stage 0 has 116 + 35 = 151 and stage 7
  // has 52 + 49 = 101.
  const int diamonds[10] = {151, 168, 166, 79, 86, 179, 184, 101, 160, 160};
  // Each enable measures all ten tables, so the figures must be the same for every selection,
  // including -1, which names no stage.
  for (int stage : {0, 4, 9, 10, -1}) {
    SCOPED_TRACE(stage);
    ObstacleOrderByIndex& course = enableFor(stage);
    for (std::size_t i = 0; i < 10; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(ObstacleOrderByIndex::inGameAllProgressLength[i], rows[i]);
      EXPECT_EQ(ObstacleOrderByIndex::doubleDiaNum[i], extra[i]);
      EXPECT_EQ(ObstacleOrderByIndex::inGameAllDiamondLength[i], diamonds[i]);
      EXPECT_EQ(course.blockOrderByPlayerIndexLength[i], rows[i]);
    }
  }
}

// Both arrays hold a row in the order ExpectRow takes it: pot type, lane arrangement, level, kind.
struct EdgeRows {
  int stage;
  int first[4];
  int last[4];
};

// First and last rows of every table as the course designers listed them.
TEST_F(CourseTables, FirstAndLastRowsOfEachTable) {
  const EdgeRows cases[] = {
      {0, {0, 1, 0, 0}, {0, 0, 12, 1}},  {1, {0, 0, 0, 0}, {0, 0, 12, 1}},  {2, {0, 0, 3, 1}, {0, 0, 12, 1}},
      {3, {0, 0, 10, 1}, {0, 1, 10, 8}}, {4, {0, 0, 10, 1}, {1, 2, 3, 8}},  {5, {0, 2, 0, 0}, {0, 0, 12, 1}},
      {6, {0, 2, 0, 0}, {0, 0, 12, 1}},  {7, {0, 0, 10, 7}, {0, 2, 10, 8}}, {8, {0, 1, 0, 0}, {1, 0, 12, 1}},
      {9, {0, 1, 0, 0}, {1, 0, 12, 1}},
  };
  // Any stage's table can be read from one component, so the selection does not matter here.
  ObstacleOrderByIndex& course = enableFor(0);
  for (const EdgeRows& c : cases) {
    SCOPED_TRACE(c.stage);
    const auto& t = course.table(c.stage);
    ExpectRow(t.front(), c.first[0], c.first[1], c.first[2], c.first[3]);
    ExpectRow(t.back(), c.last[0], c.last[1], c.last[2], c.last[3]);
  }
  // Rows the spawner and placer lean on inside the tables.
  ExpectRow(course.table(2)[100], 1, 1, 9, 9);
  ExpectRow(course.table(6)[102], 1, 0, 22, 13);
  ExpectRow(course.table(5)[44], 1, 0, 12, 6);
}

// Every row of the ten courses, pinned: a changed, added, dropped or swapped row fails here.
// A deliberate change of a course updates its line below (the failure prints the new one).
TEST_F(CourseTables, EveryRowOfTheTenCoursesIsPinned) {
  struct Pin {
    std::size_t rows;
    std::uint32_t fingerprint;
  };
  // Stages 8 and 9 carry the same pin because stage 9 runs the rows of stage 8; a change to that
  // course must update both.
  const Pin pins[10] = {
      {116, 0xffa939bdu}, {116, 0x422b576au}, {116, 0x1674d63bu}, {52, 0x9634b641u},  {52, 0xc6f55b69u},
      {116, 0xabcfdd73u}, {116, 0x3db3e26bu}, {52, 0x515f31c3u},  {124, 0xef3a4cc5u}, {124, 0xef3a4cc5u},
  };
  ObstacleOrderByIndex& course = enableFor(0);
  for (int stage = 0; stage < 10; ++stage) {
    // The rows a run of the stage plays, as the course component reads them.
    testing_support::Fingerprint print;
    for (const BlockOrder& r : course.table(stage)) {
      // The order of these four calls is part of the fingerprint, so reordering them would change
      // the pins without any change to a course.
      print.add(r.potTypeNum());
      print.add(r.potLandPosition());
      print.add(r.playLevel());
      print.add(r.isDoubleDia());
    }
    const Pin& pin = pins[stage];
    // Count and fingerprint share one check so that a failure prints both in the form of a pin.
    // The count is written before the switch to hex and stays decimal.
    EXPECT_TRUE(course.table(stage).size() == pin.rows && print.value() == pin.fingerprint)
        << "stage " << stage << " is now {" << course.table(stage).size() << ", 0x" << std::hex
        << print.value() << "u}";
  }
}

// Whatever the number of stages, each plays the course its row in the stage table names.
TEST_F(CourseTables, EveryStageRunsTheCourseItsRowNames) {
  auto& course = enableFor(0);
  for (int stage = 0; stage < kStageCount; ++stage) {
    const auto rows = CourseRows(StageTable::Row(stage).course);
    const auto& t = course.table(stage);
    // The sizes must match before the loop indexes both lists. The loop then compares pot type and
    // level only, not lane arrangement or kind.
    ASSERT_EQ(t.size(), rows.size()) << "stage " << stage;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(t[i].potTypeNum(), rows[i].potTypeNum) << "stage " << stage << " row " << i;
      EXPECT_EQ(t[i].playLevel(), rows[i].playLevel) << "stage " << stage << " row " << i;
    }
  }
}

TEST_F(CourseTables, StageNineRunsStageEightsRows) {
  ObstacleOrderByIndex& course = enableFor(9);
  EXPECT_EQ(course.table(9), course.table(8));
  // The members behind the two stages must be equal as well, not only what table() returns for
  // them.
  EXPECT_EQ(course.blockOrderByPlayerIndex09, course.blockOrderByPlayerIndex08);
}

TEST_F(CourseTables, PatternLevelsStayInTheirPotTypesRange) {
  ObstacleOrderByIndex& course = enableFor(0);
  for (int s = 0; s < 10; ++s)
    for (const BlockOrder& row : course.table(s)) {
      // These limits are the ones the group placer can lay out: it places nothing for level 14
      // with pot type 0, level 23 with pot type 1, or kind 15. A row beyond them would come out
      // empty on the course.
      const int maxLevel = row.potTypeNum() == 0 ? 13 : 22;
      EXPECT_TRUE(row.potTypeNum() == 0 || row.potTypeNum() == 1);
      EXPECT_GE(row.potLandPosition(), 0);
      EXPECT_LE(row.potLandPosition(), 2);
      EXPECT_GE(row.playLevel(), 0);
      EXPECT_LE(row.playLevel(), maxLevel) << "stage " << s;
      EXPECT_GE(row.isDoubleDia(), 0);
      EXPECT_LE(row.isDoubleDia(), 14);
    }
}

// The kind is a float because rows store floats; its fraction is dropped, so 8.7 counts like 8.
struct AddOn {
  float kind;
  int totalChange; // against the row's own kind 0
};

TEST_F(CourseTables, AddOnKindsCountTheirExtraDiamonds) {
  // Row 0 of stage 0 is of kind 0; give it another kind and measure again.
  const AddOn cases[] = {{8, 2}, {9, 0}, {12, 1}, {5, 2}, {1, 1}, {14, 1}, {-3, -3}, {20, 20}, {8.7f, 2}};
  ObstacleOrderByIndex& course = enableFor(0);
  for (const AddOn& c : cases) {
    SCOPED_TRACE(c.kind);
    // Each case overwrites the same row of the component's own table, so the changes do not add up
    // from one case to the next.
    course.blockOrderByPlayerIndex00[0].w = c.kind;
    // Totals are counted only on enable, so the object is switched off and on again to measure the
    // edited row.
    course.gameObject().SetActive(false);
    course.gameObject().SetActive(true);
    EXPECT_EQ(ObstacleOrderByIndex::inGameAllDiamondLength[0], 151 + c.totalChange);
    EXPECT_EQ(ObstacleOrderByIndex::inGameAllProgressLength[0], 116);
  }
}

TEST_F(CourseTables, TheCurrentTableChangesOnlyAtTheNextEnable) {
  ObstacleOrderByIndex& course = enableFor(3);
  // Changing the selection while the component is enabled has no effect, even after several
  // frames: the run keeps its 52 rows until the component is enabled again.
  PlayerSelection::PlayerIndex = 8;
  frames(3);
  EXPECT_EQ(ObstacleOrderByIndex::currentInGameProgressLength, 52);
  course.setEnabled(false);
  course.setEnabled(true);
  EXPECT_EQ(ObstacleOrderByIndex::currentInGameProgressLength, 124);
}

TEST_F(CourseTables, SizesAndCurrentTableOutliveThePlayScene) {
  enableFor(7);
  // Loading another scene replaces the one that held the component, so from here on the values can
  // only come from the statics.
  emptyScene("MainMenu", 1);
  frames(1);
  EXPECT_EQ(ObstacleOrderByIndex::inGameAllDiamondLength[7], 101);
  // The size is asserted first because the next check reads index 51, the last of the 52 rows.
  ASSERT_EQ(ObstacleOrderByIndex::blockOrderByPlayerIndex.size(), 52u);
  ExpectRow(ObstacleOrderByIndex::blockOrderByPlayerIndex[51], 0, 2, 10, 8);
  // A new launch forgets them.
  makeRuntime();
  // A new runtime puts the statics back to their launch state: zero totals and a current table of
  // one row.
  EXPECT_EQ(ObstacleOrderByIndex::inGameAllDiamondLength[7], 0);
  EXPECT_EQ(ObstacleOrderByIndex::blockOrderByPlayerIndex.size(), 1u);
}

} // namespace
