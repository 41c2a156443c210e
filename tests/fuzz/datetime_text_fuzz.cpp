// Any text as a stored date-time: nothing, or a time whose own text reads back as itself.
#include <climits>
#include <cstdint>
#include <string_view>

#include "platform/services/DateTime.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto t = tl::DateTime::Parse(text);
  if (!t) return 0;
  FUZZ_CHECK(t->seconds >= 0);
  const auto again = tl::DateTime::Parse(t->ToText());
  FUZZ_CHECK(again && *again == *t);
  const int there = tl::WholeSecondsBetween(tl::DateTime::MinValue(), *t);
  const int back = tl::WholeSecondsBetween(*t, tl::DateTime::MinValue());
  FUZZ_CHECK(there >= 0 && (back == -there || (there == INT_MAX && back == INT_MIN)));
  return 0;
}
