// The missions panel through the menu scene: what each family shows for its stored
// counter and level, and what a claim pays.
#include <array>
#include <string>

#include "data/MainData.h"
#include "data/MissionsPanel.h"
#include "platform/animation/Animation.h"
#include "platform/ui/Ui.h"
#include "tests/screens/MenuFixture.h"

namespace {

// Counter key, level key, then the labels' object names of each family.
struct FamilyKeys {
  const char* counter;
  // The level keys follow no common pattern with the counter keys, so neither can be built from
  // the other; both are spelled out.
  const char* level;
};
// The position here is the family number used throughout: it also picks the label suffix, the
// animator layer and the entry in lockImage and clearText. Reordering the rows would break all of
// them.
constexpr std::array<FamilyKeys, 4> kFamilies{{{"IngameJumpCount", "IngameDieCountClear00"},
                                               {"IngameClearCount", "IngameClearCountClear00"},
                                               {"WatchADCount", "IngameWatchADCountClear00"},
                                               {"IngameHitDiaCount", "IngameHitDiaCountClear00"}}};

class MissionsTest : public MenuTest {
protected:
  // Writes the settings only. Call it before the panel opens, or switch the panel off and on
  // afterwards, when the test needs the new values shown.
  void store(int family, int counter, int level) {
    runtime->settings().SetInt(kFamilies[static_cast<std::size_t>(family)].counter, counter);
    runtime->settings().SetInt(kFamilies[static_cast<std::size_t>(family)].level, level);
  }
  int level(int family) {
    return runtime->settings().GetInt(kFamilies[static_cast<std::size_t>(family)].level, 0);
  }
  // Sets `panel`, which locked(), done() and ready() dereference unchecked. The extra frame lets
  // the animator reach its state before ready() is asked.
  void openMissions() {
    openMenu();
    ASSERT_TRUE(click("Missions"));
    panel = menu->missionsParent->GetComponent<MissionsPanel>();
    ASSERT_NE(panel, nullptr);
    frames(1);
  }
  std::string label(const std::string& name) {
    tl::GameObject* o = object(name);
    return o && o->GetComponent<tl::Text>() ? o->GetComponent<tl::Text>()->text() : "<none>";
  }
  std::string title(int f) { return label("MissionTitle0" + std::to_string(f)); }
  std::string line(int f) { return label("MissionLevel0" + std::to_string(f)); }
  std::string count(int f) { return label("MissionCount0" + std::to_string(f)); }
  std::string reward(int f) { return label("MissionReward0" + std::to_string(f)); }
  bool locked(int f) { return shown(panel->lockImage[static_cast<std::size_t>(f)]); }
  bool done(int f) { return shown(panel->clearText[static_cast<std::size_t>(f)]); }
  // Each family animates on its own layer, so family 2 is ready when layer 2 is in the state
  // "Ready02".
  bool ready(int f) {
    return panel->missionAnim->GetCurrentAnimatorStateInfo(f).IsName("Ready0" + std::to_string(f));
  }
  // With no stored value this reads 20, so tests that check a payment store 5 first and count from
  // there.
  int hearts() { return runtime->settings().GetInt("playCountHeart", 20); }
  int diamonds() { return runtime->settings().GetInt("totalDiamonds", 0); }

  MissionsPanel* panel = nullptr;
};

TEST_F(MissionsTest, FreshStoreShowsEveryFamilyLockedAtItsFirstLevel) {
  openMissions();
  const std::array<const char*, 4> titles{"Novice Challenger", "Novice Perfectionist", "Novice Watcher",
                                          "Novice Diamond Collector"};
  const std::array<const char*, 4> counts{"20", "10", "10", "1000"};
  const std::array<const char*, 4> rewards{"20", "1000", "20", "500"};
  for (int f = 0; f < 4; ++f) {
    SCOPED_TRACE(f);
    EXPECT_TRUE(locked(f));
    EXPECT_FALSE(done(f));
    EXPECT_FALSE(ready(f));
    // The line of an unclaimed family holds one space, not an empty string.
    EXPECT_EQ(line(f), " ");
    EXPECT_EQ(title(f), titles[static_cast<std::size_t>(f)]);
    EXPECT_EQ(count(f), counts[static_cast<std::size_t>(f)]);
    EXPECT_EQ(reward(f), rewards[static_cast<std::size_t>(f)]);
  }
  EXPECT_FALSE(panel->missionAnim->GetBool("00Bool"));
  // The lock lies over the claim button: a player cannot reach it.
  EXPECT_FALSE(click("Claim00"));
}

struct ThresholdCase {
  int family, level, threshold;
};

class ThresholdTest : public MissionsTest, public ::testing::WithParamInterface<ThresholdCase> {};

// Both sides of the limit are tried in one run. For family 0 at level 1, a counter of 59 is locked
// while the count label already says 60, and 60 is ready.
TEST_P(ThresholdTest, ACounterAtTheThresholdIsClaimableAndOneBelowIsNot) {
  const ThresholdCase c = GetParam();
  store(c.family, c.threshold - 1, c.level);
  openMissions();
  EXPECT_TRUE(locked(c.family));
  EXPECT_FALSE(ready(c.family));
  EXPECT_EQ(count(c.family), std::to_string(c.threshold));

  // The panel is switched off while the counter changes, and enabling it again makes it show the
  // new value.
  panel->gameObject().SetActive(false);
  store(c.family, c.threshold, c.level);
  panel->gameObject().SetActive(true);
  frames(1);
  EXPECT_FALSE(locked(c.family));
  EXPECT_TRUE(ready(c.family));
}

// Four families at levels 0 to 3. Level 4 has no further threshold and is tested on its own below.
INSTANTIATE_TEST_SUITE_P(EveryLevel, ThresholdTest,
                         ::testing::Values(ThresholdCase{0, 0, 20}, ThresholdCase{0, 1, 60},
                                           ThresholdCase{0, 2, 120}, ThresholdCase{0, 3, 200},
                                           ThresholdCase{1, 0, 10}, ThresholdCase{1, 1, 20},
                                           ThresholdCase{1, 2, 40}, ThresholdCase{1, 3, 100},
                                           ThresholdCase{2, 0, 10}, ThresholdCase{2, 1, 30},
                                           ThresholdCase{2, 2, 60}, ThresholdCase{2, 3, 100},
                                           ThresholdCase{3, 0, 1000}, ThresholdCase{3, 1, 2500},
                                           ThresholdCase{3, 2, 4500}, ThresholdCase{3, 3, 7000}));

TEST_F(MissionsTest, ChallengerClaimableAtItsFirstLevelSetsItsBool) {
  store(0, 25, 0);
  openMissions();
  EXPECT_FALSE(locked(0));
  EXPECT_TRUE(panel->missionAnim->GetBool("00Bool"));
  EXPECT_TRUE(ready(0));
  EXPECT_EQ(title(0), "Novice Challenger");
  EXPECT_EQ(count(0), "20");
  EXPECT_EQ(reward(0), "20");
}

// At level 2 the threshold is 120, so 130 is claimable and the layer is ready, yet "00Bool" stays
// false, unlike at level 0.
TEST_F(MissionsTest, ChallengerFromItsThirdLevelOnLeavesTheBoolAlone) {
  store(0, 130, 2);
  openMissions();
  EXPECT_FALSE(locked(0));
  EXPECT_TRUE(ready(0));
  EXPECT_FALSE(panel->missionAnim->GetBool("00Bool"));

  panel->gameObject().SetActive(false);
  // Set by hand to the opposite value, so that a panel which cleared the bool while locked would
  // be caught.
  panel->missionAnim->SetBool("00Bool", true);
  store(0, 100, 2); // locked again: the bool is still not touched
  panel->gameObject().SetActive(true);
  EXPECT_TRUE(locked(0));
  EXPECT_EQ(line(0), "Lv2 Advanced Challenger");
  EXPECT_TRUE(panel->missionAnim->GetBool("00Bool"));
}

// A claim does not spend the counter. With 70 stored, level 0 (20) pays 20 hearts, 5 to 25; level
// 1 (60) pays 30, 25 to 55; level 2 needs 120, so the family locks.
TEST_F(MissionsTest, ClaimStepsTheLevelPaysAndShowsTheNextLevel) {
  runtime->settings().SetInt("playCountHeart", 5);
  store(0, 70, 0);
  openMissions();
  ASSERT_TRUE(click("Claim00"));
  EXPECT_EQ(level(0), 1);
  EXPECT_EQ(hearts(), 25);
  // The cast is to a reference, so any other kind of game service throws here and fails the test.
  EXPECT_TRUE(
      dynamic_cast<tl::LocalGameService&>(*runtime->services().gameService).isUnlocked("Novice_Challenger"));
  // 70 deaths pass the next threshold too: claimable again at level 1.
  EXPECT_FALSE(locked(0));
  EXPECT_EQ(count(0), "60");
  EXPECT_EQ(reward(0), "30");
  EXPECT_EQ(title(0), "Advance Challenger");
  ASSERT_TRUE(click("Claim00"));
  EXPECT_EQ(level(0), 2);
  EXPECT_EQ(hearts(), 55);
  EXPECT_TRUE(locked(0));
  EXPECT_EQ(line(0), "Lv2 Advanced Challenger");
}

// 12 passes family 1's first threshold of 10 and pays 1000; 2600 passes family 3's second of 2500
// and pays 1000 more. Both go into the same total on top of the stored 100.
TEST_F(MissionsTest, DiamondFamiliesPayIntoTheTotalAndTheLabelFollows) {
  runtime->settings().SetInt("totalDiamonds", 100);
  store(1, 12, 0);
  store(3, 2600, 1);
  openMissions();
  ASSERT_TRUE(click("Claim01"));
  ASSERT_TRUE(click("Claim03"));
  EXPECT_EQ(diamonds(), 100 + 1000 + 1000);
  EXPECT_EQ(level(1), 1);
  EXPECT_EQ(level(3), 2);
  // The menu is not reopened, so the claims themselves must have refreshed the diamond label.
  EXPECT_EQ(label("TotalCoinstext"), "2100");
}

// A claim that the stored counter does not cover pays nothing, however it was pressed.
TEST_F(MissionsTest, ClaimBelowTheThresholdPaysNothing) {
  runtime->settings().SetInt("playCountHeart", 5);
  store(0, 19, 0);
  openMissions();
  // Called directly because the lock keeps a click from reaching the button; the handler has to
  // refuse by itself.
  panel->OnMission00();
  EXPECT_EQ(level(0), 0);
  EXPECT_EQ(hearts(), 5);
  EXPECT_TRUE(locked(0));
  EXPECT_EQ(line(0), " ");
}

// The first call pays 20 and moves to level 1, which needs 30. The second finds 15 below that and
// pays nothing. A counter of 30 or more would rightly pay twice.
TEST_F(MissionsTest, ASecondTapPaysNothingMore) {
  runtime->settings().SetInt("playCountHeart", 5);
  store(2, 15, 0);
  openMissions();
  panel->OnMission02();
  panel->OnMission02();
  EXPECT_EQ(level(2), 1);
  EXPECT_EQ(hearts(), 25);
}

TEST_F(MissionsTest, AClaimDecidesOnTheStoreNotOnWhatThePanelLastShowed) {
  runtime->settings().SetInt("playCountHeart", 5);
  store(0, 25, 0);
  openMissions();
  ASSERT_FALSE(locked(0));
  // The level moved on while the panel stood open (another claim path, a second device's save).
  runtime->settings().SetInt("IngameDieCountClear00", 1);
  // The panel still shows level 0 as claimable with 25, but the stored level 1 needs 60. The claim
  // is refused and the panel redraws with the new level's lock and count.
  panel->OnMission00();
  EXPECT_EQ(level(0), 1);
  EXPECT_EQ(hearts(), 5);
  EXPECT_TRUE(locked(0));
  EXPECT_EQ(count(0), "60");
}

// The counters are far above every threshold, so only the level can be what stops the claim. Count
// and reward stay at the last level's figures, such as 200 and 50 for family 0.
TEST_F(MissionsTest, LevelFourShowsTheMasterMarkAndAClaimThereDoesNothing) {
  runtime->settings().SetInt("playCountHeart", 5);
  for (int f = 0; f < 4; ++f)
    store(f, 99999, 4);
  openMissions();
  const std::array<const char*, 4> lines{"Lv4 Master Challenger", "Lv4 Master Perfectionist",
                                         "Lv4 Master Watcher", "Lv4 Master Diamond Collector"};
  // Family 0's title is just "Master", while the others carry their family's word too.
  const std::array<const char*, 4> titles{"Master", "Master Perfectionist", "Master Watcher",
                                          "Master Diamond Collector"};
  const std::array<const char*, 4> counts{"200", "100", "100", "7000"};
  const std::array<const char*, 4> rewards{"50", "4000", "50", "3000"};
  for (int f = 0; f < 4; ++f) {
    SCOPED_TRACE(f);
    const auto i = static_cast<std::size_t>(f);
    EXPECT_EQ(line(f), lines[i]);
    EXPECT_TRUE(done(f));
    EXPECT_EQ(title(f), titles[i]);
    EXPECT_EQ(count(f), counts[i]);
    EXPECT_EQ(reward(f), rewards[i]);
  }
  panel->OnMission00();
  frames(1);
  EXPECT_TRUE(locked(0));
  // Even without a payment, the call leaves layer 0 in "Claimed00" a frame later.
  EXPECT_TRUE(panel->missionAnim->GetCurrentAnimatorStateInfo(0).IsName("Claimed00"));
  EXPECT_EQ(level(0), 4);
  EXPECT_EQ(hearts(), 5);
}

TEST_F(MissionsTest, ALevelTheGameNeverStoresLeavesTheFamilyAsItWas) {
  // Level 7 lies past the last known level, 4. The labels stay empty, the done mark stays off, and
  // a claim changes neither level nor diamonds, though 50 would pass the early thresholds.
  store(1, 50, 7);
  openMissions();
  EXPECT_EQ(title(1), "");
  EXPECT_EQ(count(1), "");
  EXPECT_FALSE(done(1));
  const int before = diamonds();
  panel->OnMission01();
  EXPECT_EQ(level(1), 7);
  EXPECT_EQ(diamonds(), before);
}

TEST_F(MissionsTest, BackRestoresTheFaceAndTheBackKeyThenOpensTheExitPopup) {
  openMissions();
  // Button names must match exactly: "back" in lower case and an empty name leave the panel open.
  panel->OnButtonClicked("back");
  panel->OnButtonClicked("");
  EXPECT_TRUE(shown(menu->missionsParent));
  // Drops the sounds heard so far, including those from opening the panel, so clicksHeard() counts
  // the Back click alone.
  sounds();
  ASSERT_TRUE(click("Back"));
  EXPECT_FALSE(shown(menu->missionsParent));
  EXPECT_TRUE(faceShown());
  EXPECT_EQ(MenuScreenTracker::currentScreen, MenuScreen::mainmenu);
  EXPECT_EQ(clicksHeard(), 1);
  // The key acts on the current screen. It opens the exit popup only because Back has set the
  // tracker to mainmenu again.
  back();
  EXPECT_TRUE(shown(menu->exitPopUpParent));
}

} // namespace
