#pragma once
// A whole command-line value as a number, for the test tools' options: "12" is 12, while
// "", "12x", " 12" and a value out of the type's range are refused.
#include <charconv>
#include <string_view>
#include <system_error>

namespace testing_support {

template <typename T> bool ParseNumber(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

} // namespace testing_support
