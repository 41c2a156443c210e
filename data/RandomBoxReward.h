#pragma once
// The stage-clear reward box. Shown once per stage clear, it draws one of 40 equally likely
// outcomes (diamonds, ten hearts or a key), pays the prize at once through the store, and
// tells the box's animator which reveal to play when the player taps it.
#include <array>

#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace tl {
class Animator;
class Text;
} // namespace tl

class IngameUIControl;

class RandomBoxReward : public tl::Component {
public:
  TL_OPS()

  enum class Prize { Diamonds10, Diamonds20, Diamonds30, Diamonds40, Diamonds100, Hearts10, Key00, Key01 };
  // What each draw 0 to 39 wins.
  static const std::array<Prize, 40> kOutcomes;

  // The box of the open play scene; none outside it.
  static inline tl::Handle<RandomBoxReward> Static;
  // Which reveal the box plays next, 0 to 8; kept from one box to the next.
  static inline int setIntAnimNum = 0;
  // The last draw, 0 to 39.
  static inline int randomNumWhenClear = 0;

  // Scene references.
  tl::Handle<tl::Text> getRandomDiaNum;
  tl::Handle<tl::Animator> RandomBoxAnim;
  tl::Handle<IngameUIControl> ingameUiControlScript;

  void Awake() override;
  // The draw and its payment; once per stage clear, however often the panel is shown.
  void OnEnable() override;

  // The box's animator learns the reveal number.
  void ShowRandomBox();
  // The reveal this box is set up for; -1 until a draw shows it.
  int reveal = -1;
  // The player's tap: the prize shows.
  void RandomBoxOnClick();
  // Closes the box into the result panel.
  void ShowEndMenuInStageClear();

private:
  void pay(int draw);
  bool drawn_ = false;
};
