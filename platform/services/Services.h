#pragma once
// The outside services the game reaches, each behind its own narrow interface. The app
// picks real or local implementations; tests script the local ones.
#include <memory>

#include "platform/services/Advertising.h"
#include "platform/services/Device.h"
#include "platform/services/GameService.h"
#include "platform/services/NetworkTime.h"
#include "platform/services/Purchases.h"

namespace tl {

struct Services {
  std::unique_ptr<GameService> gameService;
  std::unique_ptr<NetworkTime> networkTime;
  std::unique_ptr<PurchaseService> purchases;
  std::unique_ptr<Advertising> advertising;
  Device device;
};

// The running runtime's services, as the game calls them.
GameService& Social();
// The running runtime's network time source and device.
NetworkTime& NetworkTimeSource();
Device& DeviceServices();
PurchaseService& Purchases();
// The running runtime's advertising service.
Advertising& Ads();

} // namespace tl
