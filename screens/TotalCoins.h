#pragma once
// The diamond-total label of the menu. It shows the stored total, never a working copy,
// so a purchase or a stage bought elsewhere shows as soon as the label is refreshed.
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace tl {
class Text;
}

class TotalCoins : public tl::Component {
public:
  TL_OPS()

  tl::Handle<tl::Text> TotalCoinstext;

  void OnEnable() override;

  // Label := the stored "totalDiamonds".
  void UpdateCoins();
  // The stored "TotalCoins" counter, which the label never shows; nothing calls these.
  void AddCoins(int AddingCoins);
  void InGameAddCoins(int AddingCoins);
  void SubtractCoins(int SubtractingCoins);
  int getCoinCount() const;
};
