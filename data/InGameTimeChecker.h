#pragma once
// The play scene's half of the heart timer: records, on network time, when a run ended
// with no hearts left, so the menu can count the refill from that moment.
#include <optional>
#include <string>

#include "platform/core/Object.h"
#include "platform/services/DateTime.h"

class InGameTimeChecker : public tl::Component {
public:
  TL_OPS()

  tl::DateTime firstTime;
  std::string tmpFirstTimeToString;

  // Called by the result panel when a run ends with no hearts; one request per call.
  void GetFirstTimeWhenHeartZero();
  void OnTimeReceivedIngameHeartZero(bool success, const std::string& error, const tl::DateTime& time);

private:
  static std::optional<std::string> whenClickSelectBtnWithZeroHeart();
  static void whenClickSelectBtnWithZeroHeart(const std::string& text);
};
