/*
 * Decides from the shared stage index, the stage table and the records in MainData whether the
 * overlay covers the card and which animator trigger it gets. RefreshLock runs on enabling and
 * after each move between stages; it calls lockScreenMgr for the overlay and then picks the key
 * picture. PurchaseStage checks the records again itself and does not rely on what is on show.
 */
#include "screens/LockStageScreen.h"

#include "data/MainData.h"
#include "platform/animation/Animation.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/Ui.h"
#include "screens/MainMenu.h"
#include "screens/PlayerSelection.h"
#include "screens/TotalCoins.h"

using namespace tl;

TL_OPS_BEGIN(LockStageScreen, Component)
TL_OP(RefreshLock)
TL_OP(lockScreenMgr)
TL_OP(PurchaseStage)
TL_OP(SetActiveFalseThisGameobject)
TL_OPS_END()

TL_STATIC_RESET(LockStageScreen) { LockStageScreen::currentStagePrice = 0; }

namespace {
constexpr int kModeDiamonds = 0;
constexpr int kModeKey = 1;
constexpr int kModeOpen = 3;

bool IsStage(int stage) { return StageTable::Find(stage) != nullptr; }
// Stages without a lock (the last two) have neither a price nor a key: open from the start.
bool HasNoLock(int stage) { return !StageTable::Row(stage).hasLock; }
int KeyOf(int stage) { return StageTable::Row(stage).key; }
bool IsKeyStage(int stage) { return KeyOf(stage) >= 0; }
// Whether the player holds the stage's key (the reward box hands out key 00 and key 01).
int KeyFor(int stage) { return KeyOf(stage) == 0 ? MainData::tmpKey00 : MainData::tmpKey01; }
} // namespace

std::array<int, kStageCount> LockStageScreen::StagePrices() {
  std::array<int, kStageCount> prices{};
  for (std::size_t s = 0; s < prices.size(); ++s)
    prices[s] = StageTable::Rows()[s].price;
  return prices;
}

bool LockStageScreen::CurrentStageIsLocked() {
  const int stage = PlayerSelection::PlayerIndex;
  // An index with no table row counts as not locked, and is ruled out before HasNoLock asks for
  // its row.
  if (!IsStage(stage) || HasNoLock(stage)) return false;
  // Either record opens a stage: PurchaseStage sets StageEnableCheck to 1 for diamonds and the
  // lock mode to 3 for a key.
  return MainData::StageEnableCheck() != 1 && MainData::WhenEnterLockScreen() != kModeOpen;
}

void LockStageScreen::OnEnable() { RefreshLock(); }

void LockStageScreen::trigger(const std::string& name) {
  if (Animator* anim = lockStageScreenAnim.get()) anim->SetTrigger(name);
}

void LockStageScreen::RefreshLock() {
  const int stage = PlayerSelection::PlayerIndex;
  if (!IsStage(stage)) return;
  lockScreenMgr();
  if (IsKeyStage(stage)) {
    // The last card's picture may still be up, so all go off first. The key is the index: key 1
    // leaves only keyImage[1] shown.
    for (const auto& image : keyImage)
      SetShown(image, false);
    SetShown(keyImage[static_cast<std::size_t>(KeyOf(stage))], true);
  }
}

void LockStageScreen::lockScreenMgr() {
  const int stage = PlayerSelection::PlayerIndex;
  if (!IsStage(stage)) return;
  // Set before the early return below, so the price follows the card even when its stage is
  // already open.
  currentStagePrice = stagePrice[static_cast<std::size_t>(stage)];
  if (MainData::StageEnableCheck() == 1 || HasNoLock(stage)) {
    SetShown(lockStageScreen, false);
    return;
  }
  SetShown(lockStageScreen, true);
  switch (MainData::WhenEnterLockScreen()) {
  case kModeDiamonds: {
    trigger(unlockByDiaTriggerString);
    if (Text* price = priceText.get()) price->text(std::to_string(currentStagePrice));
    MainData::Instance().LoadTotalDiamonds();
    // The exact price is enough: at a price of 50, 50 diamonds enable the button, while 49 disable
    // it and tint the price.
    const bool canPay = MainData::tmpTotalDiamonds >= currentStagePrice;
    if (Button* buy = goldPurchaseBtn.get()) buy->interactable(canPay);
    if (Text* price = priceText.get()) price->color(canPay ? Color{1, 1, 1, 1} : priceTextColor);
    break;
  }
  case kModeKey:
    if (!IsKeyStage(stage)) break;
    if (KeyFor(stage) == 0)
      trigger(unlockUnableByKeyTriggerString);
    else if (KeyFor(stage) == 1)
      trigger(unlockEnableByKey);
    break;
  case kModeOpen: SetShown(lockStageScreen, false); break;
  default: break;
  }
}

void LockStageScreen::PurchaseStage() {
  // Only the stage on the card, only while it is locked: a bought stage is never charged
  // again, and a price or a key left over from another card never applies.
  if (!CurrentStageIsLocked()) return;
  const int stage = PlayerSelection::PlayerIndex;
  if (IsKeyStage(stage)) {
    if (KeyFor(stage) != 1) return;
    MainData::WhenEnterLockScreen(kModeOpen);
    trigger("UnLockingByKey");
  } else {
    MainData& data = MainData::Instance();
    // The balance is loaded before the comparison, so the check and the subtraction use the same
    // number: 120 diamonds less a price of 100 saves 20.
    data.LoadTotalDiamonds();
    currentStagePrice = stagePrice[static_cast<std::size_t>(stage)];
    if (MainData::tmpTotalDiamonds < currentStagePrice) return;
    MainData::tmpTotalDiamonds -= currentStagePrice;
    data.SaveTotalDiamonds();
    MainData::StageEnableCheck(1);
    trigger("UnLockingByDia");
  }
  // Reached only after an unlock, as every refusal has returned. The overlay's group is not hidden
  // here; the next lockScreenMgr does that from the new record.
  if (TotalCoins* coins = totalCoinsScript.get()) coins->UpdateCoins();
}

void LockStageScreen::SetActiveFalseThisGameobject() { gameObject().SetActive(false); }
