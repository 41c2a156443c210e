/*
 * Computes eased values from the elapsed time t, start b, total change c and duration d, running
 * from b at t = 0 to about b + c at t = d. Each curve is a plain function, and the methods table
 * lets ChangeFloat and ChangeVector choose one by EaseType. InOut curves join a starting and an
 * ending half, while OutIn curves share one template or its idea of two half-size runs. Nothing
 * clamps t, and d must not be zero because the curves divide by it.
 */
#include "screens/EasingEquations.h"

#include <cmath>

// The classic easing equations, in float throughout. The Expo family carries small
// corrections so that its ends meet the other curves' feel; see each function.
namespace {
constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
// Sets how far the Back curves swing past their ends: EaseInBack dips about 10% of c below b, near
// t = 0.42 d.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = 2.5949095f; // kBack * 1.525

// The two halves of an OutIn curve: Out to the midpoint, then In from it.
template <EasingFunction Out, EasingFunction In> float OutIn(float t, float b, float c, float d) {
  // Each half plays a whole curve at double speed over half the change. With b = 0, c = 10 and d =
  // 100, t = 30 becomes Out(60, 0, 5, 100) and t = 75 becomes In(50, 5, 5, 100).
  if (t < d / 2) return Out(t * 2, b, c / 2, d);
  return In(t * 2 - d, b + c / 2, c / 2, d);
}
} // namespace

float EasingEquations::EaseNone(float t, float b, float c, float d) { return c * t / d + b; }

float EasingEquations::EaseInQuad(float t, float b, float c, float d) {
  t /= d;
  return c * t * t + b;
}
float EasingEquations::EaseOutQuad(float t, float b, float c, float d) {
  t /= d;
  // At half time this gives -c * 0.5 * -1.5 = 0.75c, so most of the change comes early.
  return -c * t * (t - 2) + b;
}
float EasingEquations::EaseInOutQuad(float t, float b, float c, float d) {
  // Time now runs from 0 to 2, with 1 as the midpoint. Both branches give b + c / 2 there, so the
  // halves join without a jump.
  t /= d / 2;
  if (t < 1) return c / 2 * t * t + b;
  t -= 1;
  return -c / 2 * (t * (t - 2) - 1) + b;
}
float EasingEquations::EaseOutInQuad(float t, float b, float c, float d) {
  return OutIn<EaseOutQuad, EaseInQuad>(t, b, c, d);
}

float EasingEquations::EaseInCubic(float t, float b, float c, float d) {
  t /= d;
  return c * t * t * t + b;
}
float EasingEquations::EaseOutCubic(float t, float b, float c, float d) {
  // Shifts time to -1..0, so the power fades to 0 at the end. At half time, -0.125 + 1 gives
  // 0.875c.
  t = t / d - 1;
  return c * (t * t * t + 1) + b;
}
float EasingEquations::EaseInOutCubic(float t, float b, float c, float d) {
  t /= d / 2;
  if (t < 1) return c / 2 * t * t * t + b;
  // Shifts the second half to -1..0; at the midpoint c / 2 * (-1 + 2) continues from the first
  // half's c / 2.
  t -= 2;
  return c / 2 * (t * t * t + 2) + b;
}
float EasingEquations::EaseOutInCubic(float t, float b, float c, float d) {
  return OutIn<EaseOutCubic, EaseInCubic>(t, b, c, d);
}

float EasingEquations::EaseInQuart(float t, float b, float c, float d) {
  t /= d;
  return c * t * t * t * t + b;
}
float EasingEquations::EaseOutQuart(float t, float b, float c, float d) {
  t = t / d - 1;
  // An even power is positive for negative t, so the sign is flipped here, unlike in the cubic and
  // quintic versions.
  return -c * (t * t * t * t - 1) + b;
}
float EasingEquations::EaseInOutQuart(float t, float b, float c, float d) {
  t /= d / 2;
  if (t < 1) return c / 2 * t * t * t * t + b;
  t -= 2;
  return -c / 2 * (t * t * t * t - 2) + b;
}
float EasingEquations::EaseOutInQuart(float t, float b, float c, float d) {
  return OutIn<EaseOutQuart, EaseInQuart>(t, b, c, d);
}

float EasingEquations::EaseInQuint(float t, float b, float c, float d) {
  t /= d;
  return c * t * t * t * t * t + b;
}
float EasingEquations::EaseOutQuint(float t, float b, float c, float d) {
  t = t / d - 1;
  return c * (t * t * t * t * t + 1) + b;
}
float EasingEquations::EaseInOutQuint(float t, float b, float c, float d) {
  t /= d / 2;
  if (t < 1) return c / 2 * t * t * t * t * t + b;
  t -= 2;
  return c / 2 * (t * t * t * t * t + 2) + b;
}
float EasingEquations::EaseOutInQuint(float t, float b, float c, float d) {
  return OutIn<EaseOutQuint, EaseInQuint>(t, b, c, d);
}

float EasingEquations::EaseInSine(float t, float b, float c, float d) {
  // The cosine falls from 1 to 0, so the first two terms grow from 0 to c.
  return -c * std::cos(t / d * kHalfPi) + c + b;
}
float EasingEquations::EaseOutSine(float t, float b, float c, float d) {
  return c * std::sin(t / d * kHalfPi) + b;
}
float EasingEquations::EaseInOutSine(float t, float b, float c, float d) {
  return -c / 2 * (std::cos(kPi * t / d) - 1) + b;
}
float EasingEquations::EaseOutInSine(float t, float b, float c, float d) {
  return OutIn<EaseOutSine, EaseInSine>(t, b, c, d);
}

// The Expo curves never quite reach their ends; the 0.001 terms pull them onto b and b + c.
float EasingEquations::EaseInExpo(float t, float b, float c, float d) {
  // Without this the formula would start at 0.00098c - 0.001c, a hair below b.
  if (t == 0) return b;
  return c * std::pow(2.0f, 10 * (t / d - 1)) + b - c * 0.001f;
}
float EasingEquations::EaseOutExpo(float t, float b, float c, float d) {
  // Without this the formula would end at 1.001 * (1 - 2^-10), about 0.002% of c beyond b + c.
  if (t == d) return b + c;
  return c * 1.001f * (-std::pow(2.0f, -10 * t / d) + 1) + b;
}
float EasingEquations::EaseInOutExpo(float t, float b, float c, float d) {
  if (t == 0) return b;
  if (t == d) return b + c;
  t /= d / 2;
  if (t < 1) return c / 2 * std::pow(2.0f, 10 * (t - 1)) + b - c * 0.0005f;
  t -= 1;
  return c / 2 * 1.0005f * (-std::pow(2.0f, -10 * t) + 2) + b;
}
float EasingEquations::EaseOutInExpo(float t, float b, float c, float d) {
  return OutIn<EaseOutExpo, EaseInExpo>(t, b, c, d);
}

float EasingEquations::EaseInCirc(float t, float b, float c, float d) {
  t /= d;
  // Past t = d the root's argument is negative and the result is NaN, which ChangeVector replaces
  // with 0 and ChangeFloat passes on.
  return -c * (std::sqrt(1 - t * t) - 1) + b;
}
float EasingEquations::EaseOutCirc(float t, float b, float c, float d) {
  t = t / d - 1;
  return c * std::sqrt(1 - t * t) + b;
}
float EasingEquations::EaseInOutCirc(float t, float b, float c, float d) {
  t /= d / 2;
  if (t < 1) return -c / 2 * (std::sqrt(1 - t * t) - 1) + b;
  t -= 2;
  return c / 2 * (std::sqrt(1 - t * t) + 1) + b;
}
float EasingEquations::EaseOutInCirc(float t, float b, float c, float d) {
  return OutIn<EaseOutCirc, EaseInCirc>(t, b, c, d);
}

float EasingEquations::EaseInElastic(float t, float b, float c, float d) {
  if (t == 0) return b;
  t /= d;
  if (t == 1) return b + c;
  // The swing's period is 0.3 d, and s shifts it by a quarter period. The sine is therefore -1 at
  // the end, which makes the formula arrive at b + c.
  const float p = d * 0.3f;
  const float s = p / 4;
  t -= 1;
  return -(c * std::pow(2.0f, 10 * t) * std::sin((t * d - s) * kTwoPi / p)) + b;
}
float EasingEquations::EaseOutElastic(float t, float b, float c, float d) {
  if (t == 0) return b;
  t /= d;
  if (t == 1) return b + c;
  const float p = d * 0.3f;
  const float s = p / 4;
  // Here the quarter-period shift makes the sine -1 at the start, so -c + c leaves b.
  return c * std::pow(2.0f, -10 * t) * std::sin((t * d - s) * kTwoPi / p) + c + b;
}
float EasingEquations::EaseInOutElastic(float t, float b, float c, float d) {
  if (t == 0) return b;
  t /= d / 2;
  // Time was divided by half the duration, so the end is 2, not 1.
  if (t == 2) return b + c;
  const float p = d * 0.45f;
  const float s = p / 4;
  if (t < 1) {
    t -= 1;
    return -0.5f * (c * std::pow(2.0f, 10 * t) * std::sin((t * d - s) * kTwoPi / p)) + b;
  }
  // At the midpoint both branches give b + c / 2: the first as -0.5 * -c, this one as -0.5c + c.
  t -= 1;
  return c * std::pow(2.0f, -10 * t) * std::sin((t * d - s) * kTwoPi / p) * 0.5f + c + b;
}
float EasingEquations::EaseOutInElastic(float t, float b, float c, float d) {
  return OutIn<EaseOutElastic, EaseInElastic>(t, b, c, d);
}

float EasingEquations::EaseInBack(float t, float b, float c, float d) {
  t /= d;
  return c * t * t * ((kBack + 1) * t - kBack) + b;
}
float EasingEquations::EaseOutBack(float t, float b, float c, float d) {
  t = t / d - 1;
  return c * (t * t * ((kBack + 1) * t + kBack) + 1) + b;
}
float EasingEquations::EaseInOutBack(float t, float b, float c, float d) {
  t /= d / 2;
  if (t < 1) return c / 2 * (t * t * ((kBackInOut + 1) * t - kBackInOut)) + b;
  t -= 2;
  return c / 2 * (t * t * ((kBackInOut + 1) * t + kBackInOut) + 2) + b;
}
float EasingEquations::EaseOutInBack(float t, float b, float c, float d) {
  return OutIn<EaseOutBack, EaseInBack>(t, b, c, d);
}

float EasingEquations::EaseOutBounce(float t, float b, float c, float d) {
  t /= d;
  // Four arcs of one parabola. Since 7.5625 is 2.75 squared, the first reaches c at t = 1 / 2.75;
  // the others dip to 0.75c, 0.9375c and 0.984375c and return to c. At half time the second arc
  // gives 0.765625c.
  if (t < 1 / 2.75f) return c * (7.5625f * t * t) + b;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return c * (7.5625f * t * t + 0.75f) + b;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return c * (7.5625f * t * t + 0.9375f) + b;
  }
  t -= 2.625f / 2.75f;
  return c * (7.5625f * t * t + 0.984375f) + b;
}
float EasingEquations::EaseInBounce(float t, float b, float c, float d) {
  // Plays EaseOutBounce backwards in time and subtracts it from c. It runs from 0 so that b is
  // added only once.
  return c - EaseOutBounce(d - t, 0, c, d) + b;
}
float EasingEquations::EaseInOutBounce(float t, float b, float c, float d) {
  // Each half runs a full bounce from 0 and is scaled by 0.5; the second starts from c / 2.
  if (t < d / 2) return EaseInBounce(t * 2, 0, c, d) * 0.5f + b;
  return EaseOutBounce(t * 2 - d, 0, c, d) * 0.5f + c * 0.5f + b;
}
float EasingEquations::EaseOutInBounce(float t, float b, float c, float d) {
  return OutIn<EaseOutBounce, EaseInBounce>(t, b, c, d);
}

// Curve indexes this table by the numeric value of EaseType, so the order must match the enum. A
// missing entry would leave a null pointer at the end, while one too many would not compile.
const std::array<EasingFunction, kEaseTypeCount> EasingEquations::methods = {
    EaseNone,       EaseInQuad,       EaseOutQuad,      EaseInOutQuad,   EaseOutInQuad,   EaseInCubic,
    EaseOutCubic,   EaseInOutCubic,   EaseOutInCubic,   EaseInQuart,     EaseOutQuart,    EaseInOutQuart,
    EaseOutInQuart, EaseInQuint,      EaseOutQuint,     EaseInOutQuint,  EaseOutInQuint,  EaseInSine,
    EaseOutSine,    EaseInOutSine,    EaseOutInSine,    EaseInExpo,      EaseOutExpo,     EaseInOutExpo,
    EaseOutInExpo,  EaseInCirc,       EaseOutCirc,      EaseInOutCirc,   EaseOutInCirc,   EaseInElastic,
    EaseOutElastic, EaseInOutElastic, EaseOutInElastic, EaseInBack,      EaseOutBack,     EaseInOutBack,
    EaseOutInBack,  EaseInBounce,     EaseOutBounce,    EaseInOutBounce, EaseOutInBounce,
};

namespace {
EasingFunction Curve(EaseType ease) {
  const int i = static_cast<int>(ease);
  // A value outside the enum's range falls back to the linear curve instead of reading past the
  // table.
  return i >= 0 && i < kEaseTypeCount ? EasingEquations::methods[static_cast<std::size_t>(i)]
                                      : EasingEquations::EaseNone;
}
} // namespace

tl::Vec3 EasingEquations::ChangeVector(float t, const tl::Vec3& b, const tl::Vec3& c, float d,
                                       EaseType ease) {
  const EasingFunction f = Curve(ease);
  tl::Vec3 out(0.0f, 0.0f, 0.0f);
  for (int i = 0; i < 3; ++i) {
    const float v = f(t, b[i], c[i], d);
    // Each axis is eased on its own, and a NaN becomes 0, not the start value. With EaseNone, t =
    // 0 and d = 0 give 0 / 0 and so take this path.
    out[i] = std::isnan(v) ? 0.0f : v;
  }
  return out;
}

float EasingEquations::ChangeFloat(float t, float b, float c, float d, EaseType ease) {
  // Unlike ChangeVector, this hands a NaN to the caller.
  return Curve(ease)(t, b, c, d);
}
