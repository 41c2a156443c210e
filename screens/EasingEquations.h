/*
 * Declares one function per easing curve and an enumeration that numbers them, so a tween can keep
 * its curve as a plain EaseType and look it up at run time. The curves share the EasingFunction
 * signature, which lets them sit in one table indexed by the enumeration's value. ChangeFloat and
 * ChangeVector take the EaseType as a last argument in place of a function pointer. Nothing here
 * holds state between calls: a caller passes the elapsed time and the tween's fixed values each
 * time.
 */
#pragma once
// The easing curves of the screens' tweens: f(t, b, c, d) with t the elapsed time, b the
// begin value, c the change and d the duration, all in 32-bit floats.
#include <array>

#include "platform/core/Math.h"

// Values 0 to 40; Linear first, then In, Out, InOut, OutIn of each family in this order.
enum class EaseType {
  // The order is a contract with the methods table. With the families counted from Quad = 0, a
  // family's In curve has the value 1 + 4 * family: Sine is family 4, so EaseInSine is 17 and
  // EaseOutSine 18. Inserting an entry in the middle shifts the later values and pairs them with
  // the wrong curves.
  Linear,
  EaseInQuad,
  EaseOutQuad,
  EaseInOutQuad,
  EaseOutInQuad,
  EaseInCubic,
  EaseOutCubic,
  EaseInOutCubic,
  EaseOutInCubic,
  EaseInQuart,
  EaseOutQuart,
  EaseInOutQuart,
  EaseOutInQuart,
  EaseInQuint,
  EaseOutQuint,
  EaseInOutQuint,
  EaseOutInQuint,
  EaseInSine,
  EaseOutSine,
  EaseInOutSine,
  EaseOutInSine,
  EaseInExpo,
  EaseOutExpo,
  EaseInOutExpo,
  EaseOutInExpo,
  EaseInCirc,
  EaseOutCirc,
  EaseInOutCirc,
  EaseOutInCirc,
  EaseInElastic,
  EaseOutElastic,
  EaseInOutElastic,
  EaseOutInElastic,
  EaseInBack,
  EaseOutBack,
  EaseInOutBack,
  EaseOutInBack,
  EaseInBounce,
  EaseOutBounce,
  EaseInOutBounce,
  EaseOutInBounce,
};

// Written by hand, not derived from the enumeration: 1 + 10 families * 4 = 41. A new EaseType
// needs this number and the table changed with it; a table initialised with too few entries would
// end in null function pointers.
inline constexpr int kEaseTypeCount = 41;

using EasingFunction = float (*)(float t, float b, float c, float d);

class EasingEquations {
public:
  // Entry i is the curve of EaseType value i.
  static const std::array<EasingFunction, kEaseTypeCount> methods;

  // The curve applied to x, y and z alike; a component that comes out NaN is 0.
  static tl::Vec3 ChangeVector(float t, const tl::Vec3& b, const tl::Vec3& c, float d, EaseType ease);
  // c is the change, not the end value: a tween from 10 to 30 passes b = 10 and c = 20.
  static float ChangeFloat(float t, float b, float c, float d, EaseType ease);

  // The one curve whose name differs from its enumerator: it stands for EaseType::Linear.
  static float EaseNone(float t, float b, float c, float d);
  static float EaseInQuad(float t, float b, float c, float d);
  static float EaseOutQuad(float t, float b, float c, float d);
  static float EaseInOutQuad(float t, float b, float c, float d);
  static float EaseOutInQuad(float t, float b, float c, float d);
  static float EaseInCubic(float t, float b, float c, float d);
  static float EaseOutCubic(float t, float b, float c, float d);
  static float EaseInOutCubic(float t, float b, float c, float d);
  static float EaseOutInCubic(float t, float b, float c, float d);
  static float EaseInQuart(float t, float b, float c, float d);
  static float EaseOutQuart(float t, float b, float c, float d);
  static float EaseInOutQuart(float t, float b, float c, float d);
  static float EaseOutInQuart(float t, float b, float c, float d);
  static float EaseInQuint(float t, float b, float c, float d);
  static float EaseOutQuint(float t, float b, float c, float d);
  static float EaseInOutQuint(float t, float b, float c, float d);
  static float EaseOutInQuint(float t, float b, float c, float d);
  static float EaseInSine(float t, float b, float c, float d);
  static float EaseOutSine(float t, float b, float c, float d);
  static float EaseInOutSine(float t, float b, float c, float d);
  static float EaseOutInSine(float t, float b, float c, float d);
  static float EaseInExpo(float t, float b, float c, float d);
  static float EaseOutExpo(float t, float b, float c, float d);
  static float EaseInOutExpo(float t, float b, float c, float d);
  static float EaseOutInExpo(float t, float b, float c, float d);
  static float EaseInCirc(float t, float b, float c, float d);
  static float EaseOutCirc(float t, float b, float c, float d);
  static float EaseInOutCirc(float t, float b, float c, float d);
  static float EaseOutInCirc(float t, float b, float c, float d);
  static float EaseInElastic(float t, float b, float c, float d);
  static float EaseOutElastic(float t, float b, float c, float d);
  static float EaseInOutElastic(float t, float b, float c, float d);
  static float EaseOutInElastic(float t, float b, float c, float d);
  static float EaseInBack(float t, float b, float c, float d);
  static float EaseOutBack(float t, float b, float c, float d);
  static float EaseInOutBack(float t, float b, float c, float d);
  static float EaseOutInBack(float t, float b, float c, float d);
  static float EaseInBounce(float t, float b, float c, float d);
  static float EaseOutBounce(float t, float b, float c, float d);
  static float EaseInOutBounce(float t, float b, float c, float d);
  static float EaseOutInBounce(float t, float b, float c, float d);
};
