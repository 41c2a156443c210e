// The local services' own screens over the game: the purchase confirm sheet and the game
// service's achievements and leaderboards, clicked and closed as a player does.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Script.h"
#include "platform/core/Input.h"
#include "platform/core/Object.h"
#include "platform/services/GameService.h"
#include "platform/services/Purchases.h"
#include "platform/services/Services.h"
#include "platform/ui/ServiceScreens.h"
#include "platform/ui/Ui.h"
#include "support/Harness.h"

namespace {

// Counts the back key presses the game sees.
class BackKeyProbe final : public tl::Component {
public:
  void Update() override {
    if (tl::Input::GetBackKeyDown()) ++presses;
  }
  int presses = 0;
};

// Opens service screens over an empty scene and works them with script lines. Purchase answers
// collect in a list, and a probe in the scene counts the back presses that get through to the
// game.
class ServiceScreensTest : public testing_support::RuntimeTest {
protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    emptyScene();
    screens = &runtime->Module<tl::ServiceScreens>();
    probe = &tl::CreateObject("Probe").AddComponent<BackKeyProbe>();
    store().Register({"ad_purchase_dia01", "ad_purchase_dia01", "5000 Diamonds", "$0.99"});
    store().Subscribe([this](const tl::PurchaseAnswer& a) { answers.push_back(a); });
  }
  tl::LocalPurchaseService& store() {
    // A cast to a reference throws if the runtime holds another kind of service, so a wrong setup
    // fails at once.
    return dynamic_cast<tl::LocalPurchaseService&>(*runtime->services().purchases);
  }
  tl::LocalGameService& social() {
    return dynamic_cast<tl::LocalGameService&>(*runtime->services().gameService);
  }
  // False as well when no locator is installed.
  bool visible(const std::string& control) {
    return runtime->controlLocator && runtime->controlLocator(control);
  }
  // Runs one script line at time 0, then two frames so that the game can react. The result tells
  // only whether the named control was found, not what the click did.
  bool play(const std::string& line) {
    app::ScriptPlayer player(app::ParseScript("0 " + line + "\n").events);
    const bool found = player.feed(*runtime, 0) != app::ScriptPlayer::Status::MissingControl;
    frames(2);
    return found;
  }
  // Gives the text of the last object with this name that has a Text component, or an empty string
  // if there is none.
  std::string text(const std::string& object) {
    std::string out;
    runtime->ForEachObject([&](tl::GameObject& o) {
      if (o.name() == object)
        if (auto* t = o.GetComponent<tl::Text>()) out = t->text();
    });
    return out;
  }

  tl::ServiceScreens* screens = nullptr;
  BackKeyProbe* probe = nullptr;
  std::vector<tl::PurchaseAnswer> answers;
};

TEST_F(ServiceScreensTest, TheConfirmSheetShowsTheProductAndItsButtonsAnswer) {
  EXPECT_FALSE(visible("Confirm"));
  store().Purchase("ad_purchase_dia01");
  frames(1);
  EXPECT_EQ(screens->shown(), tl::ServiceScreens::Shown::Purchase);
  EXPECT_EQ(text("PurchaseProduct"), "5000 Diamonds");
  EXPECT_EQ(text("PurchasePrice"), "$0.99");
  ASSERT_TRUE(play("click Confirm"));
  EXPECT_EQ(screens->shown(), tl::ServiceScreens::Shown::None);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(answers[0].completed);

  // The same product can be bought again. Cancel also sends an answer, one that is not completed,
  // so the list grows to two.
  store().Purchase("ad_purchase_dia01");
  frames(1);
  ASSERT_TRUE(play("click Cancel"));
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_FALSE(answers[1].completed);
  EXPECT_FALSE(visible("Cancel"));
}

TEST_F(ServiceScreensTest, TheBackKeyAnswersTheScreenOnTopAndTheGameDoesNotSeeIt) {
  store().Purchase("ad_purchase_dia01");
  frames(1);
  play("back");
  // The sheet uses up the key press, so the probe in the scene below sees nothing.
  EXPECT_EQ(probe->presses, 0);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_FALSE(answers[0].completed) << "back is Cancel";

  social().showLeaderboardUI();
  frames(1);
  EXPECT_TRUE(visible("Close"));
  play("back");
  EXPECT_EQ(social().shownScreen(), tl::GameServiceScreen::None);
  EXPECT_EQ(probe->presses, 0);
  // No screen is open any more, so this press reaches the probe.
  play("back");
  EXPECT_EQ(probe->presses, 1) << "with nothing over it the game has its key again";
}

TEST_F(ServiceScreensTest, AchievementsListLockedAndUnlockedByNameAndLeaderboardsTheirBest) {
  // Rows follow the order given here, so row 0 is Novice_Challenger and row 1 is StageClear01.
  social().describe({{"Novice_Challenger", "Novice Challenger"}, {"StageClear01", "Stage 01 Perfect"}},
                    {{"Diamond_Collector", "Diamond Collector"}, {"Perpect_Play", "Perfect Play"}});
  social().unlockAchievement("StageClear01");
  social().reportScore("Diamond_Collector", 1230);
  social().showAchievementsUI();
  frames(1);
  // One of the two described achievements is unlocked, hence 1/2.
  EXPECT_EQ(text("ServiceListTitle"), "Achievements  1/2");
  EXPECT_EQ(text("ServiceRowName0"), "Novice Challenger");
  EXPECT_EQ(text("ServiceRowValue0"), "Locked");
  EXPECT_EQ(text("ServiceRowValue1"), "Unlocked");
  ASSERT_TRUE(play("click Close"));
  EXPECT_FALSE(visible("Close"));

  social().showLeaderboardUI();
  frames(1);
  EXPECT_EQ(text("ServiceListTitle"), "Leaderboards");
  EXPECT_EQ(text("ServiceRowValue0"), "1230");
  // Perpect_Play has no reported score, which shows as a dash rather than 0.
  EXPECT_EQ(text("ServiceRowValue1"), "-");
}

TEST_F(ServiceScreensTest, TheScreensStayAcrossSceneLoads) {
  social().showAchievementsUI();
  frames(1);
  // Loads a different scene while the list is open. The click below then checks that its button
  // still works, not just that it can be found.
  emptyScene("Other", 1);
  frames(1);
  EXPECT_TRUE(visible("Close"));
  ASSERT_TRUE(play("click Close"));
}

} // namespace
