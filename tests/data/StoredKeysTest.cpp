// The stored-data schema: a settings file as the game has always written it reads the same
// through the schema, writes go back under the same names, and absent keys read their
// declared defaults.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "data/MainData.h"
#include "data/SelectedStage.h"
#include "data/StageTable.h"
#include "data/StoredKeys.h"
#include "data/TimeManager.h"
#include "platform/services/Settings.h"
#include "support/Harness.h"

namespace {

using testing_support::RuntimeTest;

// Every key the game stored before the schema, each with a value other than its default.
constexpr const char* kEarlierFile = R"({
  "playCountHeart": 7, "totalDiamonds": 1234, "countBuyPlayCountHeart": 2,
  "countBuyPlusTotalDiamonds": 3, "musicOnOff": 1, "soundOnOff": 1, "graphicOnOff": 0,
  "progressHighNumIndex00": 11, "progressHighNumIndex09": 19,
  "progressPercentIndex00": 40, "progressPercentIndex09": 90,
  "inGameDiamondCount00": 21, "inGameDiamondCount09": 29,
  "stageClear00": 1, "stageClear09": 1,
  "StageEnableCheck00": 0, "StageEnableCheck02": 1, "StageEnableCheck09": 1,
  "WhenEnterLockScreen00": 0, "WhenEnterLockScreen04": 3, "WhenEnterLockScreen09": 1,
  "inGameStageCheck00": 0, "inGameStageCheck05": 1, "inGameStageCheck10": 1,
  "key00": 1, "key01": 1, "key02": 1,
  "IngameJumpCount": 31, "IngameClearCount": 32, "WatchADCount": 33, "IngameHitDiaCount": 34,
  "IngameDieCountClear00": 1, "IngameClearCountClear00": 2, "IngameWatchADCountClear00": 3,
  "IngameHitDiaCountClear00": 4, "IngameJumpCountClear00": 2,
  "countDownNum": 17,
  "WhenClickSelectBtnWithZeroHeart": "12/31/2026 08:00:00",
  "whenBackToGame": "12/31/2026 08:05:00",
  "whenAppStartTime": "12/31/2026 07:55:00",
  "TotalCoins": 55, "MagnetPower": 1, "Multiplier": 2, "Fly": 3, "Jump": 4,
  "tutorials": 2, "number": 9
})";

class StoredKeysTest : public RuntimeTest {
protected:
  // A relaunch on a data folder that holds `text` as its settings file.
  void launchWith(const std::string& text) {
    // The file must be in place before the runtime is built, because the settings are loaded from
    // it at launch.
    testing_support::WriteText(dir.path() + "/settings.json", text);
    makeRuntime();
  }
};

// The schema's name for a stored key: the key itself, or its per-stage family.
const StoredKeyInfo* SchemaEntryOf(const std::string& key) {
  for (const StoredKeyInfo& entry : StoredSchema()) {
    // A plain entry stands for exactly one key, so a name that differs rules it out. The continue
    // also keeps the loop below from using stages on an entry that is not a per-stage family.
    if (entry.type != StoredType::StageInt) {
      if (entry.name() == key) return &entry;
      continue;
    }
    // A family is matched by building its names one index at a time until has() says no.
    // "stageClear09" is thus found at s = 9, under the family's single schema entry.
    for (int s = 0; entry.stages->has(s); ++s)
      if (entry.stages->keyOf(s).view() == key) return &entry;
  }
  return nullptr;
}

TEST_F(StoredKeysTest, AFileWrittenByEarlierVersionsReadsTheSame) {
  launchWith(kEarlierFile);
  // The key is held by reference, which is sound because the keys are namespace-scope constants
  // that outlive the table.
  struct Int {
    const StoredInt& key;
    int value;
  };
  const Int ints[] = {
      {stored::playCountHeart, 7},
      {stored::totalDiamonds, 1234},
      {stored::countBuyPlayCountHeart, 2},
      {stored::countBuyPlusTotalDiamonds, 3},
      {stored::musicOnOff, 1},
      {stored::soundOnOff, 1},
      {stored::graphicOnOff, 0},
      {stored::key00, 1},
      {stored::key01, 1},
      {stored::key02, 1},
      {stored::IngameJumpCount, 31},
      {stored::IngameClearCount, 32},
      {stored::WatchADCount, 33},
      {stored::IngameHitDiaCount, 34},
      {stored::IngameDieCountClear00, 1},
      {stored::IngameClearCountClear00, 2},
      {stored::IngameWatchADCountClear00, 3},
      {stored::IngameHitDiaCountClear00, 4},
      {stored::IngameJumpCountClear00, 2},
      {stored::countDownNum, 17},
      {stored::TotalCoins, 55},
      {stored::MagnetPower, 1},
      {stored::Multiplier, 2},
      {stored::Fly, 3},
      {stored::Jump, 4},
      {stored::tutorials, 2},
      {stored::number, 9},
  };
  for (const Int& c : ints) {
    SCOPED_TRACE(std::string(c.key.name));
    EXPECT_EQ(c.key.get(), c.value);
  }
  struct Stage {
    const StoredStageInt& key;
    int stage;
    int value;
  };
  // Most rows repeat numbers from kEarlierFile. The last one asks for stage 5 of
  // progressHighNumIndex, which the file leaves out between 00 and 09, so it must read 0 and not a
  // neighbour's value.
  const Stage stages[] = {
      {stored::progressHighNumIndex, 0, 11},
      {stored::progressHighNumIndex, 9, 19},
      {stored::progressPercentIndex, 0, 40},
      {stored::progressPercentIndex, 9, 90},
      {stored::inGameDiamondCount, 0, 21},
      {stored::inGameDiamondCount, 9, 29},
      {stored::stageClear, 9, 1},
      {stored::StageEnableCheck, 0, 0},
      {stored::StageEnableCheck, 2, 1},
      {stored::WhenEnterLockScreen, 0, 0},
      {stored::WhenEnterLockScreen, 4, 3},
      {stored::inGameStageCheck, 0, 0},
      {stored::inGameStageCheck, 10, 1},
      {stored::progressHighNumIndex, 5, 0},
  };
  for (const Stage& c : stages) {
    SCOPED_TRACE(std::string(c.key.family) + std::to_string(c.stage));
    EXPECT_EQ(c.key.get(c.stage), c.value);
  }
  EXPECT_EQ(stored::WhenClickSelectBtnWithZeroHeart.get(), "12/31/2026 08:00:00");
  EXPECT_EQ(stored::whenBackToGame.get(), "12/31/2026 08:05:00");
  EXPECT_EQ(stored::whenAppStartTime.get(), "12/31/2026 07:55:00");

  // And through the game's own reads.
  SelectedStage::PlayerIndex = 9;
  // These reads take no stage argument and follow SelectedStage::PlayerIndex. With the index at 9
  // they must give the values of the keys ending in 09: 19, 29, 1 and 1.
  EXPECT_EQ(MainData::progressHighNumIndex(), 19);
  EXPECT_EQ(MainData::inGameDiamondCount(), 29);
  EXPECT_EQ(MainData::StageEnableCheck(), 1);
  EXPECT_EQ(MainData::WhenEnterLockScreen(), 1);
  EXPECT_EQ(MainData::musicOnOff(), 1);
  EXPECT_EQ(TimeManager::countDownNum(), 17);
  // The heart count is checked through a working copy, so the load has to run before
  // tmpPlayCountHeart is compared with the stored 7.
  MainData::Instance().LoadPlayCountHeart();
  EXPECT_EQ(MainData::tmpPlayCountHeart, 7);
}

TEST_F(StoredKeysTest, EveryKeyOfEarlierFilesIsInTheSchemaAndIsWrittenBackUnchanged) {
  launchWith(kEarlierFile);
  // The text is read before the loop below writes anything, so the list of keys comes from the
  // earlier file and not from the schema's own output.
  const std::string before = testing_support::ReadText(dir.path() + "/settings.json");
  // A key is a quoted word followed by a colon. The colons inside "12/31/2026 08:00:00" do not
  // match, since no quoted word stands directly before them. Group 1 is the name without its
  // quotes.
  const std::regex keyPattern("\"(\\w+)\"\\s*:");
  std::set<std::string> keys;
  for (auto it = std::sregex_iterator(before.begin(), before.end(), keyPattern); it != std::sregex_iterator();
       ++it)
    keys.insert((*it)[1]);
  // kEarlierFile has 47 keys. Without this bound, a pattern that matched nothing would leave an
  // empty set and both loops over the keys would pass without checking anything.
  ASSERT_GT(keys.size(), 40U);
  for (const std::string& key : keys)
    EXPECT_NE(SchemaEntryOf(key), nullptr) << key << " is not in the schema";

  // Each value written again through the schema lands under the same name, unchanged.
  for (const StoredKeyInfo& entry : StoredSchema()) {
    // The three kinds treat absence differently. An int is written back even when absent, which
    // stores its default. A text is written only if it has a value, and a stage only if its key
    // exists.
    switch (entry.type) {
    case StoredType::Int: entry.integer->set(entry.integer->get()); break;
    case StoredType::Text:
      if (auto text = entry.text->get()) entry.text->set(*text);
      break;
    case StoredType::StageInt:
      // The HasKey test keeps stages missing from the file from being stored with their defaults,
      // so only values that were really there make the round trip.
      for (int s = 0; entry.stages->has(s); ++s)
        if (tl::PlayerPrefs::HasKey(entry.stages->keyOf(s).view()))
          entry.stages->set(s, entry.stages->get(s));
      break;
    }
  }
  // A second runtime on the same folder loads the file again, so the checks below see what was
  // saved and not what the first runtime held in memory.
  makeRuntime();
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(tl::PlayerPrefs::HasKey(key));
  }
  EXPECT_EQ(stored::totalDiamonds.get(), 1234);
  EXPECT_EQ(stored::inGameStageCheck.get(10), 1);
  EXPECT_EQ(stored::whenAppStartTime.get(), "12/31/2026 07:55:00");
}

TEST_F(StoredKeysTest, AFirstLaunchReadsTheDeclaredDefaults) {
  struct Int {
    const StoredInt& key;
    int value;
  };
  for (const Int& c :
       {Int{stored::playCountHeart, 20}, Int{stored::graphicOnOff, 1}, Int{stored::musicOnOff, 0},
        Int{stored::countDownNum, 60}, Int{stored::tutorials, 0}, Int{stored::totalDiamonds, 0}}) {
    SCOPED_TRACE(std::string(c.key.name));
    EXPECT_EQ(c.key.get(), c.value);
  }
  // The enable and lock defaults differ by stage and must agree with the stage table. Only stage 0
  // starts with inGameStageCheck set to 1, and no stage starts cleared.
  for (int s = 0; s < kStageCount; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(stored::StageEnableCheck.get(s), StageTable::Row(s).enabledDefault);
    EXPECT_EQ(stored::WhenEnterLockScreen.get(s), StageTable::Row(s).lockModeDefault);
    EXPECT_EQ(stored::inGameStageCheck.get(s), s == 0 ? 1 : 0);
    EXPECT_EQ(stored::stageClear.get(s), 0);
  }
  // An absent text reads as no value at all, which callers can tell from an empty string.
  EXPECT_FALSE(stored::whenAppStartTime.get().has_value());
  // The countdown's full length and its stored default are declared in two places and must stay
  // equal, so that a first launch starts with a full countdown.
  EXPECT_EQ(TimeManager::countDownMaxNum, stored::countDownNum.defaultValue);
}

// C++ cannot list a namespace's variables, so the schema is written out beside the keys;
// this reads the header and holds the two together.
TEST(StoredSchema, EveryDeclaredKeyIsListed) {
  std::ifstream in(std::string(TRILANE_SOURCE_DIR) + "/data/StoredKeys.h");
  ASSERT_TRUE(in) << "data/StoredKeys.h not found from the source folder";
  const std::string header((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Matches one-line declarations of the three key types and captures the quoted name, not the
  // variable's. The raw string needs its own delimiter because the pattern itself contains a
  // parenthesis followed by a quote, which would end a plain one.
  const std::regex declared(R"re(inline constexpr Stored(?:Int|Text|StageInt) \w+\{"([^"]+)")re");
  std::set<std::string_view> listed;
  for (const StoredKeyInfo& entry : StoredSchema())
    listed.insert(entry.name()); // a per-stage family by its family name
  int count = 0;
  for (std::sregex_iterator it(header.begin(), header.end(), declared), end; it != end; ++it) {
    ++count;
    EXPECT_TRUE(listed.count((*it)[1].str()) == 1) << (*it)[1].str() << " is declared but not in kSchema";
  }
  // The loop above finds declared keys that are not listed. Equal counts cover the other
  // direction: a listed entry whose declaration the pattern missed, or one listed twice, makes the
  // numbers differ.
  EXPECT_EQ(count, static_cast<int>(StoredSchema().size()))
      << "a key is declared in a form this test does not read";
}

TEST(StoredSchema, NamesAreUniqueAndFamiliesCoverEveryStage) {
  std::set<std::string> names;
  for (const StoredKeyInfo& entry : StoredSchema()) {
    // insert() reports false for a name already in the set, so two entries sharing a name fail
    // here. Such a pair would read and overwrite each other's value.
    EXPECT_TRUE(names.insert(std::string(entry.name())).second) << entry.name();
    EXPECT_FALSE(entry.owner().empty()) << entry.name();
  }
  EXPECT_EQ(stored::stageClear.keyOf(3).view(), "stageClear03");
  char last[32];
  // The expected name is built from kStageCount, so the check moves with the table when stages are
  // added. The index is padded to two digits, as in "stageClear03".
  std::snprintf(last, sizeof last, "stageClear%02d", kStageCount - 1);
  EXPECT_EQ(stored::stageClear.keyOf(kStageCount - 1).view(), last);
  // An index off either end gives an empty name and not a key for a stage that does not exist.
  EXPECT_TRUE(stored::stageClear.keyOf(kStageCount).view().empty());
  EXPECT_TRUE(stored::stageClear.keyOf(-1).view().empty());
  std::snprintf(last, sizeof last, "inGameStageCheck%02d", kStageCount);
  // The same index that has no stageClear key is valid here, so the two families have different
  // lengths and a loop over one must not borrow the other's bound.
  EXPECT_EQ(stored::inGameStageCheck.keyOf(kStageCount).view(), last)
      << "the flag runs one past the last stage";
}

} // namespace
