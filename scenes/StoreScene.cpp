// The menu's store, built into the "MainMenu" scene:
//
//   1. the Store button on the main face, and the "+" on the diamond total
//   2. the store panel: the two packs with their prices, Back
//   3. the purchase popups (thanks / failed), shown by the purchase glue for 1.5 s
//   4. "not enough diamonds" over the menu and over the stage selection's lock card
//
// The store panel carries the purchase glue, so the glue listens only while the store is
// open; an answer that comes while it is closed waits in the store until it opens again.
#include <string>

#include "platform/core/Scene.h"
#include "platform/ui/Ui.h"
#include "scenes/MenuScene.h"
#include "scenes/UiKit.h"
#include "screens/BuyStagePopup.h"
#include "screens/CubeAction.h"
#include "screens/InsufficientCoinsPopup.h"
#include "screens/MainMenu.h"
#include "screens/PlayerSelection.h"
#include "screens/StoreInsufficientCoinsPopup.h"
#include "screens/StorePanel.h"
#include "screens/TotalCoins.h"
#include "services/AdvertisingManager.h"
#include "services/BannerOnStart.h"
#include "services/GameServicesManager.h"
#include "services/InAppHandler.h"
#include "services/MenuHeartRewardAd.h"
#include "services/ServiceSettings.h"
#include "services/ServicesStarter.h"

using namespace tl;

namespace scenes {
namespace {

using namespace palette;

// A button that only shows a group: scene data, no code of its own.
Button& OpenerBtn(UiKit& ui, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size,
                  Color color, const std::string& caption, int fontSize, GameObject& opens) {
  GameObject& holder = ui.Rect(name + "Action", parent, anchor, pos, size);
  auto& action = holder.AddComponent<CubeAction>();
  action.SelectionState = CubeActionSource::ScriptCall;
  action.selectedTask = CubeActionTask::Activate;
  // The target is set here and kept: a switched-off group cannot be found by name.
  action.findMethod = CubeActionTarget::byTriggered;
  action.Target = opens;
  return ui.PillBtn(name, parent, anchor, pos, size, color, caption, fontSize, action, "ProcessAction", name);
}

// One pack: its mark, what it gives and a price button that sends `sends`.
void PackRow(UiKit& ui, GameObject& card, const std::string& name, float y, const char* mark, Color markColor,
             const std::string& amount, const std::string& what, const std::string& price, StorePanel& panel,
             const std::string& sends) {
  Image& row = ui.Box(name, card, {0.5f, 0.5f}, {0, y}, {820, 300}, kRow, 48);
  GameObject& r = row.gameObject();
  ui.Box(name + "Badge", r, {0.0f, 0.5f}, {150, 0}, {210, 210}, kHole, 105);
  ui.Label(name + "Mark", r, {0.0f, 0.5f}, {150, 4}, {210, 210}, mark, 150, markColor,
           TextAnchor::MiddleCenter, true);
  ui.Label(name + "Amount", r, {0.0f, 0.5f}, {440, 40}, {300, 100}, amount, 88, kWhite,
           TextAnchor::MiddleLeft, true);
  ui.Label(name + "What", r, {0.0f, 0.5f}, {440, -45}, {300, 70}, what, 48, kSoft, TextAnchor::MiddleLeft);
  ui.Btn(name + "Btn", r, {1.0f, 0.5f}, {-140, 0}, {220, 130}, kGreen, price, 52, panel, "OnButtonClicked",
         sends);
}

// A small card over a shade with a title, a line and one button.
GameObject& Popup(UiKit& ui, GameObject& parent, const std::string& name, const std::string& title,
                  const std::string& line, Color titleColor) {
  GameObject& popup = ui.Group(name, parent, false);
  ui.Shade(popup);
  GameObject& card = ui.Card(name + "Card", popup, {0, 0}, {860, 520}, "");
  Text& heading = ui.Label(name + "Title", card, {0.5f, 1.0f}, {0, -120}, {780, 110}, title, 76, titleColor,
                           TextAnchor::MiddleCenter, true);
  // One line always: a long title ("Not enough diamonds") broke onto the line below.
  heading.horizontalOverflow = HorizontalWrapMode::Overflow;
  heading.resizeTextForBestFit = true;
  heading.resizeTextMinSize = 48;
  heading.resizeTextMaxSize = 76;
  ui.Label(name + "Line", card, {0.5f, 0.5f}, {0, -20}, {760, 140}, line, 48, kSoft);
  return popup;
}

} // namespace

void BuildServices(Scene& scene, UiKit& ui, MenuSceneParts& parts, GameObject& popupCanvas) {
  // The advertising front end, kept across loads; a second one (the menu again) goes.
  GameObject& ads = scene.CreateObject("AdvertisingManager");
  ads.setTag("Orvanta");
  ads.AddComponent<AdvertisingManager>();
  GameObject& services = scene.CreateObject("GameServices");
  services.AddComponent<GameServicesManager>();
  services.AddComponent<ServicesStarter>();
  services.AddComponent<BannerOnStart>();

  // The stage selection's heart ad: its object waits, switched off, for "WatchADForHeart".
  GameObject& notice = ui.Group("HeartAdNetworkError", popupCanvas, false);
  Image& toast = ui.Box("HeartAdNetworkErrorToast", notice, {0.5f, 0.5f}, {0, -560}, {860, 150}, kCard, 60);
  ui.Label("HeartAdNetworkErrorText", toast.gameObject(), {0.5f, 0.5f}, {0, 0}, {800, 120},
           "No video right now. Check your connection.", 44, kWhite);
  for (const auto& o : scene.objects())
    if (o->name() == "rewordADForHeartParent") {
      auto& heartAd = o->AddComponent<MenuHeartRewardAd>();
      heartAd.networkError = notice;
      if (parts.mainMenu->playerSelectionScript)
        heartAd.playerselectionScript = parts.mainMenu->playerSelectionScript;
      heartAd.noHeartParentObj = parts.mainMenu->noHeartParent;
      break;
    }
}

void BuildStore(Scene& scene, UiKit& ui, MenuSceneParts& parts, GameObject& popupCanvas) {
  MainMenu& menu = *parts.mainMenu;
  GameObject& canvas = *parts.canvas;
  const ServiceSettings& services = ServiceSettings::Current();
  const StorePack* diamonds = services.pack(kDiamondPack);
  const StorePack* hearts = services.pack(kHeartPack);

  // 2. The store panel.
  GameObject& store = ui.Group("StoreMunuParent", canvas, false);
  ui.Shade(store);
  auto& panel = store.AddComponent<StorePanel>();
  auto& handler = store.AddComponent<InAppHandler>();
  panel.inAppHandlerScript = handler;
  panel.mainMenuScript = menu;
  handler.totalCoinsScript = parts.totalCoins;
  if (menu.playerSelectionScript) handler.playerSelectionScript = menu.playerSelectionScript;
  GameObject& card = ui.Card("StoreCard", store, {0, 0}, {940, 1260}, "STORE");
  ui.Label("StoreTagline", card, {0.5f, 1.0f}, {0, -190}, {820, 70}, "Top up and keep rolling", 46, kSoft);
  PackRow(ui, card, "DiamondPack", 200, marks::kDiamond, kDiamondBlue, "5000", "diamonds",
          diamonds ? diamonds->price : std::string(), panel, "Buy1");
  PackRow(ui, card, "HeartPack", -140, marks::kHeart, kRed, "200", "hearts",
          hearts ? hearts->price : std::string(), panel, "Buy2");
  // Back as on every other panel of the menu.
  ui.Btn("StoreBackBtn", card, {0.5f, 0.0f}, {0, 130}, {420, 130}, kGold, "Back", 58, panel,
         "OnButtonClicked", "Back", kInk);
  menu.StoreMunuParent = store;

  // 3. The purchase popups, over the store.
  GameObject& thanks =
      Popup(ui, popupCanvas, "PurchaseSuccessPopup", "Thank you!", "Your pack is in. Enjoy the ride.", kGold);
  GameObject& failed = Popup(ui, popupCanvas, "PurchaseErrorPopup", "Purchase failed",
                             "Nothing was charged. Try again later.", kRed);
  handler.successPopUpParent = thanks;
  handler.errorPopUpParent = failed;

  // 4. Not enough diamonds, over the menu: its Ok opens the store.
  GameObject& short1 = Popup(ui, popupCanvas, "UnsufficentMenu", "Need diamonds?",
                             "Diamonds open locked stages. Get more in the store.", kGold);
  auto& storePopup = short1.AddComponent<StoreInsufficientCoinsPopup>();
  storePopup.InAppMenuParent = store;
  storePopup.UnsufficentMenu = short1;
  storePopup.cubeObjAnim = menu.cubeObjAnim;
  ui.Btn("UnsufficentMenuOk", short1, {0.5f, 0.5f}, {0, -180}, {360, 130}, kGold, "Ok", 60, storePopup,
         "OnButtonClick", "Ok", kInk);

  // ... and over the stage selection's lock card, where the buy-stage popup marks the
  // screen so the back key waits for the player's "ok".
  GameObject& short2 = Popup(ui, popupCanvas, "UnsufficentCoinsForPlayerselectionMenu", "Not enough diamonds",
                             "This stage needs more diamonds. The store has them.", kGold);
  auto& selectionPopup = short2.AddComponent<InsufficientCoinsPopup>();
  short2.AddComponent<BuyStagePopup>();
  selectionPopup.UnsufficentCoinsForPlayerselectionMenu = short2;
  selectionPopup.InAppMenuParent = store;
  ui.Btn("UnsufficentCoinsOk", short2, {0.5f, 0.5f}, {0, -180}, {360, 130}, kGold, "ok", 60, selectionPopup,
         "OnButtonClick", "ok", kInk);

  // 1. Ways in: the Store button on the face, a "+" on the diamond total, and "More
  // diamonds" on the lock card.
  if (menu.MainMenuParent)
    ui.PillBtn("StoreBtn", *menu.MainMenuParent, {0.5f, 0.0f}, {-370, 170}, {230, 110}, kGreen, "Store", 48,
               menu, "OnButtunClick", "Store");
  if (parts.totalCoins)
    OpenerBtn(ui, "MoreDiamonds", parts.totalCoins->gameObject(), {0.0f, 0.5f}, {-50, 0}, {100, 100}, kGreen,
              "+", 64, short1);
  // The lock card's offer for diamonds, shown while a stage is bought with them.
  for (const auto& o : scene.objects())
    if (o->name() == "DiaOffer") {
      OpenerBtn(ui, "GetDiamonds", *o, {0.5f, 0.0f}, {0, 390}, {420, 90}, kBlue, "Get diamonds", 44, short2);
      break;
    }
}

} // namespace scenes
