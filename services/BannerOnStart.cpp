/*
 * Asks for the bottom banner once, when its component starts.
 */
#include "services/BannerOnStart.h"

#include "services/AdvertisingManager.h"

void BannerOnStart::Start() { AdvertisingManager::ShowBanner(); }
