#pragma once
// Test support: a 32-bit FNV-1a fingerprint, to pin large tables in a test without copying
// them: any changed, added, dropped or reordered entry changes it.
#include <cstdint>
#include <string_view>

namespace testing_support {

class Fingerprint {
public:
  void add(std::string_view bytes) {
    for (const char c : bytes) {
      hash_ ^= static_cast<std::uint8_t>(c);
      hash_ *= 16777619u;
    }
  }
  void add(int value) {
    for (unsigned shift = 0; shift < 32; shift += 8) {
      const auto byte = static_cast<char>((static_cast<unsigned>(value) >> shift) & 0xffu);
      add(std::string_view(&byte, 1));
    }
  }
  std::uint32_t value() const { return hash_; }

private:
  std::uint32_t hash_ = 2166136261u;
};

} // namespace testing_support
