/*
 * Checks the easing formulas as plain arithmetic, then the tween component that plays them on a
 * scene object. The formula tests call EasingEquations directly with a begin b, a change c and a
 * duration d. The tween tests go through make(), which builds an inactive object carrying a
 * FinishListener and a TransformTween; a test sets the public fields, activates the object and
 * lets time pass before it reads the transform and the finish count. Settings belong before the
 * activation, since the begin value is applied on the first frame.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "screens/EasingEquations.h"
#include "screens/TransformTween.h"
#include "support/Harness.h"

namespace {

// Expected values from the published easing formulas in double precision, with the Expo
// corrections, for b = 2, c = 10, d = 4 at t = 0, 1, 2, 3, 4.
struct CurveCase {
  EaseType ease;
  // Indexed by t itself, so at[0] is the begin value 2 and at[4] the end, 2 + 10 = 12, except
  // where an Expo curve stops just short of it.
  float at[5];
};
// For example, EaseInQuad at t = 1 is 2 + 10 * (1/4)^2 = 2.625. EaseInExpo subtracts c * 0.001 and
// so ends at 11.99, while EaseOutInExpo loses half of that and ends at 11.995.
const CurveCase kCurves[] = {
    {EaseType::Linear, {2.000000f, 4.500000f, 7.000000f, 9.500000f, 12.000000f}},
    {EaseType::EaseInQuad, {2.000000f, 2.625000f, 4.500000f, 7.625000f, 12.000000f}},
    {EaseType::EaseOutQuad, {2.000000f, 6.375000f, 9.500000f, 11.375000f, 12.000000f}},
    {EaseType::EaseInOutQuad, {2.000000f, 3.250000f, 7.000000f, 10.750000f, 12.000000f}},
    {EaseType::EaseOutInQuad, {2.000000f, 5.750000f, 7.000000f, 8.250000f, 12.000000f}},
    {EaseType::EaseInCubic, {2.000000f, 2.156250f, 3.250000f, 6.218750f, 12.000000f}},
    {EaseType::EaseOutCubic, {2.000000f, 7.781250f, 10.750000f, 11.843750f, 12.000000f}},
    {EaseType::EaseInOutCubic, {2.000000f, 2.625000f, 7.000000f, 11.375000f, 12.000000f}},
    {EaseType::EaseOutInCubic, {2.000000f, 6.375000f, 7.000000f, 7.625000f, 12.000000f}},
    {EaseType::EaseInQuart, {2.000000f, 2.039062f, 2.625000f, 5.164062f, 12.000000f}},
    {EaseType::EaseOutQuart, {2.000000f, 8.835938f, 11.375000f, 11.960938f, 12.000000f}},
    {EaseType::EaseInOutQuart, {2.000000f, 2.312500f, 7.000000f, 11.687500f, 12.000000f}},
    {EaseType::EaseOutInQuart, {2.000000f, 6.687500f, 7.000000f, 7.312500f, 12.000000f}},
    {EaseType::EaseInQuint, {2.000000f, 2.009766f, 2.312500f, 4.373047f, 12.000000f}},
    {EaseType::EaseOutQuint, {2.000000f, 9.626953f, 11.687500f, 11.990234f, 12.000000f}},
    {EaseType::EaseInOutQuint, {2.000000f, 2.156250f, 7.000000f, 11.843750f, 12.000000f}},
    {EaseType::EaseOutInQuint, {2.000000f, 6.843750f, 7.000000f, 7.156250f, 12.000000f}},
    {EaseType::EaseInSine, {2.000000f, 2.761205f, 4.928932f, 8.173166f, 12.000000f}},
    {EaseType::EaseOutSine, {2.000000f, 5.826834f, 9.071068f, 11.238795f, 12.000000f}},
    {EaseType::EaseInOutSine, {2.000000f, 3.464466f, 7.000000f, 10.535534f, 12.000000f}},
    {EaseType::EaseOutInSine, {2.000000f, 5.535534f, 7.000000f, 8.464466f, 12.000000f}},
    {EaseType::EaseInExpo, {2.000000f, 2.045243f, 2.302500f, 3.757767f, 11.990000f}},
    {EaseType::EaseOutExpo, {2.000000f, 10.240465f, 11.697187f, 11.954702f, 12.000000f}},
    {EaseType::EaseInOutExpo, {2.000000f, 2.151250f, 7.002500f, 11.848672f, 12.000000f}},
    {EaseType::EaseOutInExpo, {2.000000f, 6.848594f, 7.000000f, 7.151250f, 11.995000f}},
    {EaseType::EaseInCirc, {2.000000f, 2.317542f, 3.339746f, 5.385622f, 12.000000f}},
    {EaseType::EaseOutCirc, {2.000000f, 8.614378f, 10.660254f, 11.682458f, 12.000000f}},
    {EaseType::EaseInOutCirc, {2.000000f, 2.669873f, 7.000000f, 11.330127f, 12.000000f}},
    {EaseType::EaseOutInCirc, {2.000000f, 6.330127f, 7.000000f, 7.669873f, 12.000000f}},
    {EaseType::EaseInElastic, {2.000000f, 1.944757f, 1.843750f, 2.883883f, 12.000000f}},
    {EaseType::EaseOutElastic, {2.000000f, 11.116117f, 12.156250f, 12.055243f, 12.000000f}},
    {EaseType::EaseInOutElastic, {2.000000f, 2.119694f, 7.000000f, 11.880306f, 12.000000f}},
    {EaseType::EaseOutInElastic, {2.000000f, 7.078125f, 7.000000f, 6.921875f, 12.000000f}},
    {EaseType::EaseInBack, {2.000000f, 1.358634f, 1.123025f, 3.825903f, 12.000000f}},
    {EaseType::EaseOutBack, {2.000000f, 10.174097f, 12.876975f, 12.641366f, 12.000000f}},
    {EaseType::EaseInOutBack, {2.000000f, 1.003182f, 7.000000f, 12.996818f, 12.000000f}},
    {EaseType::EaseOutInBack, {2.000000f, 7.438487f, 7.000000f, 6.561513f, 12.000000f}},
    {EaseType::EaseInBounce, {2.000000f, 2.273438f, 4.343750f, 7.273438f, 12.000000f}},
    {EaseType::EaseOutBounce, {2.000000f, 6.726562f, 9.656250f, 11.726562f, 12.000000f}},
    {EaseType::EaseInOutBounce, {2.000000f, 3.171875f, 7.000000f, 10.828125f, 12.000000f}},
    {EaseType::EaseOutInBounce, {2.000000f, 5.828125f, 7.000000f, 8.171875f, 12.000000f}},
};

TEST(EasingEquations, EveryCurveMatchesThePublishedValues) {
  ASSERT_EQ(std::size(kCurves), static_cast<std::size_t>(kEaseTypeCount));
  for (const CurveCase& k : kCurves) {
    for (int i = 0; i < 5; ++i) {
      const float t = static_cast<float>(i);
      // The tolerance leaves room for float rounding yet stays well below 0.01, the size of the
      // Expo correction for c = 10.
      EXPECT_NEAR(EasingEquations::ChangeFloat(t, 2, 10, 4, k.ease), k.at[i], 2e-4f)
          << "curve " << static_cast<int>(k.ease) << " at t=" << t;
    }
  }
}

TEST(EasingEquations, TableEntriesFollowTheEnumeration) {
  EXPECT_EQ(EasingEquations::methods[0], &EasingEquations::EaseNone);
  EXPECT_EQ(EasingEquations::methods[static_cast<int>(EaseType::EaseInBounce)],
            &EasingEquations::EaseInBounce);
  // Both numbers equal the row's index in kCurves: Linear at 0, the four Quad curves at 1 to 4,
  // EaseInCubic at 5, and so on to the last at 40.
  EXPECT_EQ(static_cast<int>(EaseType::EaseOutInBounce), 40);
  EXPECT_EQ(static_cast<int>(EaseType::EaseInCubic), 5);
}

TEST(EasingEquations, EndCorrectionsOfTheExpoFamily) {
  EXPECT_FLOAT_EQ(EasingEquations::EaseNone(0.5f, 0, 10, 1), 5.0f);
  EXPECT_FLOAT_EQ(EasingEquations::EaseOutBounce(1, 3, 10, 1), 13.0f);
  // Without a guard at t = 0 the formula would give 3 + 10 * 2^-10 - 0.01, about 2.9998 instead of
  // 3.
  EXPECT_FLOAT_EQ(EasingEquations::EaseInExpo(0, 3, 10, 1), 3.0f);
  EXPECT_NEAR(EasingEquations::EaseInExpo(1, 0, 10, 1), 9.99f, 1e-5f); // no end guard
  // The closest float below 1. The curve scales by 1.001, so just before the end it stands at
  // about 10.01 * (1 - 2^-10) = 10.0002, and only the guard at t = d brings it to exactly 10.
  const float nearEnd = std::nextafter(1.0f, 0.0f);
  EXPECT_GT(EasingEquations::EaseOutExpo(nearEnd, 0, 10, 1), 10.0f);
  EXPECT_FLOAT_EQ(EasingEquations::EaseOutExpo(1, 0, 10, 1), 10.0f);
  EXPECT_FLOAT_EQ(EasingEquations::EaseOutInQuad(0.5f, 2, 10, 1), 7.0f);
}

TEST(EasingEquations, ChangeVectorZeroesOnlyTheComponentThatIsNotANumber) {
  // Circ past its duration takes the root of a negative number.
  const tl::Vec3 v = EasingEquations::ChangeVector(2, {1, 2, 3}, {4, 0, 0}, 1, EaseType::EaseInCirc);
  // sqrt(1 - 2 * 2) is NaN, and a change of 0 does not cancel it because 0 * NaN is still NaN. So
  // y and z also come out as 0, not as their begins 2 and 3.
  EXPECT_EQ(v.x, 0.0f);
  EXPECT_EQ(v.y, 0.0f);
  EXPECT_EQ(v.z, 0.0f);
  const tl::Vec3 w = EasingEquations::ChangeVector(0.5f, {1, 2, 3}, {4, 4, 4}, 1, EaseType::Linear);
  EXPECT_FLOAT_EQ(w.x, 3.0f);
  EXPECT_FLOAT_EQ(w.z, 5.0f);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const tl::Vec3 n = EasingEquations::ChangeVector(0.5f, {nan, 2, 3}, {4, 4, 4}, 1, EaseType::Linear);
  EXPECT_EQ(n.x, 0.0f);
  EXPECT_FLOAT_EQ(n.y, 4.0f);
}

// Counts the finish messages the tween sends to its object.
class FinishListener : public tl::Component {
public:
  TL_OPS()
  int completes = 0;
  void OnComplete() { ++completes; }
};
TL_OPS_BEGIN(FinishListener, tl::Component)
TL_OP(OnComplete)
TL_OPS_END()

class TransformTweenTest : public testing_support::RuntimeTest {
protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    emptyScene();
  }
  // A tween made inactive, so its settings are in place before it wakes.
  TransformTween& make(const tl::Vec3& position, const tl::Vec3& scale = {1, 1, 1}) {
    tl::GameObject& o = scene().CreateObject("Tweened");
    o.SetActive(false);
    o.transform().setPosition(position);
    o.transform().setLocalScale(scale);
    // Each call points listener at the newest object, so a test that calls make() twice reads the
    // count of the second tween only.
    listener = &o.AddComponent<FinishListener>();
    return o.AddComponent<TransformTween>();
  }
  FinishListener* listener = nullptr;
};

TEST_F(TransformTweenTest, PositionTweenJumpsToItsBeginWaitsThenEasesHome) {
  TransformTween& t = make({4, 6, 9});
  t.OutX = 0;
  t.delayTime = 0.5f;
  // The wait and the motion add up to 1.5 s, so the checks below fall at 0.4 s (waiting), 1.0 s
  // (half way, 4 * 0.5 = 2) and 1.6 s (arrived).
  t.timetoFinishTween = 1;
  t.ease = EaseType::Linear;
  t.gameObject().SetActive(true);
  frames(1); // Start: begin position set at once
  EXPECT_FLOAT_EQ(t.transform().position().x, 0.0f);
  EXPECT_FLOAT_EQ(t.transform().position().y, 6.0f);
  seconds(0.4);
  EXPECT_FLOAT_EQ(t.transform().position().x, 0.0f);
  seconds(0.6); // half way through the motion
  // At 4 units a second one 60 Hz frame moves the object about 0.07, so 0.15 allows for the motion
  // being a frame or two off.
  EXPECT_NEAR(t.transform().position().x, 2.0f, 0.15f);
  seconds(0.6);
  EXPECT_FLOAT_EQ(t.transform().position().x, 4.0f);
  EXPECT_EQ(listener->completes, 1);
  seconds(1);
  EXPECT_EQ(listener->completes, 1); // once per begin
}

TEST_F(TransformTweenTest, FirstBeginRightAfterSceneLoadStillPlays) {
  TransformTween& t = make({0, 0, 0}, {2, 2, 2});
  t.selectedType = TweenType::Scale;
  t.useScaleAmount = true;
  t.ScaleAmount = 0;
  t.timetoFinishTween = 1;
  t.ease = EaseType::Linear;
  seconds(2); // game time since launch is well past delay + duration
  t.gameObject().SetActive(true);
  runtime->LoadScene("Test"); // fresh scene: time since load is 0
  // Only the tween made after the load is measured. Its duration and delay keep their defaults,
  // and the reading below expects those to give a 1 s run that starts at once.
  TransformTween& fresh = make({0, 0, 0}, {2, 2, 2});
  fresh.selectedType = TweenType::Scale;
  fresh.useScaleAmount = true;
  fresh.ScaleAmount = 0;
  fresh.ease = EaseType::Linear;
  fresh.gameObject().SetActive(true);
  seconds(0.5);
  // From 0 to 2 over 1 s gives 1.0 at half a second. A tween that took its begin for long past
  // would already stand at 2 and have sent its message.
  EXPECT_NEAR(fresh.transform().localScale().x, 1.0f, 0.1f); // growing, not jumped to its end
  EXPECT_EQ(listener->completes, 0);
  seconds(0.6);
  EXPECT_FLOAT_EQ(fresh.transform().localScale().x, 2.0f);
  EXPECT_EQ(listener->completes, 1);
}

struct RepeatCase {
  TweenType type;
  bool loop;
  // Has an effect on scale tweens alone: a count of 3 gives three runs for Scale but one for
  // Position.
  int repeatCount;
  int runs; // finishes reached in 10 s of 1 s runs
};

TEST_F(TransformTweenTest, RepeatsOnlyForScaleAndLoopsForEither) {
  const RepeatCase cases[] = {
      {TweenType::Scale, false, 3, 3},
      {TweenType::Position, false, 3, 1},
      {TweenType::Scale, true, 0, 10},
      {TweenType::Position, true, 0, 10},
  };
  for (const RepeatCase& k : cases) {
    emptyScene();
    TransformTween& t = make({1, 0, 0}, {1, 1, 1});
    t.selectedType = k.type;
    t.tweenBegin = {0, 0, 0};
    t.tweenFinish = {1, 1, 1};
    t.UseSlidersForPosition = false;
    t.loopTween = k.loop;
    t.tweenRepeatCount = k.repeatCount;
    t.timetoFinishTween = 1;
    t.ease = EaseType::Linear;
    t.gameObject().SetActive(true);
    // Count arrivals at the finish, each after a fresh climb from the begin.
    int finishes = 0;
    bool climbing = false;
    frames(1); // the begin frame itself shows nothing yet
    // 630 frames are 10.5 s, so the tenth run has time to arrive and an eleventh does not.
    for (int f = 0; f < 60 * 10 + 30; ++f) {
      frames(1);
      const float v = k.type == TweenType::Scale ? t.transform().localScale().x : t.transform().position().x;
      // A tween resting at its finish, or an object already standing at 1 before the begin, must
      // not count. Dropping below 0.5 arms the counter and an arrival disarms it.
      if (v < 0.5f) climbing = true;
      if (climbing && v >= 0.999f) {
        ++finishes;
        climbing = false;
      }
    }
    EXPECT_EQ(finishes, k.runs) << "type " << static_cast<int>(k.type) << " loop " << k.loop;
  }
}

TEST_F(TransformTweenTest, ZeroOrBrokenDurationSitsAtTheFinishWithoutMessage) {
  for (float duration : {0.0f, std::numeric_limits<float>::quiet_NaN()}) {
    emptyScene();
    TransformTween& t = make({5, 5, 5});
    t.UseSlidersForPosition = false;
    t.tweenBegin = {0, 0, 0};
    t.tweenFinish = {1, 2, 3};
    t.timetoFinishTween = duration;
    t.gameObject().SetActive(true);
    frames(3);
    // Dividing by 0 or NaN gives no usable progress, so the plain finish is expected: y = 2, not
    // the object's own 5.
    EXPECT_FLOAT_EQ(t.transform().position().y, 2.0f);
    EXPECT_EQ(listener->completes, 0);
  }
}

TEST_F(TransformTweenTest, DisablesItselfOnlyWhenConfiguredForOneRun) {
  for (int repeat : {0, 1}) {
    emptyScene();
    TransformTween& t = make({1, 1, 1});
    t.canDisableScript = true;
    t.tweenRepeatCount = repeat;
    t.timetoFinishTween = 0.5f;
    t.gameObject().SetActive(true);
    seconds(1);
    // With a repeat count of 0 the component stays enabled although its 0.5 s run is over by now;
    // with 1 it has switched itself off.
    EXPECT_EQ(t.enabled(), repeat != 1);
  }
}

} // namespace
