// The diamond label and the upgrade indicators of the menu.
#include <vector>

#include "platform/ui/Ui.h"
#include "screens/TotalCoins.h"
#include "screens/UpgradeIndicators.h"
#include "tests/screens/MenuFixture.h"

namespace {

// The total is stored before the menu opens, so the label has to pick it up from the settings by
// itself, with no call from the test.
TEST_F(MenuTest, DiamondLabelShowsTheStoredTotalWheneverItIsEnabled) {
  runtime->settings().SetInt("totalDiamonds", 1234);
  openMenu();
  auto* coins = runtime->FindObjectOfType<TotalCoins>();
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->TotalCoinstext->text(), "1234");
  // The stored total, not a working copy that may lag behind it.
  runtime->settings().SetInt("totalDiamonds", -5);
  // The label is checked only after this call. A negative total is printed as it stands, with no
  // clamp to zero.
  coins->UpdateCoins();
  EXPECT_EQ(coins->TotalCoinstext->text(), "-5");
}

TEST_F(MenuTest, TheCoinCounterIsKeptApartFromTheDiamondLabel) {
  runtime->settings().SetInt("totalDiamonds", 10);
  openMenu();
  auto* coins = runtime->FindObjectOfType<TotalCoins>();
  ASSERT_NE(coins, nullptr);
  coins->AddCoins(30);
  coins->InGameAddCoins(5);
  coins->SubtractCoins(15);
  // 0 + 30 + 5 - 15 = 20, kept under "TotalCoins". The -1 defaults below make a missing key fail
  // the check.
  EXPECT_EQ(coins->getCoinCount(), 20);
  EXPECT_EQ(runtime->settings().GetInt("TotalCoins", -1), 20);
  EXPECT_EQ(coins->TotalCoinstext->text(), "10");
  EXPECT_EQ(runtime->settings().GetInt("totalDiamonds", -1), 10);
}

class IndicatorTest : public testing_support::RuntimeTest {
protected:
  // Every object starts inactive, so one found lit later was lit by the component.
  std::vector<tl::Handle<tl::GameObject>> row(const char* name, int n) {
    std::vector<tl::Handle<tl::GameObject>> out;
    for (int i = 0; i < n; ++i) {
      tl::GameObject& o = scene().CreateObject(name);
      o.SetActive(false);
      out.emplace_back(o);
    }
    return out;
  }
  static int lit(const std::vector<tl::Handle<tl::GameObject>>& r) {
    int n = 0;
    for (const auto& o : r)
      n += o->activeSelf() ? 1 : 0;
    return n;
  }
};

TEST_F(IndicatorTest, TheFirstIndicatorsOfEachStoredLevelLightUpToAll) {
  runtime->settings().SetInt("MagnetPower", 2);
  runtime->settings().SetInt("Multiplier", 9);
  runtime->settings().SetInt("Jump", -3);
  emptyScene();
  auto& ind = scene().CreateObject("Upgrades").AddComponent<UpgradeIndicators>();
  // The rows are filled before the first frame; indicators lit any earlier would find them empty.
  ind.MagnetIndicators = row("Magnet", 4);
  ind.multiplierIndicators = row("Multiplier", 4);
  ind.flyIndicators = row("Fly", 3);
  ind.jumpIndicators = row("Jump", 4);
  frames(1);
  EXPECT_EQ(lit(ind.MagnetIndicators), 2);
  EXPECT_TRUE(ind.MagnetIndicators[0]->activeSelf());
  EXPECT_TRUE(ind.MagnetIndicators[1]->activeSelf());
  // A level of 9 lights just the 4 there are. Fly has no stored level and Jump holds -3, and both
  // light none.
  EXPECT_EQ(lit(ind.multiplierIndicators), 4);
  EXPECT_EQ(lit(ind.flyIndicators), 0);
  EXPECT_EQ(lit(ind.jumpIndicators), 0);
}

} // namespace
