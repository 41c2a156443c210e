/*
 * Draws, pays and reveals the stage-clear prize. The first enable of the panel does the draw and
 * the payment through MainData, then hands the reveal number to the animator; the tap later only
 * plays the opening for that number and pays nothing. The class-wide setIntAnimNum carries the
 * number to the tap. ShowEndMenuInStageClear ends the sequence and hides the box.
 */
#include "data/RandomBoxReward.h"

#include "data/MainData.h"
#include "platform/animation/Animation.h"
#include "platform/core/StaticReset.h"
#include "platform/services/Random.h"
#include "platform/ui/Ui.h"
#include "screens/IngameUIControl.h"

using namespace tl;

TL_OPS_BEGIN(RandomBoxReward, Component)
TL_OP(ShowRandomBox)
TL_OP(RandomBoxOnClick)
TL_OP(ShowEndMenuInStageClear)
TL_OPS_END()

TL_STATIC_RESET(RandomBoxReward) {
  RandomBoxReward::Static = nullptr;
  RandomBoxReward::setIntAnimNum = 0;
  RandomBoxReward::randomNumWhenClear = 0;
}

namespace {
using P = RandomBoxReward::Prize;
// The diamond amounts of reveal numbers 0 to 4.
constexpr std::array<const char*, 5> kDiamondTexts{"10", "20", "30", "40", "100"};
// Paid amounts, matched entry for entry with the texts above: the same number picks both, so 3
// pays 40 and shows "40".
constexpr std::array<int, 5> kDiamondAmounts{10, 20, 30, 40, 100};
} // namespace

// Chances out of 40: 10 diamonds 10, 20 diamonds 8, 30 diamonds 5, 40 and 100 diamonds 3
// each, 10 hearts 4, key 00 4, key 01 3.
const std::array<P, 40> RandomBoxReward::kOutcomes{
    P::Diamonds30,  P::Diamonds30,                                                              // 0-1
    P::Diamonds20,  P::Diamonds20,                                                              // 2-3
    P::Diamonds10,  P::Diamonds10,  P::Diamonds10, P::Diamonds10, P::Diamonds10, P::Diamonds10, // 4-9
    P::Diamonds10,  P::Diamonds10,  P::Diamonds10,                                              // 10-12
    P::Diamonds20,  P::Diamonds20,  P::Diamonds20, P::Diamonds20,                               // 13-16
    P::Key01,                                                                                   // 17
    P::Diamonds30,  P::Diamonds30,  P::Diamonds30,                                              // 18-20
    P::Diamonds20,                                                                              // 21
    P::Hearts10,                                                                                // 22
    P::Diamonds10,                                                                              // 23
    P::Diamonds40,  P::Diamonds40,                                                              // 24-25
    P::Hearts10,    P::Hearts10,    P::Hearts10,                                                // 26-28
    P::Diamonds20,                                                                              // 29
    P::Key00,       P::Key00,       P::Key00,                                                   // 30-32
    P::Key01,       P::Key01,                                                                   // 33-34
    P::Key00,                                                                                   // 35
    P::Diamonds100,                                                                             // 36
    P::Diamonds40,                                                                              // 37
    P::Diamonds100, P::Diamonds100,                                                             // 38-39
};

void RandomBoxReward::Awake() { Static = this; }

void RandomBoxReward::OnEnable() {
  // One draw per stage clear: a panel shown a second time must not pay a second prize.
  if (drawn_) return;
  // Set before paying, so an enable during the payment finds it too. Nothing here clears it, so
  // the next draw takes a new component.
  drawn_ = true;
  randomNumWhenClear = Random::Range(0, static_cast<int>(kOutcomes.size()));
  // Payment comes before the reveal because it can set the reveal number; in the other order
  // ShowRandomBox would pass on the one left by an earlier box.
  pay(randomNumWhenClear);
  ShowRandomBox();
}

void RandomBoxReward::pay(int draw) {
  MainData& data = MainData::Instance();
  const Prize prize = kOutcomes[static_cast<std::size_t>(draw)];
  switch (prize) {
  case Prize::Diamonds10:
  case Prize::Diamonds20:
  case Prize::Diamonds30:
  case Prize::Diamonds40:
  case Prize::Diamonds100: {
    // Relies on the five diamond prizes being consecutive in the enum, smallest first. Draw 24 is
    // Diamonds40, so number is 3, which pays 40.
    const int number = static_cast<int>(prize) - static_cast<int>(Prize::Diamonds10);
    // PlusRandomTotalDiamonds takes no argument, so the amount has to be in place before the call.
    MainData::tmpPlusRandomDiamonds = kDiamondAmounts[static_cast<std::size_t>(number)];
    data.PlusRandomTotalDiamonds();
    setIntAnimNum = number;
    break;
  }
  case Prize::Hearts10:
    data.AddRandomPlayCountHeart();
    // 8 is the number RandomBoxOnClick answers with "OpenBoxHeart"; 0 to 4 are taken by the
    // diamonds.
    setIntAnimNum = 8;
    break;
  case Prize::Key00: data.SetKey00(); break;
  case Prize::Key01: data.SetKey01(); break;
  }
}

void RandomBoxReward::ShowRandomBox() {
  // Kept per box, as the class-wide number may change with a later payment.
  reveal = setIntAnimNum;
  if (RandomBoxAnim) RandomBoxAnim->SetInteger("GetRandomSetNum", setIntAnimNum);
}

void RandomBoxReward::RandomBoxOnClick() {
  const int n = setIntAnimNum;
  // Diamond prizes share one opening and differ only in the label, which is filled before the
  // trigger starts it; numbers 5 to 8 have an opening each.
  if (n >= 0 && n <= 4) {
    if (getRandomDiaNum) getRandomDiaNum->text(kDiamondTexts[static_cast<std::size_t>(n)]);
    if (RandomBoxAnim) RandomBoxAnim->SetTrigger("OpenBoxDia");
    return;
  }
  const char* trigger = nullptr;
  switch (n) {
  case 5: trigger = "OpenBoxKey00"; break;
  case 6: trigger = "OpenBoxKey01"; break;
  case 7: trigger = "OpenBoxKey02"; break;
  case 8: trigger = "OpenBoxHeart"; break;
  default: return;
  }
  if (RandomBoxAnim) RandomBoxAnim->SetTrigger(trigger);
}

void RandomBoxReward::ShowEndMenuInStageClear() {
  if (IngameUIControl* ui = ingameUiControlScript.get()) {
    ui->GameEnd();
    // Hidden after GameEnd, so it ends up inactive whatever that call does to it.
    if (ui->stageClearParent) ui->stageClearParent->SetActive(false);
  }
  // Runs even without the UI reference, so the box closes in either case.
  gameObject().SetActive(false);
}
