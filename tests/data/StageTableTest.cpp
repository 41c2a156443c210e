// The stage table: every row is a stage the game can show, lock, open and play, and an
// index outside the table reads as no stage.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "data/SelectedStage.h"
#include "data/StageTable.h"
#include "play/CourseRows.h"

namespace {

TEST(StageTable, EveryRowIsAStageTheGameCanShowOpenAndPlay) {
  std::set<std::string> titles;
  for (int s = 0; s < kStageCount; ++s) {
    SCOPED_TRACE(s);
    const StageRow* row = StageTable::Find(s);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row, &StageTable::Row(s));
    EXPECT_TRUE(titles.insert(row->title).second) << "each card has its own title";
    EXPECT_FALSE(std::string(row->title).empty());
    EXPECT_GE(row->level, 1);
    EXPECT_LE(row->level, 5) << "the card has five stars";

    // A locked stage must be reachable: open from the start, for sale, or opened by a key
    // that the reward box hands out (key 00 or key 01).
    if (row->hasLock) {
      const bool openAtStart = row->enabledDefault == 1 || row->lockModeDefault == 3;
      const bool forSale = row->lockModeDefault == 0 && row->price > 0;
      const bool byKey = row->lockModeDefault == 1 && (row->key == 0 || row->key == 1);
      EXPECT_TRUE(openAtStart || forSale || byKey);
    }
    EXPECT_TRUE(row->key == -1 || row->key == 0 || row->key == 1);

    EXPECT_FALSE(CourseRows(row->course).empty()) << "the stage's course exists";
    EXPECT_GT(row->beatRepeat, 0.0f);
    EXPECT_GE(row->beatStart, row->beatRepeat);
    EXPECT_GT(row->runDistance, 0.0f);
    EXPECT_GE(row->bendDelay, 0);
    EXPECT_TRUE(row->music == StageMusic::A || row->music == StageMusic::B);
  }
}

TEST(StageTable, AnIndexOutsideTheTableIsNoStage) {
  const StageRow& first = StageTable::Rows().front();
  for (int s : {-1, -50, kStageCount, kStageCount + 7}) {
    SCOPED_TRACE(s);
    EXPECT_EQ(StageTable::Find(s), nullptr);
    const StageRow& none = StageTable::Row(s);
    EXPECT_STREQ(none.title, "");
    EXPECT_EQ(none.level, 0);
    EXPECT_FALSE(none.hasLock);
    EXPECT_EQ(none.price, 0);
    // It still runs something: the first stage's course, beat and look, at the short distance.
    EXPECT_EQ(none.course, first.course);
    EXPECT_FLOAT_EQ(none.beatRepeat, first.beatRepeat);
    EXPECT_FLOAT_EQ(none.runDistance, 80.0f);
    EXPECT_EQ(none.look.horizon, first.look.horizon);

    SelectedStage::PlayerIndex = s;
    EXPECT_EQ(SelectedStage::Find(), nullptr);
    EXPECT_EQ(&SelectedStage::Row(), &none);
  }
  SelectedStage::PlayerIndex = 0;
}

} // namespace
