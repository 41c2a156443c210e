#pragma once
// A fresh launch with the real "MainMenu" scene open, quiet clips in the clip library,
// and the player's own ways in: controls clicked by name as a replay does, the back key.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Script.h"
#include "platform/audio/Audio.h"
#include "platform/core/Input.h"
#include "platform/core/Runtime.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"
#include "scenes/GameplayScene.h"
#include "scenes/Scenes.h"
#include "screens/MainMenu.h"
#include "screens/MenuScreenTracker.h"
#include "support/Harness.h"

class MenuTest : public testing_support::RuntimeTest {
protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    prepare();
  }
  // After makeRuntime: the scenes, the clips and a device that opens nothing for real.
  void prepare() {
    scenes::RegisterAll(*runtime);
    runtime->services().device.launchOpener = false;
    tl::AudioModule& audio = runtime->Module<tl::AudioModule>();
    for (const char* name : {"Click", "Next", "Launch", "NoHeart", "GameOver", "Jump", "roll"})
      if (!audio.FindClip(name)) audio.AddClip(Silence(name, 0.3));
    for (const char* name : {scenes::kMenuMusic, scenes::kStageMusicA, scenes::kStageMusicB})
      if (!audio.FindClip(name)) audio.AddClip(Silence(name, 60.0));
  }
  static tl::AudioClipPtr Silence(const char* name, double seconds) {
    const auto frames = static_cast<long long>(seconds * tl::AudioClip::kDefaultFrequency);
    return tl::AudioClip::Deferred(
        name, frames, [frames] { return std::vector<float>(static_cast<std::size_t>(frames) * 2); });
  }

  void openMenu() {
    ASSERT_TRUE(runtime->LoadScene(scenes::kMainMenuBuildIndex));
    frames(2);
    menu = runtime->FindObjectOfType<MainMenu>();
    tracker = runtime->FindObjectOfType<MenuScreenTracker>();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(tracker, nullptr);
  }

  // Clicks the visible control that sends `name`, through the replay's own path.
  bool click(const std::string& name) {
    app::ScriptPlayer player(app::ParseScript("0 click " + name + "\n").events);
    if (player.feed(*runtime, 0) == app::ScriptPlayer::Status::MissingControl) return false;
    frames(1);
    return true;
  }
  // The device back key, as a replay presses it.
  void back() {
    app::ScriptPlayer player(app::ParseScript("0 back\n").events);
    player.feed(*runtime, 0);
    frames(1);
  }

  static bool shown(const tl::Handle<tl::GameObject>& group) { return group && group->activeSelf(); }
  // The five groups of the main-menu face all on.
  bool faceShown() const {
    return shown(menu->CubeObjParent) && shown(menu->MainMenuParent) && shown(menu->TitleParent) &&
           shown(menu->PlayParent) && shown(menu->exitBtnParent);
  }
  tl::GameObject* object(const std::string& name) {
    tl::GameObject* found = nullptr;
    runtime->ForEachObject([&](tl::GameObject& o) {
      if (!found && o.name() == name && !o.destroyed()) found = &o;
    });
    return found;
  }

  // Clip names of every one-shot started since the last call, oldest first, with their volumes.
  struct Heard {
    std::string clip;
    float volume;
  };
  std::vector<Heard> sounds() {
    std::vector<Heard> out;
    tl::NullAudioBackend* null = runtime->Module<tl::AudioModule>().nullBackend();
    if (!null) return out;
    for (const auto& s : null->oneShots())
      if (s.clip) out.push_back({s.clip->name(), s.volume});
    out.erase(out.begin(),
              out.begin() + std::min<std::ptrdiff_t>(seen_, static_cast<std::ptrdiff_t>(out.size())));
    seen_ += static_cast<std::ptrdiff_t>(out.size());
    return out;
  }
  int clicksHeard() {
    int n = 0;
    for (const auto& s : sounds())
      if (s.clip == "Click") ++n;
    return n;
  }

  MainMenu* menu = nullptr;
  MenuScreenTracker* tracker = nullptr;

private:
  std::ptrdiff_t seen_ = 0;
};
