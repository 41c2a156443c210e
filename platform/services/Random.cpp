/*
 * Draws integers and floats from one shared 64-bit Mersenne Twister, so each draw moves the
 * sequence on for all later callers, until Seed restarts it.
 */
#include "platform/services/Random.h"

#include "platform/core/StaticReset.h"

namespace tl {

std::mt19937_64& Random::Engine() {
  // Built on first use; without a call to Seed the run starts from seed 1.
  static std::mt19937_64 engine{1};
  return engine;
}

void Random::Seed(std::uint64_t seed) { Engine().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened before subtracting: from -2147483648 to 2147483647 the span is 4294967295, which would
  // overflow an int.
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps the draw unbiased for any span.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t r = 0;
  do {
    r = Engine()();
  } while (r >= limit);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(r % span));
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 reaches both ends.
  const auto bits = static_cast<std::uint32_t>(Engine()() >> 40);
  return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

} // namespace tl
