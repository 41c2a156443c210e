#pragma once
// The start-up scene's loader: keeps the screen awake, takes the launch's UTC time from the
// network time source for the heart timer, then opens the menu.
#include <optional>
#include <string>

#include "platform/core/Object.h"
#include "platform/services/DateTime.h"

class AppStartLoader : public tl::Component {
public:
  TL_OPS()

  // Set once the launch's network time has arrived; the heart timer reads and clears it.
  static inline bool isAppStart = false;

  tl::DateTime appStartTime;
  std::string tmpAppStartTimeToString;

  // The stored "whenAppStartTime"; nullopt when absent.
  static std::optional<std::string> whenAppStartTime();
  static void whenAppStartTime(const std::string& text);

  void Start() override;
  void GetAppStartTime();
  void OnTimeReceivedWhenAppStart(bool success, const std::string& error, const tl::DateTime& time);
  // Loads build index 1; only ever run as the delayed call "loadMenuLevel".
  void loadMenuLevel();
};
