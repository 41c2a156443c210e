#pragma once
// Test support: readable names for the cases of parameterised tests ("switch off parent"
// becomes SwitchOffParent, 1.4 becomes 1_4), so a listing names each case by what it is.
#include <cctype>
#include <string>
#include <string_view>

namespace testing_support {

inline std::string CaseName(std::string_view text) {
  std::string out;
  bool upper = true;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u)) {
      out += upper ? static_cast<char>(std::toupper(u)) : c;
      upper = false;
    } else {
      if (c == '.' && !out.empty() && std::isdigit(static_cast<unsigned char>(out.back()))) out += '_';
      if (c == '-') out += "Minus";
      upper = true;
    }
  }
  return out.empty() ? std::string("None") : out;
}

// A number as a name part: 1.4 -> "1_4", -1 -> "Minus1".
inline std::string CaseName(double value) {
  std::string text = std::to_string(value);
  while (!text.empty() && text.back() == '0')
    text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return CaseName(std::string_view(text));
}

} // namespace testing_support
