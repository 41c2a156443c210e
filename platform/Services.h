#pragma once
// The outside services the game reaches, each behind its own narrow interface. The app
// picks real or local implementations; tests script the local ones.
#include <memory>

#include "platform/GameService.h"

namespace tl {

struct Services {
  std::unique_ptr<GameService> gameService;
};

// The running runtime's services, as the game calls them.
GameService& Social();

} // namespace tl
