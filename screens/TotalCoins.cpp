#include "screens/TotalCoins.h"

#include <string>

#include "platform/services/Settings.h"
#include "platform/ui/Ui.h"

using namespace tl;

TL_OPS_BEGIN(TotalCoins, Component)
TL_OP(UpdateCoins)
TL_OP_INT(AddCoins)
TL_OP_INT(InGameAddCoins)
TL_OP_INT(SubtractCoins)
TL_OPS_END()

void TotalCoins::OnEnable() { UpdateCoins(); }

void TotalCoins::UpdateCoins() {
  if (TotalCoinstext) TotalCoinstext->text(std::to_string(PlayerPrefs::GetInt("totalDiamonds", 0)));
}

void TotalCoins::AddCoins(int AddingCoins) {
  PlayerPrefs::SetInt("TotalCoins", getCoinCount() + AddingCoins);
  UpdateCoins();
}

void TotalCoins::InGameAddCoins(int AddingCoins) {
  PlayerPrefs::SetInt("TotalCoins", getCoinCount() + AddingCoins);
}

void TotalCoins::SubtractCoins(int SubtractingCoins) {
  PlayerPrefs::SetInt("TotalCoins", getCoinCount() - SubtractingCoins);
  UpdateCoins();
}

int TotalCoins::getCoinCount() const { return PlayerPrefs::GetInt("TotalCoins", 0); }
