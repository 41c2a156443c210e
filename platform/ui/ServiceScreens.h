#pragma once
// The screens the local outside services put over the game, as a phone's store and game
// service would: the purchase confirm sheet (product, price, "Confirm" / "Cancel"), and the
// game service's achievements and leaderboards screens ("Close"). They look like the
// platform's, not like the game's, and live in the scene kept across loads.
//
// Rules (tests/platform/ServiceScreensTest.cpp holds them):
// - A screen shows from the frame after its service asks for it, above every canvas, and
//   takes every tap while it shows.
// - The back key answers the screen on top (Cancel on the confirm sheet, Close on the game
//   service's screens) and the game does not see that press.
// - The confirm sheet goes over the game service's screens when both are asked for.
// - The ad network's bottom banner, once shown, stays at the bottom edge under every screen.
#include <array>
#include <string>

#include "platform/core/Handle.h"
#include "platform/core/Runtime.h"

namespace tl {

class GameObject;
class Text;

// What the screens' buttons call, by the name each sends.
class ServiceScreenButtons final : public Component {
public:
  TL_OPS()
  // "Confirm", "Cancel" (the purchase sheet) and "Close" (the game service's screens).
  void OnServiceButton(const std::string& name);
};

class ServiceScreens final : public RuntimeModule {
public:
  explicit ServiceScreens(Runtime& runtime);
  ~ServiceScreens() override;
  ServiceScreens(const ServiceScreens&) = delete;
  ServiceScreens& operator=(const ServiceScreens&) = delete;

  enum class Shown { None, Purchase, Achievements, Leaderboards };
  Shown shown() const { return shown_; }
  bool bannerShown() const;
  void inputPolled() override;
  // A screen asked for during the frame shows in that frame's picture.
  void render() override { refresh(); }
  void press(const std::string& name);

  static constexpr int kRows = 28;
  // The list screen's size in a wide window (canvas units of the wide reference).
  static constexpr float kWideListWidth = 1860.0f;
  static constexpr float kWideListHeight = 1060.0f;

private:
  void build();
  void refresh();
  void show(Shown what);
  void fillList(bool achievements);

  Runtime& runtime_;
  Shown shown_ = Shown::None;
  void buildBanner();
  Handle<GameObject> banner_;
  Handle<GameObject> root_;
  Handle<GameObject> sheet_;
  Handle<GameObject> list_;
  Handle<Text> sheetProduct_;
  Handle<Text> sheetPrice_;
  Handle<Text> listTitle_;
  Handle<Text> listEmpty_;
  std::array<Handle<Text>, kRows> rowName_{};
  std::array<Handle<Text>, kRows> rowValue_{};
  std::array<Handle<Text>, kRows> rowDetail_{};
};

} // namespace tl
