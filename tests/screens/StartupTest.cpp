#include <algorithm>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/render/Render.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiSystem.h"
#include "scenes/GameplayScene.h"
#include "scenes/Scenes.h"
#include "screens/AppStartLoader.h"
#include "support/Harness.h"

namespace {
using tl::NetworkReachability;

class StartupTest : public testing_support::RuntimeTest {
protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    scenes::RegisterAll(*runtime);
    // The rest of the road may not be built in this binary's scenes yet; stand-ins keep the
    // loader's targets loadable.
    if (!runtime->HasScene("MainMenu")) runtime->RegisterScene(1, "MainMenu", [](tl::Scene&) {});
    if (!runtime->HasScene("gameplay")) runtime->RegisterScene(2, "gameplay", [](tl::Scene&) {});
    auto scripted = std::make_unique<tl::ScriptedNetworkTime>();
    source = scripted.get();
    runtime->services().networkTime = std::move(scripted);
  }
  void launch(NetworkReachability reach) {
    runtime->services().device.reachabilityOverride = reach;
    runtime->LoadScene(scenes::kStartupBuildIndex);
  }
  // Seconds of play until the menu is the active scene (or -1 within 10 s).
  double secondsUntilMenu() {
    for (int f = 0; f < 600; ++f) {
      if (tl::SceneManager::activeSceneName() == "MainMenu") return f / 60.0;
      frames(1);
    }
    return -1;
  }
  tl::ScriptedNetworkTime* source = nullptr;
};

TEST_F(StartupTest, WithoutConnectionTheMenuOpensAfterThreeSecondsAndNothingIsAsked) {
  tl::LogCapture log;
  launch(NetworkReachability::NotReachable);
  EXPECT_NEAR(secondsUntilMenu(), 3.0, 2.5 / 60);
  EXPECT_EQ(source->requests, 0);
  EXPECT_EQ(source->probes, 0);
  EXPECT_FALSE(log.contains("Connection:"));
  EXPECT_FALSE(AppStartLoader::isAppStart);
  EXPECT_FALSE(tl::PlayerPrefs::HasKey("whenAppStartTime"));
  EXPECT_TRUE(runtime->services().device.keepScreenOn);
}

TEST_F(StartupTest, WhileItWaitsTheStartUpSceneShowsTheTitleOnTheBackdrop) {
  launch(NetworkReachability::NotReachable);
  seconds(1);
  ASSERT_EQ(tl::SceneManager::activeSceneBuildIndex(), scenes::kStartupBuildIndex);
  tl::GameObject* title = runtime->Find("StartupTitle");
  ASSERT_NE(title, nullptr);
  ASSERT_NE(title->GetComponent<tl::Text>(), nullptr);
  EXPECT_EQ(title->GetComponent<tl::Text>()->text(), "TRILANE");
  const auto at = runtime->Module<tl::UiSystem>().WindowRect(*title);
  ASSERT_TRUE(at);
  EXPECT_GT(at->w, 0);
  EXPECT_GE(at->y, 0) << "on screen";
  EXPECT_LE(at->y + at->h, static_cast<float>(runtime->screenHeight()));
  const tl::Camera* camera = runtime->FindObjectOfType<tl::Camera>();
  ASSERT_NE(camera, nullptr);
  EXPECT_NE(camera->backgroundColor, tl::Color::Rgb(0, 0, 0)) << "not a black screen";
}

// A device that plays samples: it takes them from each clip it starts, as the mixer does,
// and notes whether the clip was already being made when it came to play it.
class SampleDevice final : public tl::AudioBackend {
public:
  const char* name() const override { return "samples"; }
  int start(const VoiceStart& voice) override {
    if (voice.clip) {
      played.push_back({voice.clip->name(), voice.clip->prepared()});
      voice.clip->samples();
    }
    return ++next_;
  }
  void setVolume(int, float) override {}
  void setPaused(int, bool) override {}
  void seek(int, double) override {}
  void stop(int) override {}
  struct Played {
    std::string clip;
    bool madeAhead;
  };
  std::vector<Played> played;

private:
  int next_ = 0;
};

// The music loops take a long while to make; the menu's first frame must not be the one
// that makes them. They are started on workers as the title shows, and a headless run,
// whose device keeps no sound, never makes them at all.
TEST_F(StartupTest, TheMusicIsMadeWhileTheTitleShowsNotInTheMenusFirstFrame) {
  auto device = std::make_unique<SampleDevice>();
  SampleDevice& heard = *device;
  tl::AudioModule& audio = runtime->Module<tl::AudioModule>();
  audio.setBackend(std::move(device));
  launch(NetworkReachability::NotReachable);
  frames(1);
  for (const char* name : {scenes::kMenuMusic, scenes::kStageMusicA, scenes::kStageMusicB}) {
    const auto clip = audio.FindClip(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_TRUE(clip->prepared()) << name << " is being made while the title shows";
  }
  ASSERT_GT(secondsUntilMenu(), 0);
  frames(2);
  const auto menuMusic = std::find_if(heard.played.begin(), heard.played.end(),
                                      [](const auto& p) { return p.clip == scenes::kMenuMusic; });
  ASSERT_NE(menuMusic, heard.played.end()) << "the menu plays its music";
  EXPECT_TRUE(menuMusic->madeAhead);
  const auto clip = audio.FindClip(scenes::kMenuMusic);
  EXPECT_EQ(clip->samples().size(), static_cast<std::size_t>(clip->frames() * clip->channels()));
}

TEST_F(StartupTest, HeadlessTheMusicIsNeverMade) {
  launch(NetworkReachability::NotReachable);
  ASSERT_GT(secondsUntilMenu(), 0);
  frames(2);
  const auto clip = runtime->Module<tl::AudioModule>().FindClip(scenes::kMenuMusic);
  ASSERT_NE(clip, nullptr);
  EXPECT_FALSE(clip->prepared());
}

TEST_F(StartupTest, ReceivedTimeIsStoredAndTheMenuOpensAtOnce) {
  tl::PlayerPrefs::SetString("whenAppStartTime", "2020-01-01T00:00:00Z");
  // The hearts ran out 25 s before this launch: the menu's heart timer can only count
  // the 35 ticks left if the launch mark reached it.
  tl::PlayerPrefs::SetInt("playCountHeart", 0);
  tl::PlayerPrefs::SetString("WhenClickSelectBtnWithZeroHeart", "2026-12-31T02:11:38Z");
  source->queue({true, "", *tl::DateTime::Parse("2026-12-31T02:12:03Z")});
  source->probeAnswer = true;
  tl::LogCapture log;
  launch(NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_LE(secondsUntilMenu(), 3.0 / 60);
  // 35 left, and the countdown's first tick runs at once.
  EXPECT_EQ(tl::PlayerPrefs::GetInt("countDownNum", 60), 34);
  EXPECT_FALSE(AppStartLoader::isAppStart) << "the heart timer takes the mark at the menu's wake";
  EXPECT_EQ(tl::PlayerPrefs::GetString("whenAppStartTime"), "2026-12-31T02:12:03Z");
  EXPECT_TRUE(log.contains("Connection: True"));
}

TEST_F(StartupTest, FailedRequestKeepsTheEarlierTimeAndOpensTheMenuAfterALittleWhile) {
  tl::PlayerPrefs::SetString("whenAppStartTime", "2020-01-01T00:00:00Z");
  source->queue({false, "timed out", {}});
  tl::LogCapture log;
  launch(NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_NEAR(secondsUntilMenu(), 0.8, 3.0 / 60);
  EXPECT_FALSE(AppStartLoader::isAppStart);
  EXPECT_EQ(tl::PlayerPrefs::GetString("whenAppStartTime"), "2020-01-01T00:00:00Z");
  EXPECT_TRUE(log.contains("Connection: False"));
}

TEST_F(StartupTest, RestartSceneOpensThePlaySceneOnceAfterAFifthOfASecond) {
  tl::LogCapture log;
  runtime->LoadScene("IngameLoading");
  seconds(0.15);
  EXPECT_EQ(tl::SceneManager::activeSceneName(), "IngameLoading");
  seconds(0.1);
  EXPECT_EQ(tl::SceneManager::activeSceneBuildIndex(), scenes::kGameplayBuildIndex);
  // Long after, still the one load: the restart scene asked for the play scene once.
  seconds(2);
  const auto loads = std::count_if(log.lines().begin(), log.lines().end(), [](const tl::LogCapture::Line& l) {
    return l.text.find("Loaded scene") != std::string::npos;
  });
  const auto playLoads =
      std::count_if(log.lines().begin(), log.lines().end(), [](const tl::LogCapture::Line& l) {
        return l.text.find("Loaded scene 2") != std::string::npos;
      });
  EXPECT_EQ(playLoads, 1);
  EXPECT_EQ(loads, 2) << "the restart scene, then the play scene";
}

} // namespace

#include "support/LoopbackSntp.h"

namespace {
using testing_support::LoopbackSntp;

// The same road with the real SNTP client against a time server of our own on loopback.
class StartupWithTimeServer : public StartupTest {
protected:
  void useServer(LoopbackSntp& server) {
    server.serveInBackground();
    runtime->services().networkTime = std::make_unique<tl::SntpClient>(server.address(), 2.0);
  }
  // Real time passes for the answer to cross loopback; headless frames are 1/60 s of game time.
  double secondsUntilMenuPaced() {
    for (int f = 0; f < 600; ++f) {
      if (tl::SceneManager::activeSceneName() == "MainMenu") return f / 60.0;
      frames(1);
      ::usleep(5000);
    }
    return -1;
  }
};

TEST_F(StartupWithTimeServer, AnsweringServerOpensTheMenuAtOnceAndStoresTheTime) {
  LoopbackSntp server;
  useServer(server);
  launch(NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_LE(secondsUntilMenuPaced(), 0.5);
  EXPECT_EQ(tl::PlayerPrefs::GetString("whenAppStartTime"), "2026-12-31T02:12:03Z");
}

TEST_F(StartupWithTimeServer, RefusingServerOpensTheMenuAfterPointEightSeconds) {
  LoopbackSntp server;
  server.reply = LoopbackSntp::Reply::KissOfDeath;
  useServer(server);
  launch(NetworkReachability::ReachableViaLocalAreaNetwork);
  const double s = secondsUntilMenuPaced();
  EXPECT_GE(s, 0.8);
  EXPECT_LE(s, 1.3);
  EXPECT_FALSE(tl::PlayerPrefs::HasKey("whenAppStartTime"));
}

} // namespace
