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

  // A request to the outside world is waiting for its answer. Headless frames then take
  // their 1/60 s of real time, so the answer lands at the game time a window would see.
  // Services that live in the process count game time and never make frames wait.
  bool outsideRequestPending() const { return networkTime && networkTime->waitsOnOutside(); }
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
