#include "data/InGameTimeChecker.h"

#include "data/StoredKeys.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"

using namespace tl;

TL_OPS_BEGIN(InGameTimeChecker, Component)
TL_OP(GetFirstTimeWhenHeartZero)
TL_OPS_END()

namespace {
void LogConnection(bool connected) { Log::Info(connected ? "Connection: True" : "Connection: False"); }
} // namespace

std::optional<std::string> InGameTimeChecker::whenClickSelectBtnWithZeroHeart() {
  return stored::WhenClickSelectBtnWithZeroHeart.get();
}

void InGameTimeChecker::whenClickSelectBtnWithZeroHeart(const std::string& text) {
  stored::WhenClickSelectBtnWithZeroHeart.set(text);
}

void InGameTimeChecker::GetFirstTimeWhenHeartZero() {
  const Handle<InGameTimeChecker> self(this);
  NetworkTimeSource().Request([self](const NetworkTimeResult& r) {
    // The player may have left the play scene while the answer was on its way; the time
    // the hearts ran out is still the one the menu must count from.
    if (InGameTimeChecker* checker = self.get()) {
      checker->OnTimeReceivedIngameHeartZero(r.success, r.error, r.utc);
    } else if (r.success) {
      whenClickSelectBtnWithZeroHeart(r.utc.ToText());
    }
  });
  NetworkTimeSource().ProbeConnection(LogConnection);
}

void InGameTimeChecker::OnTimeReceivedIngameHeartZero(bool success, const std::string& /*error*/,
                                                      const DateTime& time) {
  if (!success) return;
  firstTime = time;
  tmpFirstTimeToString = time.ToText();
  whenClickSelectBtnWithZeroHeart(tmpFirstTimeToString);
}
