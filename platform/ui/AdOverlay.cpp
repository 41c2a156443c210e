/*
 * Draws the local ad network's ad over the game and keeps it in step with that network.
 * inputPolled asks the network whether an ad is showing, builds the widgets the first time one is,
 * and switches them on or off when the answer changes. While the ad runs, update turns the seconds
 * left into the bar's width and the wording of two labels. The close button and the back key both
 * end in close(), which tells the network and hides the screen at once. With no ad network, or one
 * of another kind, nothing is built.
 */
#include "platform/ui/AdOverlay.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/core/Scene.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/services/Services.h"
#include "platform/ui/Ui.h"

namespace tl {

// Makes CloseAd callable by name. The button made in build() stores that name as text, so the two
// must stay the same.
TL_OPS_BEGIN(AdOverlayButtons, Component)
TL_OP(CloseAd)
TL_OPS_END()

void AdOverlayButtons::CloseAd() {
  // The overlay is looked up at the moment of the press; if the runtime has no such module, the
  // press does nothing.
  if (auto* overlay = Runtime::Current().FindModule<AdOverlay>()) overlay->close();
}

namespace {

const Color kInk = Color::Rgb(24, 22, 40);
const Color kWhite = Color::Rgb(255, 255, 255);
const Color kSoft = Color::Rgb(196, 200, 232);
const Color kTrack = Color::Rgb(255, 255, 255, 0.16f);

struct Builder {
  Scene& scene;

  // The pivot is the middle, so pos places the centre of a piece and not its edge: the badge, 130
  // wide at x 110 from the left, spans 45 to 175.
  GameObject& rect(const char* name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject& o = scene.CreateObject(name, &parent);
    o.AddComponent<RectTransform>().Place(anchor, pos, size);
    o.GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    return o;
  }
  Image& box(const char* name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size, Color color,
             int radius) {
    Image& img = rect(name, parent, anchor, pos, size).AddComponent<Image>();
    img.color(color);
    // Radius 0 leaves the image without a sprite, a plain rectangle. The card relies on this and
    // gets its own picture later.
    if (radius > 0)
      img.sprite = UiSprite::RoundedRect(static_cast<int>(size.x), static_cast<int>(size.y), radius);
    return img;
  }
  Text& label(const char* name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size, const std::string& text,
              int fontSize, Color color, bool bold) {
    Text& t = rect(name, parent, anchor, pos, size).AddComponent<Text>();
    t.text(text);
    t.fontSize = fontSize;
    t.color(color);
    t.alignment = TextAnchor::MiddleCenter;
    t.fontStyle = bold ? FontStyle::Bold : FontStyle::Normal;
    // Words that do not fit shrink to as little as half the asked size: a title of 92 may go down
    // to 46.
    t.resizeTextForBestFit = true;
    t.resizeTextMinSize = fontSize / 2;
    t.resizeTextMaxSize = fontSize;
    return t;
  }
};

} // namespace

namespace {
// Null when the advertising service is absent or of another kind, so callers must check the
// result.
LocalAdNetwork* Network(Runtime& runtime) {
  return dynamic_cast<LocalAdNetwork*>(runtime.services().advertising.get());
}
} // namespace

AdOverlay::AdOverlay(Runtime& runtime) : runtime_(runtime) {}

AdOverlay::~AdOverlay() = default;

void AdOverlay::build() {
  Scene& scene = runtime_.persistentScene();
  const HouseAd& look = look_;
  Builder b{scene};
  GameObject& root = scene.CreateObject("AdOverlay");
  // Built switched off; inputPolled turns the root on once all the pieces exist.
  root.SetActive(false);
  root.AddComponent<RectTransform>().Fill();
  root.AddComponent<Canvas>().sortingOrder = kSortingOrder;
  auto& buttons = root.AddComponent<AdOverlayButtons>();
  root_ = root;

  // The backdrop takes every press, so nothing of the game behind it can be touched.
  GameObject& back = scene.CreateObject("Backdrop", &root);
  back.AddComponent<RectTransform>().Fill();
  back.AddComponent<Image>().color(look.background);

  const Vec2 top{0.5f, 1.0f};
  const Vec2 middle{0.5f, 0.5f};
  const Vec2 bottom{0.5f, 0.0f};
  // A wide window has the game's card on the left and the words, the action and the bar on
  // the right.
  constexpr float kWideCardX = -390.0f, kWideWordsX = 480.0f;
  // Adds a second placement for wide windows, keeping the size the piece already has. The piece
  // must therefore be placed before it is passed in.
  const auto wide = [](Component& piece, Vec2 anchor, Vec2 pos) {
    RectTransform& r = *piece.GetComponent<RectTransform>();
    r.PlaceWide(anchor, pos, r.sizeDelta);
    return &r;
  };
  Image& badge = b.box("AdBadge", root, {0.0f, 1.0f}, {110.0f, -100.0f}, {130.0f, 64.0f}, look.accent, 32);
  b.label("AdBadgeText", badge.gameObject(), middle, {0, 0}, {130.0f, 64.0f}, "AD", 36, kInk, true);
  countdown_ = b.label("Countdown", root, top, {0.0f, -100.0f}, {560.0f, 80.0f}, "", 44, kWhite, true);
  wide(*countdown_, top, {kWideWordsX, -100.0f});

  // The close control, top right, where players look for it.
  Image& close = b.box("CloseAd", root, {1.0f, 1.0f}, {-100.0f, -100.0f}, {112.0f, 112.0f},
                       Color::Rgb(255, 255, 255, 0.22f), 56);
  close.gameObject().AddComponent<Button>().AddListener(buttons, "CloseAd");
  b.label("CloseMark", close.gameObject(), middle, {0, 0}, {112.0f, 112.0f}, "\xC3\x97", 72, kWhite, true);

  // The game's card with a soft frame in its accent colour.
  Image& frame = b.box("CardFrame", root, middle, {0.0f, 190.0f}, {828.0f, 1098.0f}, look.accent, 44);
  RectTransform& frameRect = *wide(frame, middle, {kWideCardX, -10.0f});
  frameRect.shrinkToFit = true; // a landscape screen is shorter than the card
  // Units to keep free at the sides and at top and bottom. On a wide canvas 1080 high the frame's
  // centre lies at 530, so 430 units are free below it for a half height of 549, and it shrinks to
  // about 0.78.
  frameRect.fitMargin = {40.0f, 100.0f};
  // 804 by 1072 is exactly 3 to 4. The frame shows around it as a rim 12 units wide at the sides
  // and 13 above and below.
  Image& card = b.box("Card", frame.gameObject(), middle, {0, 0}, {804.0f, 1072.0f}, kWhite, 0);
  if (look.card) card.sprite = look.card();
  // No card maker, or one that returns nothing, leaves a plain dark card instead of a white one.
  if (!card.sprite) card.color(Color::Rgb(46, 52, 96));

  wide(b.label("Title", root, middle, {0.0f, -440.0f}, {900.0f, 110.0f}, look.title, 92, kWhite, true),
       middle, {kWideWordsX, 200.0f});
  wide(b.label("Tagline", root, middle, {0.0f, -530.0f}, {900.0f, 70.0f}, look.tagline, 42, kSoft, false),
       middle, {kWideWordsX, 110.0f});
  Image& action = b.box("Action", root, middle, {0.0f, -660.0f}, {560.0f, 124.0f}, look.accent, 62);
  wide(action, middle, {kWideWordsX, -40.0f});
  b.label("ActionText", action.gameObject(), middle, {0, 0}, {520.0f, 110.0f}, look.action, 52, kInk, true);

  // The bar fills while the ad runs; the hint under it says what closing now means.
  Image& track = b.box("Track", root, bottom, {0.0f, 150.0f}, {900.0f, 18.0f}, kTrack, 9);
  wide(track, bottom, {kWideWordsX, 250.0f});
  GameObject& fill = scene.CreateObject("Fill", &track.gameObject());
  // The fill starts with no width. update() moves just anchorMax.x, the share of the track to
  // cover: 0.5 makes it 450 of the 900 units.
  auto& fillRect = fill.AddComponent<RectTransform>();
  fillRect.anchorMin = {0.0f, 0.0f};
  fillRect.anchorMax = {0.0f, 1.0f};
  fillRect.sizeDelta = {0.0f, 0.0f};
  fillRect.pivot = {0.0f, 0.5f};
  Image& fillLook = fill.AddComponent<Image>();
  fillLook.color(look.accent);
  fillLook.sprite = UiSprite::RoundedRect(900, 18, 9);
  fill_ = fillRect;
  hint_ = b.label("Hint", root, bottom, {0.0f, 90.0f}, {900.0f, 60.0f}, "", 34, kSoft, false);
  wide(*hint_, bottom, {kWideWordsX, 190.0f});
}

void AdOverlay::inputPolled() {
  LocalAdNetwork* network = Network(runtime_);
  const bool want = network && network->showing() != 0;
  if (want != shown_) {
    if (want && !root_) build();
    if (root_) root_->SetActive(want);
    shown_ = want;
    // No second matches -1 at the start of an ad, so the first update writes the labels even if
    // the last ad ended on the same number.
    shownSeconds_ = -1;
  }
  if (!shown_) return;
  // The back key belongs to the ad while it shows.
  if (runtime_.input().backDown()) {
    runtime_.input().takeBack();
    close();
    return;
  }
  update();
}

// Clears shown_ here instead of waiting for the next poll. If the network then has another ad up,
// inputPolled sees the difference and shows the screen again.
void AdOverlay::close() {
  if (LocalAdNetwork* network = Network(runtime_)) network->Close();
  if (root_) root_->SetActive(false);
  shown_ = false;
}

void AdOverlay::update() {
  LocalAdNetwork* network = Network(runtime_);
  const auto format = network ? network->showingFormat() : std::nullopt;
  if (!format) return;
  const double left = network->secondsLeft();
  const double length = network->behaviour.watchSeconds;
  if (fill_) {
    // With 2 of 5 seconds left the bar stands at 0.6. A length of zero counts as finished, which
    // also avoids dividing by it.
    const float done = length > 0 ? static_cast<float>(1.0 - left / length) : 1.0f;
    fill_->anchorMax.x = done < 0 ? 0.0f : (done > 1 ? 1.0f : done);
  }
  // Labels change only when the whole second or the kind of ad does.
  const int seconds = static_cast<int>(std::ceil(left));
  const int kind = *format == AdFormat::Rewarded ? 1 : 0;
  // The second is rounded up, so 4.2 seconds left reads as 5, and 0 appears when no time is left.
  if (seconds == shownSeconds_ && kind == shownFormat_) return;
  shownSeconds_ = seconds;
  shownFormat_ = kind;
  char line[48];
  if (kind == 1)
    std::snprintf(line, sizeof line, "Reward in %d s", seconds);
  else
    std::snprintf(line, sizeof line, "Closes in %d s", seconds);
  if (countdown_) countdown_->text(line);
  if (hint_) hint_->text(kind == 1 ? "Watch to the end to earn your reward" : "Tap \xC3\x97 to close");
}

} // namespace tl
