/*
 * Enabling the component or calling UpdateCoins writes the stored diamond total into the label.
 * The coin calls read and write a separate stored counter, with no copy held here.
 */
#include "screens/TotalCoins.h"

#include "data/StoredKeys.h"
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
  if (TotalCoinstext) TotalCoinstext->text(std::to_string(stored::totalDiamonds.get()));
}

void TotalCoins::AddCoins(int AddingCoins) {
  stored::TotalCoins.set(getCoinCount() + AddingCoins);
  UpdateCoins();
}

// Unlike AddCoins, this changes the counter without refreshing the label.
void TotalCoins::InGameAddCoins(int AddingCoins) { stored::TotalCoins.set(getCoinCount() + AddingCoins); }

void TotalCoins::SubtractCoins(int SubtractingCoins) {
  stored::TotalCoins.set(getCoinCount() - SubtractingCoins);
  UpdateCoins();
}

int TotalCoins::getCoinCount() const { return stored::TotalCoins.get(); }
