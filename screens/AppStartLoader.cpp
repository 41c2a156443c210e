/*
 * Settles the launch time, then opens the menu. Start waits 3 s when offline, otherwise it
 * requests the time; a successful answer is kept, stored as text and flagged through isAppStart.
 * Each of these outcomes ends in a delayed call to loadMenuLevel.
 */
#include "screens/AppStartLoader.h"

#include "data/StoredKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/StaticReset.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"

using namespace tl;

// Invoke finds loadMenuLevel by this registered name.
TL_OPS_BEGIN(AppStartLoader, Component)
TL_OP(loadMenuLevel)
TL_OP(GetAppStartTime)
TL_OPS_END()

TL_STATIC_RESET(AppStartLoader) { AppStartLoader::isAppStart = false; }

namespace {
void LogConnection(bool connected) { Log::Info(connected ? "Connection: True" : "Connection: False"); }
} // namespace

std::optional<std::string> AppStartLoader::whenAppStartTime() { return stored::whenAppStartTime.get(); }

void AppStartLoader::whenAppStartTime(const std::string& text) { stored::whenAppStartTime.set(text); }

void AppStartLoader::Start() {
  if (DeviceServices().reachability() == NetworkReachability::NotReachable)
    Invoke("loadMenuLevel", 3.0f);
  else
    GetAppStartTime();
  DeviceServices().keepScreenOn = true;
}

void AppStartLoader::GetAppStartTime() {
  // The answer may come after this component is gone; the handle then gives null and the answer is
  // dropped.
  const Handle<AppStartLoader> self(this);
  NetworkTimeSource().Request([self](const NetworkTimeResult& r) {
    if (AppStartLoader* loader = self.get()) loader->OnTimeReceivedWhenAppStart(r.success, r.error, r.utc);
  });
  // Only logs its result; the menu does not wait for it.
  NetworkTimeSource().ProbeConnection(LogConnection);
}

void AppStartLoader::OnTimeReceivedWhenAppStart(bool success, const std::string& /*error*/,
                                                const DateTime& time) {
  // A failure leaves the stored text and isAppStart untouched.
  if (!success) {
    Invoke("loadMenuLevel", 0.8f);
    return;
  }
  appStartTime = time;
  isAppStart = true;
  tmpAppStartTimeToString = time.ToText();
  whenAppStartTime(tmpAppStartTimeToString);
  Invoke("loadMenuLevel", 0.0f);
}

void AppStartLoader::loadMenuLevel() { SceneManager::LoadScene(1); }
