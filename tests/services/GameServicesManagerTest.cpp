// The game-service front end: it signs in by itself only in the scene named "MainMenu",
// after its delay, and hands the service the ids the service settings give.
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Object.h"
#include "platform/services/GameService.h"
#include "platform/services/Services.h"
#include "services/GameServicesManager.h"
#include "services/ServiceSettings.h"
#include "support/Harness.h"

namespace {

class GameServicesManagerTest : public testing_support::RuntimeTest {
protected:
  tl::LocalGameService& social() {
    return dynamic_cast<tl::LocalGameService&>(*runtime->services().gameService);
  }
  void startIn(const std::string& sceneName) {
    emptyScene(sceneName);
    frames(1);
    // Signing out before the manager exists means that a later signed-in state can only come from
    // the manager.
    social().signOut();
    tl::CreateObject("GameServices").AddComponent<GameServicesManager>();
  }
};

TEST_F(GameServicesManagerTest, SignsInByItselfOnlyInTheMenuAfterItsDelay) {
  startIn("MainMenu");
  frames(2);
  EXPECT_FALSE(social().isSignedIn()) << "not before the delay";
  // The wait is taken from the settings, with a tenth of a second to spare, so the test follows a
  // changed delay.
  seconds(ServiceSettings::Current().initializeDelay + 0.1);
  EXPECT_TRUE(social().isSignedIn());
  EXPECT_EQ(GameServicesManager::autoInitializations, 1);
}

TEST_F(GameServicesManagerTest, StaysSignedOutInAnyOtherScene) {
  startIn("gameplay");
  seconds(3);
  EXPECT_FALSE(social().isSignedIn());
  // The count shows that no attempt was made, which the signed-out state alone would not prove.
  // Exact counts here need the static counter to start each test at zero.
  EXPECT_EQ(GameServicesManager::autoInitializations, 0);
}

TEST_F(GameServicesManagerTest, TheServiceSettingsNameTheIdsTheServiceKeeps) {
  // Written before the runtime is remade, so that the new launch finds the file.
  testing_support::WriteText(dir.path() + "/services.json",
                             R"({"achievements": {"StageClear01": "ach_stage_01"}, "savedGame": "slot_a",
                                 "products": {"ad_purchase_dia01": {"price": "2,29 EUR"}}})");
  makeRuntime();
  startIn("MainMenu");
  seconds(1);
  // The caller passes the game's own name and the service stores the mapped one: StageClear01 goes
  // in and ach_stage_01 is unlocked.
  social().unlockAchievement("StageClear01");
  EXPECT_TRUE(social().isUnlocked("ach_stage_01"));
  EXPECT_EQ(ServiceSettings::Current().savedGame, "slot_a");
  // The file gives this pack a price and nothing else, so the price is replaced while the id keeps
  // its default.
  EXPECT_EQ(ServiceSettings::Current().pack(kDiamondPack)->price, "2,29 EUR");
  EXPECT_EQ(ServiceSettings::Current().pack(kDiamondPack)->id, "ad_purchase_dia01")
      << "what it does not name stays";
}

} // namespace
