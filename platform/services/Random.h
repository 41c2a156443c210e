#pragma once
// The one seeded source of chance. Same seed, same run.
#include <cstdint>
#include <random>

namespace tl {

class Random {
public:
  // Half-open [minInclusive, maxExclusive); equal or reversed bounds give the lower one.
  static int Range(int minInclusive, int maxExclusive);
  // Closed [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // Closed [0, 1].
  static float Value();
  static void Seed(std::uint64_t seed);

private:
  static std::mt19937_64& Engine();
};

} // namespace tl
