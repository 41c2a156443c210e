/*
 * Shows the local store's confirm sheet, the game service's lists and the ad banner over the game,
 * led by what the services report. refresh runs on every input poll and every render, picks the
 * one screen wanted and hands it to show, which builds the widgets on first need and switches
 * between them. Buttons and the back key meet in press, which passes the answer to the service and
 * refreshes at once. The sheet and the list share one root, while the banner has a root of its
 * own.
 */
#include "platform/ui/ServiceScreens.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/Advertising.h"
#include "platform/services/GameService.h"
#include "platform/services/Purchases.h"
#include "platform/services/Services.h"
#include "platform/ui/Ui.h"

namespace tl {

// One operation serves all the buttons here; the text each one sends tells press which it was.
TL_OPS_BEGIN(ServiceScreenButtons, Component)
TL_OP_TEXT(OnServiceButton)
TL_OPS_END()

void ServiceScreenButtons::OnServiceButton(const std::string& name) {
  if (auto* screens = Runtime::Current().FindModule<ServiceScreens>()) screens->press(name);
}

namespace {

// The platform's own look: light sheets, system blue, nothing of the game's palette.
const Color kShade = Color::Rgb(0, 0, 0, 0.55f);
const Color kSheet = Color::Rgb(246, 246, 250);
const Color kInk = Color::Rgb(28, 28, 34);
const Color kMuted = Color::Rgb(110, 112, 124);
const Color kAccent = Color::Rgb(10, 110, 240);
const Color kPlain = Color::Rgb(226, 228, 236);
const Color kRule = Color::Rgb(214, 216, 224);
const Color kUnlocked = Color::Rgb(40, 160, 90);

// The base of the helpers below: Box and Label add a graphic to it, and Btn is a Box with a Label
// inside. The pivot is the middle, so pos places the centre.
GameObject& Rect(Scene& scene, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos,
                 Vec2 size) {
  GameObject& o = scene.CreateObject(name, &parent);
  auto& r = o.AddComponent<RectTransform>();
  r.Place(anchor, pos, size);
  r.pivot = {0.5f, 0.5f};
  return o;
}

Image& Box(Scene& scene, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size,
           Color c, int radius) {
  Image& img = Rect(scene, name, parent, anchor, pos, size).AddComponent<Image>();
  img.color(c);
  if (radius > 0)
    img.sprite = UiSprite::RoundedRect(static_cast<int>(size.x), static_cast<int>(size.y), radius);
  return img;
}

// Text stays on one line and runs past its box when too long; the size given is not fitted to the
// box.
Text& Label(Scene& scene, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size,
            const std::string& text, int fontSize, Color c, TextAnchor align, bool bold) {
  Text& t = Rect(scene, name, parent, anchor, pos, size).AddComponent<Text>();
  t.text(text);
  t.fontSize = fontSize;
  t.color(c);
  t.alignment = align;
  t.fontStyle = bold ? FontStyle::Bold : FontStyle::Normal;
  t.horizontalOverflow = HorizontalWrapMode::Overflow;
  return t;
}

// Anchored to the middle of the parent's lower edge, so pos.y is the height of the button's centre
// above that edge. `sends` must be a name that press knows.
void Btn(Scene& scene, const std::string& name, GameObject& parent, Vec2 pos, Vec2 size, Color c,
         const std::string& caption, Color captionColor, ServiceScreenButtons& target,
         const std::string& sends) {
  Image& img = Box(scene, name, parent, {0.5f, 0.0f}, pos, size, c, 40);
  img.gameObject().AddComponent<Button>().AddListener(target, "OnServiceButton", sends);
  Text& t = Label(scene, name + "Caption", img.gameObject(), {0.5f, 0.5f}, {0, 0}, size, caption, 50,
                  captionColor, TextAnchor::MiddleCenter, true);
  // The caption covers the whole button. With this off, the tap reaches the box underneath, which
  // carries the Button.
  t.raycastTarget = false;
}

} // namespace

ServiceScreens::ServiceScreens(Runtime& runtime) : runtime_(runtime) {}

ServiceScreens::~ServiceScreens() = default;

// Called by show while root_ is empty. The texts left blank here are filled by fillList and
// refresh.
void ServiceScreens::build() {
  Scene& scene = runtime_.persistentScene();
  GameObject& root = scene.CreateObject("ServiceScreens");
  root.AddComponent<RectTransform>().Fill();
  // Above the ad overlay at 9000 and the banner at 8500.
  root.AddComponent<Canvas>().sortingOrder = 10000;
  auto& buttons = root.AddComponent<ServiceScreenButtons>();
  GameObject& shade = scene.CreateObject("ServiceShade", &root);
  shade.AddComponent<RectTransform>().Fill();
  shade.AddComponent<Image>().color(kShade); // takes every tap meant for the game

  // The confirm sheet rises from the bottom edge, as a phone's store sheet does: the whole
  // width, its lower corners below the edge, over the banner.
  Image& sheet = Box(scene, "PurchaseSheet", root, {0.5f, 0.0f}, {0, 330}, {1080, 780}, kSheet, 48);
  // 780 high with its centre at 330, the sheet runs from -60 to 720, which puts the lower corners,
  // 48 in radius, out of sight. Positions inside count from the sheet's own edge, so Cancel at 155
  // sits 95 above the screen's edge.
  GameObject& s = sheet.gameObject();
  Label(scene, "PurchaseSheetTitle", s, {0.5f, 1.0f}, {0, -80}, {960, 80}, "Confirm your purchase", 54, kInk,
        TextAnchor::MiddleCenter, true);
  Box(scene, "PurchaseSheetRule", s, {0.5f, 1.0f}, {0, -150}, {960, 4}, kRule, 0);
  sheetProduct_ = Label(scene, "PurchaseProduct", s, {0.5f, 1.0f}, {-120, -250}, {700, 90}, "", 58, kInk,
                        TextAnchor::MiddleLeft, true);
  sheetPrice_ = Label(scene, "PurchasePrice", s, {0.5f, 1.0f}, {330, -250}, {240, 90}, "", 58, kAccent,
                      TextAnchor::MiddleRight, true);
  Label(scene, "PurchaseNote", s, {0.5f, 1.0f}, {0, -340}, {960, 60}, "Test store: nothing is charged.", 38,
        kMuted, TextAnchor::MiddleCenter, false);
  // The last argument is what press compares with, not the caption, so the caption can change
  // freely.
  Btn(scene, "ConfirmBtn", s, {0, 305}, {900, 130}, kAccent, "Confirm", Color::Rgb(255, 255, 255), buttons,
      "Confirm");
  Btn(scene, "CancelBtn", s, {0, 155}, {900, 110}, kPlain, "Cancel", kAccent, buttons, "Cancel");
  sheet_ = s;

  // Achievements and leaderboards share one full list screen, clear of the banner; a wide
  // window has it across the screen, its rows in two columns when they are many.
  Image& list = Box(scene, "ServiceList", root, {0.5f, 0.5f}, {0, 50}, {1000, 1720}, kSheet, 48);
  list.GetComponent<RectTransform>()->PlaceWide({0.5f, 0.5f}, {0, 50}, {kWideListWidth, kWideListHeight});
  GameObject& l = list.gameObject();
  listTitle_ = Label(scene, "ServiceListTitle", l, {0.5f, 1.0f}, {0, -90}, {900, 100}, "", 66, kInk,
                     TextAnchor::MiddleCenter, true);
  Box(scene, "ServiceListRule", l, {0.5f, 1.0f}, {0, -160}, {900, 4}, kRule, 0);
  // Placed by fillList, which spreads the rows over the list's height.
  for (std::size_t i = 0; i < rowName_.size(); ++i) {
    // The rows are a fixed pool, made once and used by both lists. The pool size and the row
    // height go together: 1350 units over 28 rows gives 48.2, just above the least height of 48
    // that fillList allows.
    rowName_[i] = Label(scene, Str("ServiceRowName", i), l, {0.5f, 1.0f}, {}, {}, "", 34, kInk,
                        TextAnchor::MiddleLeft, false);
    rowDetail_[i] = Label(scene, Str("ServiceRowDetail", i), l, {0.5f, 1.0f}, {}, {}, "", 32, kMuted,
                          TextAnchor::MiddleLeft, false);
    rowValue_[i] = Label(scene, Str("ServiceRowValue", i), l, {0.5f, 1.0f}, {}, {}, "", 34, kMuted,
                         TextAnchor::MiddleRight, true);
  }
  listEmpty_ = Label(scene, "ServiceListEmpty", l, {0.5f, 0.5f}, {0, 0}, {900, 80}, "", 44, kMuted,
                     TextAnchor::MiddleCenter, false);
  Btn(scene, "ServiceCloseBtn", l, {0, 100}, {600, 120}, kAccent, "Close", Color::Rgb(255, 255, 255), buttons,
      "Close");
  list_ = l;
  root_ = root;
}

// Runs when a list screen opens, not on each refresh, so the rows show the state at that moment.
// The game service must exist; refresh asks for a list only after finding one.
void ServiceScreens::fillList(bool achievements) {
  GameService& service = *runtime_.services().gameService;
  listTitle_->text(achievements ? "Achievements" : "Leaderboards");
  const auto& entries = achievements ? service.achievementList() : service.leaderboardList();
  // The rows share the space between the title's rule and the close button: a long list in
  // single lines, a short one in tall rows with room for each entry's detail. A wide window
  // has less height: past a column's worth, the rows go on in a second column.
  constexpr float kTop = -180.0f, kSpace = 1350.0f, kWideSpace = kWideListHeight - 360.0f;
  // At least 1, so an empty list does not divide by zero below.
  const std::size_t count = std::max<std::size_t>(entries.size(), 1);
  // 5 entries would get 270 each and are held at 140; 20 entries get 67.5.
  const float rowHeight = std::clamp(kSpace / static_cast<float>(count), 48.0f, 140.0f);
  // True for up to 13 entries (103.8 each); 14 get 96.4 and lose their detail line.
  const bool tall = rowHeight >= 100.0f;
  // The wide list has 1060 - 360 = 700 units for rows. 5 entries at 140 fill it exactly and stay
  // in one column; 6 need 840 and go into two.
  const std::size_t columns = static_cast<float>(count) * rowHeight > kWideSpace ? 2 : 1;
  // Rounded up, so the first column takes the odd entry: 7 entries split into 4 and 3.
  const std::size_t perColumn = (count + columns - 1) / columns;
  // Never taller than the upright row. 11 entries are 122.7 high upright; in a wide window 6 share
  // the first column at 116.7.
  const float wideRowHeight = std::min(kWideSpace / static_cast<float>(perColumn), rowHeight);
  struct Spot {
    float y, wideX, wideY;
  };
  // Sets the upright and the wide placement together, so a change of window shape needs no refill.
  // x and dy serve both; the row's centre and the height differ.
  const auto place = [](Handle<Text>& t, const Spot& at, float x, float dy, float w, float h, float wideH,
                        int size) {
    RectTransform& r = *t->gameObject().GetComponent<RectTransform>();
    r.Place({0.5f, 1.0f}, {x, at.y + dy}, {w, h});
    r.pivot = {0.5f, 0.5f};
    r.PlaceWide({0.5f, 1.0f}, {at.wideX + x, at.wideY + dy}, {w, wideH});
    t->fontSize = size;
  };
  int unlocked = 0;
  for (std::size_t i = 0; i < rowName_.size(); ++i) {
    const bool used = i < entries.size();
    const GameServiceEntry* e = used ? &entries[i] : nullptr;
    const bool detail = used && tall && !e->detail.empty();
    rowName_[i]->gameObject().SetActive(used);
    rowValue_[i]->gameObject().SetActive(used);
    rowDetail_[i]->gameObject().SetActive(detail);
    // e is null from here on for a spare row, so the loop must move on before reading it.
    if (!used) continue;
    const std::size_t column = i / perColumn, row = i % perColumn;
    // The centre of the row, counted down from the list's top: at 140 high, row 0 is at -250 and
    // row 2 at -530. In two columns wideX is 465 to either side, the middle of each half.
    const Spot at{kTop - rowHeight * (static_cast<float>(i) + 0.5f),
                  columns == 1 ? 0.0f : (column == 0 ? -1.0f : 1.0f) * kWideListWidth * 0.25f,
                  kTop - wideRowHeight * (static_cast<float>(row) + 0.5f)};
    const int size = tall ? 48 : 34;
    // With a detail line the name moves up by 20 and the detail goes 28 below the row's centre;
    // otherwise the name stays centred.
    place(rowName_[i], at, -130, detail ? 20 : 0, 640, rowHeight / 2, wideRowHeight / 2, size);
    place(rowValue_[i], at, 330, 0, 240, rowHeight / 2, wideRowHeight / 2, size);
    if (detail) {
      place(rowDetail_[i], at, -130, -28, 640, rowHeight / 3, wideRowHeight / 3, 32);
      rowDetail_[i]->text(e->detail);
    }
    // An entry without a title is shown by its id, so no row in use is left without a name to
    // read.
    rowName_[i]->text(e->title.empty() ? e->id : e->title);
    if (achievements) {
      const bool on = service.isUnlocked(e->id);
      unlocked += on ? 1 : 0;
      rowValue_[i]->text(on ? "Unlocked" : "Locked");
      rowValue_[i]->color(on ? kUnlocked : kMuted);
      rowName_[i]->color(on ? kInk : kMuted);
    } else {
      const auto best = service.bestScore(e->id);
      // A best score of zero or less counts as no score and shows a dash.
      rowValue_[i]->text(best > 0 ? Str(best) : std::string("-"));
      rowValue_[i]->color(best > 0 ? kAccent : kMuted);
    }
  }
  // Replaces the plain title set at the top, now that the loop has counted: 3 of 12 reads
  // "Achievements  3/12". An empty list keeps the plain title.
  if (achievements && !entries.empty())
    listTitle_->text(Str("Achievements  ", unlocked, "/", entries.size()));
  listEmpty_->text(entries.empty() ? "Nothing here yet" : "");
}

// Does nothing while the same screen stays up, which is what keeps a list from being refilled on
// every refresh.
void ServiceScreens::show(Shown what) {
  if (what == shown_) return;
  if (!root_) {
    // Nothing has been built yet, so there is nothing to hide.
    if (what == Shown::None) return;
    build();
  }
  shown_ = what;
  root_->SetActive(what != Shown::None);
  // The sheet and the list are never on together: each is switched by the same single value.
  sheet_->SetActive(what == Shown::Purchase);
  list_->SetActive(what == Shown::Achievements || what == Shown::Leaderboards);
  if (what == Shown::Achievements || what == Shown::Leaderboards) fillList(what == Shown::Achievements);
}

void ServiceScreens::inputPolled() {
  // First of all, so the back key below goes to the screen wanted now and not to one its service
  // has closed since the last frame.
  refresh();
  // The back key belongs to the screen on top while one shows.
  if (shown_ != Shown::None && runtime_.input().backDown()) {
    runtime_.input().takeBack();
    // The same path as a tap on the button, so both give the service the same answer.
    press(shown_ == Shown::Purchase ? "Cancel" : "Close");
  }
}

// Tells whether the banner object is up, not what the ad network says; false until it is built.
bool ServiceScreens::bannerShown() const { return banner_ && banner_->activeSelf(); }

// A house banner of the standard size's proportions, along the bottom edge.
void ServiceScreens::buildBanner() {
  Scene& scene = runtime_.persistentScene();
  GameObject& root = scene.CreateObject("AdBanner");
  root.AddComponent<RectTransform>().Fill();
  root.AddComponent<Canvas>().sortingOrder = 8500;
  GameObject& strip = scene.CreateObject("AdBannerStrip", &root);
  auto& r = strip.AddComponent<RectTransform>();
  // Stretched from the left edge to the right and standing on the bottom one. The size adds
  // nothing to the width and makes the strip 100 high.
  r.anchorMin = {0.0f, 0.0f};
  r.anchorMax = {1.0f, 0.0f};
  r.pivot = {0.5f, 0.0f};
  r.sizeDelta = {0.0f, 100.0f};
  strip.AddComponent<Image>().color(Color::Rgb(250, 250, 252)); // takes taps on its strip only
  Box(scene, "AdBannerBadge", strip, {0.0f, 0.5f}, {60, 0}, {76, 46}, Color::Rgb(250, 196, 40), 10);
  Label(scene, "AdBannerBadgeText", strip, {0.0f, 0.5f}, {60, 0}, {76, 46}, "AD", 30, kInk,
        TextAnchor::MiddleCenter, true);
  Label(scene, "AdBannerText", strip, {0.5f, 0.5f}, {-40, 0}, {700, 80}, "TRILANE  -  three lanes, one cube",
        34, kInk, TextAnchor::MiddleLeft, true);
  Box(scene, "AdBannerAction", strip, {1.0f, 0.5f}, {-110, 0}, {180, 64}, kAccent, 32);
  Label(scene, "AdBannerActionText", strip, {1.0f, 0.5f}, {-110, 0}, {180, 64}, "PLAY", 34,
        Color::Rgb(255, 255, 255), TextAnchor::MiddleCenter, true);
  banner_ = root;
}

void ServiceScreens::refresh() {
  Services& services = runtime_.services();
  // Built once, on the first refresh that finds the network's banner on; later refreshes leave it
  // as it is.
  if (services.advertising && services.advertising->bannerShown() && !banner_) buildBanner();
  // Null for a store of another kind, and then no confirm sheet is shown.
  auto* store = dynamic_cast<LocalPurchaseService*>(services.purchases.get());
  const StoreProduct* confirming = store ? store->awaitingConfirmation() : nullptr;
  Shown want = Shown::None;
  // A purchase comes before the lists. Once it is answered, a list the service still asks for
  // comes back, filled afresh.
  if (confirming) {
    want = Shown::Purchase;
  } else if (services.gameService) {
    switch (services.gameService->shownScreen()) {
    case GameServiceScreen::Achievements: want = Shown::Achievements; break;
    case GameServiceScreen::Leaderboards: want = Shown::Leaderboards; break;
    case GameServiceScreen::None: break;
    }
  }
  show(want);
  // After show, because the first call builds these labels. Written on every refresh, since a
  // second purchase may follow while the sheet stays up and show then does nothing.
  if (confirming && sheetProduct_) {
    sheetProduct_->text(confirming->title.empty() ? confirming->name : confirming->title);
    sheetPrice_->text(confirming->price);
  }
}

// An answer counts only if it belongs to the screen that is up: "Close" is ignored on the confirm
// sheet, "Confirm" on a list, and everything when no screen shows.
void ServiceScreens::press(const std::string& name) {
  Services& services = runtime_.services();
  if (shown_ == Shown::Purchase) {
    auto* store = dynamic_cast<LocalPurchaseService*>(services.purchases.get());
    if (!store) return;
    if (name == "Confirm")
      store->Confirm();
    else if (name == "Cancel")
      store->Cancel();
    else
      return;
  } else if (shown_ == Shown::Achievements || shown_ == Shown::Leaderboards) {
    if (name != "Close") return;
    services.gameService->closeScreen();
  } else {
    return;
  }
  // Hidden at once, so a second tap in this frame finds nothing to press.
  refresh();
}

} // namespace tl
