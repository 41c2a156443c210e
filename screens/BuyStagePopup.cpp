/*
 * Writes the shared currentScreen on each enabling, so reopening marks it again.
 */
#include "screens/BuyStagePopup.h"

#include "screens/MenuScreenTracker.h"

void BuyStagePopup::OnEnable() { MenuScreenTracker::currentScreen = MenuScreen::BuyStage; }
