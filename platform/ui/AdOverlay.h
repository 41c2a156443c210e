#pragma once
// The local ad network's screen: a full-screen house ad over the game, with the game's card,
// a countdown, a bar that fills while the ad runs and a close control.
//
// Rules (tests/platform/AdvertisingTest.cpp holds them):
// - It shows from the frame after the network puts an ad on screen and goes with it, above
//   every game canvas, and takes every tap while it shows.
// - The close control is a button named "CloseAd" (a replay can `click CloseAd`), live from
//   the first frame: closing a rewarded ad early skips it, an interstitial closes at once.
// - The back key closes the ad the same way, and the game does not see that press.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Runtime.h"

namespace tl {

class GameObject;
class RectTransform;
class Text;
struct UiSprite;

// What a house ad shows: the game supplies its own card and words.
struct HouseAd {
  // Makes the card, a portrait picture 3 wide to 4 high, when the first ad shows.
  std::function<std::shared_ptr<const UiSprite>()> card;
  std::string title = "House Ad";
  std::string tagline;
  std::string action = "PLAY NOW";
  Color background = Color::Rgb(18, 16, 34);
  Color accent = Color::Rgb(255, 196, 40);
};

// What the overlay's close control calls.
class AdOverlayButtons final : public Component {
public:
  TL_OPS()
  void CloseAd();
};

class AdOverlay final : public RuntimeModule {
public:
  explicit AdOverlay(Runtime& runtime);
  ~AdOverlay() override;
  AdOverlay(const AdOverlay&) = delete;
  AdOverlay& operator=(const AdOverlay&) = delete;

  static constexpr int kSortingOrder = 9000;

  // Takes effect when the overlay is first built.
  void setLook(HouseAd look) { look_ = std::move(look); }
  void inputPolled() override;
  void close();
  bool shown() const { return shown_; }

private:
  void build();
  void update();

  Runtime& runtime_;
  HouseAd look_;
  bool shown_ = false;
  Handle<GameObject> root_;
  Handle<Text> countdown_;
  Handle<Text> hint_;
  Handle<RectTransform> fill_;
  int shownSeconds_ = -1;
  int shownFormat_ = -1;
};

} // namespace tl
