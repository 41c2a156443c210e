// A whole round from a fresh install, as a player plays it: the launch, the menu's Play and
// Select, the first-run tutorial skipped, a run steered by the course bot until it lets the
// cube die, the continue by rewarded ad, the rest of the stage to its end, the reward box,
// the result panel and Home. Clicks go through the replay's own path; what the round
// stored is read back from settings.json at the end.
#include <array>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Script.h"
#include "data/MainData.h"
#include "data/RandomBoxReward.h"
#include "platform/core/Scene.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/services/NetworkTime.h"
#include "platform/services/Services.h"
#include "platform/ui/UiSystem.h"
#include "play/ObstacleOrderByIndex.h"
#include "play/PlayerController.h"
#include "play/ProgressCheckCounter.h"
#include "scenes/Scenes.h"
#include "screens/IngameUIControl.h"
#include "services/ContinueRewardAd.h"
#include "support/Harness.h"
#include "support/StageBot.h"

namespace {

class WholeRound : public testing_support::RuntimeTest {
protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    scenes::RegisterAll(*runtime);
    // On a local network (the continue is offered there), with a time server that answers.
    runtime->services().device.reachabilityOverride = tl::NetworkReachability::ReachableViaLocalAreaNetwork;
    auto time = std::make_unique<tl::ScriptedNetworkTime>();
    time->queue({true, "", *tl::DateTime::Parse("2026-12-31T09:00:00Z")});
    time->probeAnswer = true;
    runtime->services().networkTime = std::move(time);
    network = static_cast<tl::LocalAdNetwork*>(&tl::Ads()); // "--ads ok"
  }

  // Clicks the visible control that sends `name`, as a replay line "click NAME" does.
  bool click(const std::string& name) {
    app::ScriptPlayer replay(app::ParseScript("0 click " + name + "\n").events);
    if (replay.feed(*runtime, 0) == app::ScriptPlayer::Status::MissingControl) return false;
    frames(1);
    return true;
  }
  // Frames until `done` holds; false when `seconds` of play pass first.
  bool until(const std::function<bool()>& done, double seconds) {
    for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
      if (done()) return true;
      frames(1);
    }
    return done();
  }
  bool inScene(const char* name) { return tl::SceneManager::activeSceneName() == name; }
  static bool shown(const tl::Handle<tl::GameObject>& o) { return o && o->activeInHierarchy(); }
  nlohmann::json stored() const {
    return nlohmann::json::parse(testing_support::ReadText(dir.path() + "/settings.json"));
  }

  tl::LocalAdNetwork* network = nullptr;
};

TEST_F(WholeRound, FromLaunchThroughADeathAndAContinueToTheResultPanelAndHome) {
  // ---- The launch and the menu ----
  runtime->LoadScene(scenes::kStartupBuildIndex);
  ASSERT_TRUE(until([&] { return inScene("MainMenu"); }, 6));
  seconds(1.5); // the menu's first rewarded ad has loaded
  ASSERT_TRUE(click("Play"));
  seconds(0.4);
  ASSERT_TRUE(click("Select"));
  ASSERT_TRUE(until([&] { return inScene("gameplay"); }, 5));
  frames(2);

  // ---- A fresh install opens on the tutorial: skipped by its control ----
  ASSERT_TRUE(click("TutorialSkip"));
  ASSERT_TRUE(click("SkipYes"));
  frames(2);
  auto* player = runtime->FindObjectOfType<PlayerController>();
  IngameUIControl* ui = IngameUIControl::Static.get();
  ASSERT_NE(player, nullptr);
  ASSERT_NE(ui, nullptr);
  ASSERT_EQ(player->CurrentState, PlayerState::PlayerAlive);
  const int rows = ObstacleOrderByIndex::inGameAllProgressLength[0];
  const int stageDiamonds = ObstacleOrderByIndex::inGameAllDiamondLength[0];

  // ---- The bot plays a third of the stage, then lets go: the cube dies ----
  {
    testing_support::StageBot bot(*runtime);
    for (int f = 0; f < 60 * 200 && ProgressCheckCounter::progressCount < rows / 3; ++f)
      bot.step();
    ASSERT_EQ(player->CurrentState, PlayerState::PlayerAlive) << "the bot plays the first third clean";
  }
  const int diamondsBeforeDeath = MainData::tmpInGameDiamondCount;
  EXPECT_GT(diamondsBeforeDeath, 0);
  ASSERT_TRUE(until([&] { return shown(ui->continueScreen); }, 60)) << "a death with the continue on offer";
  EXPECT_NE(player->CurrentState, PlayerState::PlayerAlive);

  // ---- The continue by rewarded ad, watched to its end ----
  seconds(0.5);
  ASSERT_TRUE(click("WatchADYesBtn"));
  frames(1);
  ASSERT_NE(network->showing(), 0u) << "the house ad is on screen";
  EXPECT_TRUE(ContinueRewardAd::isNotCallEndMenu);
  ASSERT_TRUE(until([&] { return player->CurrentState == PlayerState::PlayerAlive; }, 8));
  EXPECT_EQ(network->showing(), 0u);
  EXPECT_FALSE(shown(ui->GameEndMenuParent));
  EXPECT_FALSE(IngameUIControl::isRespwanAvailable);
  EXPECT_EQ(MainData::tmpInGameDiamondCount, diamondsBeforeDeath) << "the run's diamonds are kept";

  // ---- The rest of the stage to its end ----
  {
    testing_support::StageBot bot(*runtime);
    const testing_support::StageRun rest = bot.run(60 * 400);
    ASSERT_TRUE(rest.cleared) << rest.line(0);
  }
  const int runDiamonds = MainData::tmpInGameDiamondCount;

  // ---- The reward box: opened, its prize collected ----
  ASSERT_TRUE(until([&] { return shown(ui->randomBoxParent); }, 10));
  seconds(0.6);
  ASSERT_TRUE(click("TapBox"));
  RandomBoxReward* box = ui->randomBoxParent->GetComponent<RandomBoxReward>();
  ASSERT_NE(box, nullptr);
  const int prize = box->setIntAnimNum; // 0-4 diamonds, 5-7 a key, 8 hearts
  // "Collect" comes up once the box has shown its prize.
  ASSERT_TRUE(until([] { return tl::UiSystem::Get().LocateControl("Collect").has_value(); }, 5));
  ASSERT_TRUE(click("Collect"));

  // ---- The result panel, then Home ----
  ASSERT_TRUE(shown(ui->GameEndMenuParent));
  seconds(1.0);
  ASSERT_TRUE(click("Home"));
  ASSERT_TRUE(until([&] { return inScene("MainMenu"); }, 3));
  frames(2);

  // ---- What the round stored ----
  const nlohmann::json s = stored();
  int boxDiamonds = 0;
  if (prize >= 0 && prize <= 4)
    boxDiamonds = std::array<int, 5>{10, 20, 30, 40, 100}[static_cast<std::size_t>(prize)];
  EXPECT_EQ(s.value("totalDiamonds", -1), runDiamonds + boxDiamonds) << "the run's diamonds, added once";
  EXPECT_EQ(s.value("inGameDiamondCount00", -1), runDiamonds);
  EXPECT_EQ(s.value("progressHighNumIndex00", -1), ProgressCheckCounter::progressCount);
  EXPECT_GE(ProgressCheckCounter::progressCount, rows);
  EXPECT_EQ(s.value("progressPercentIndex00", -1), 100);
  EXPECT_EQ(s.value("playCountHeart", -1), 20 - 1 + (prize == 8 ? 10 : 0)) << "Select spent one";
  EXPECT_EQ(s.value("WatchADCount", -1), 1);
  EXPECT_EQ(s.value("tutorials", -1), 1);
  EXPECT_EQ(s.value("stageClear00", 0), runDiamonds == stageDiamonds ? 1 : 0);
  EXPECT_EQ(s.value("key00", 0) + s.value("key01", 0) + s.value("key02", 0),
            prize >= 5 && prize <= 7 ? 1 : 0);
}

} // namespace
