#pragma once
// A fresh launch with the real "gameplay" scene loaded, and the player's own input path:
// pointer presses and releases queued into the runtime as the script player does.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Script.h"
#include "platform/audio/Audio.h"

#include "platform/core/Input.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Physics.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"
#include "platform/ui/Ui.h"
#include "play/InputController.h"
#include "play/ObstacleGenerator.h"
#include "play/PlayerController.h"
#include "scenes/Scenes.h"
#include "screens/IngameUIControl.h"
#include "screens/PlayerSelection.h"
#include "support/Harness.h"

class GameplayTest : public testing_support::RuntimeTest {
protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    scenes::RegisterAll(*runtime);
    // The first-run tutorial has been played, so the run starts at once.
    runtime->settings().SetInt("tutorials", 1);
    runtime->services().device.reachabilityOverride = tl::NetworkReachability::ReachableViaLocalAreaNetwork;
  }

  void loadGameplay(int stage = 0) {
    PlayerSelection::PlayerIndex = stage;
    ASSERT_TRUE(runtime->LoadScene("gameplay"));
    frames(1);
    player = runtime->FindObjectOfType<PlayerController>();
    input = runtime->FindObjectOfType<InputController>();
    ui = runtime->FindObjectOfType<IngameUIControl>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(input, nullptr);
    ASSERT_NE(ui, nullptr);
  }

  // A press at from and a release at from + delta a few frames later. Window pixels have
  // y down; delta.y > 0 means up the screen, as a player thinks of a swipe.
  void swipe(tl::Vec2 delta, tl::Vec2 from = {540.0f, 1200.0f}) {
    runtime->input().queue({tl::InputEvent::Kind::PointerDown, from, {}});
    frames(1);
    const tl::Vec2 to{from.x + delta.x, from.y - delta.y};
    runtime->input().queue({tl::InputEvent::Kind::PointerMove, to, {}});
    frames(1);
    runtime->input().queue({tl::InputEvent::Kind::PointerUp, to, {}});
    frames(1);
  }

  // Puts the cube on a lane at once (slide included), through its own lane requests.
  void settleOnLane(PlayerController::Lane lane) {
    player->currentLane = lane;
    frames(6);
  }

  // The cube dies at the next step with rows behind it, so the continue is offered.
  void dieWithRowsBehind() {
    ObstacleGenerator::ObjCount = 5;
    tl::GameObject& block = scene().CreateObject("TestObstacle");
    block.setTag("Obstacle");
    block.transform().setPosition(player->transform().position() + tl::Vec3(0, 0, 1));
    auto& box = block.AddComponent<tl::BoxCollider>();
    box.size = {2, 2, 2};
    box.isTrigger = true;
    seconds(1);
  }

  // Clicks the visible control that sends `name`, through the replay's own path.
  bool click(const std::string& name) {
    app::ScriptPlayer replay(app::ParseScript("0 click " + name + "\n").events);
    if (replay.feed(*runtime, 0) == app::ScriptPlayer::Status::MissingControl) return false;
    frames(1);
    return true;
  }
  // The device back key, pressed and released as a replay does.
  void back() {
    app::ScriptPlayer replay(app::ParseScript("0 back\n").events);
    replay.feed(*runtime, 0);
    frames(1);
  }
  // How often the sound device was asked to start the named clip as an effect.
  int heard(const std::string& clip) {
    int n = 0;
    if (tl::NullAudioBackend* device = runtime->Module<tl::AudioModule>().nullBackend())
      for (const auto& start : device->starts())
        if (start.oneShot && start.clip && start.clip->name() == clip) ++n;
    return n;
  }
  // An object of the open scenes by name, shown or not.
  tl::GameObject* object(const std::string& name) {
    tl::GameObject* found = nullptr;
    runtime->ForEachObject([&](tl::GameObject& o) {
      if (!found && o.name() == name && !o.destroyed()) found = &o;
    });
    return found;
  }
  static bool shown(const tl::GameObject* o) { return o && o->activeInHierarchy(); }
  static bool shown(const tl::Handle<tl::GameObject>& group) { return group && group->activeInHierarchy(); }

  PlayerController* player = nullptr;
  InputController* input = nullptr;
  IngameUIControl* ui = nullptr;
};
