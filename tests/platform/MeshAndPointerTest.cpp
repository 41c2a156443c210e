#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/MeshGeometry.h"

#if TRILANE_HAS_WINDOW
#include "platform/sdl/PointerTracker.h"
#endif

namespace {

// Culling assumes every mesh fits the unit cube; a shape poking out would pop at the edges.
TEST(MeshGeometry, EveryKindFitsTheUnitCubeWithSoundTriangles) {
  for (int k = 0; k < tl::kMeshKindCount; ++k) {
    const tl::MeshData m = tl::BuildMesh(static_cast<tl::MeshKind>(k));
    ASSERT_FALSE(m.vertices.empty()) << k;
    ASSERT_EQ(m.indices.size() % 3, 0u) << k;
    float hi = 0;
    for (const tl::MeshVertex& v : m.vertices) {
      for (float c : v.position) {
        EXPECT_LE(std::abs(c), 0.5f + 1e-5f) << k;
        hi = std::max(hi, std::abs(c));
      }
      const float n =
          std::sqrt(v.normal[0] * v.normal[0] + v.normal[1] * v.normal[1] + v.normal[2] * v.normal[2]);
      EXPECT_NEAR(n, 1.0f, 1e-4f) << k;
    }
    EXPECT_NEAR(hi, 0.5f, 1e-5f) << k; // and fills it
    for (auto i : m.indices)
      EXPECT_LT(i, m.vertices.size()) << k;
  }
}

#if TRILANE_HAS_WINDOW
struct Step {
  enum Kind { MouseDown, MouseUp, MouseMove, FingerDown, FingerMove, FingerUp } kind;
  bool fromTouch = false;
  std::int64_t finger = 0;
  tl::Vec2 at{0.0f, 0.0f};
};

struct PointerCase {
  const char* name;
  std::vector<Step> steps;
  int downs, ups;
  tl::Vec2 lastPosition;
};

class PointerTrackerTest : public ::testing::TestWithParam<PointerCase> {};

TEST_P(PointerTrackerTest, EachPressCountsOnce) {
  tl::PointerTracker t;
  tl::InputState in;
  int downs = 0, ups = 0;
  for (const Step& s : GetParam().steps) {
    switch (s.kind) {
    case Step::MouseDown: t.mouseDown(s.at, s.fromTouch, in); break;
    case Step::MouseUp: t.mouseUp(s.at, s.fromTouch, in); break;
    case Step::MouseMove: t.mouseMove(s.at, s.fromTouch, in); break;
    case Step::FingerDown: t.fingerDown(s.finger, s.at, in); break;
    case Step::FingerMove: t.fingerMove(s.finger, s.at, in); break;
    case Step::FingerUp: t.fingerUp(s.finger, s.at, in); break;
    }
    in.beginFrame(960); // one step a frame
    downs += in.pointerDown();
    ups += in.pointerUp();
  }
  EXPECT_EQ(downs, GetParam().downs);
  EXPECT_EQ(ups, GetParam().ups);
  EXPECT_EQ(in.pointerWindowPosition(), GetParam().lastPosition);
}

const tl::Vec2 A(10, 20), B(300, 400), C(50, 60);

INSTANTIATE_TEST_SUITE_P(Cases, PointerTrackerTest,
                         ::testing::Values(PointerCase{"MouseClick",
                                                       {{Step::MouseDown, false, 0, A},
                                                        {Step::MouseMove, false, 0, B},
                                                        {Step::MouseUp, false, 0, B}},
                                                       1,
                                                       1,
                                                       B},
                                           // SDL repeats a touch as mouse events marked as coming from touch.
                                           PointerCase{"TapWithMadeUpMouse",
                                                       {{Step::FingerDown, false, 7, A},
                                                        {Step::MouseDown, true, 0, C},
                                                        {Step::MouseMove, true, 0, C},
                                                        {Step::FingerUp, false, 7, A},
                                                        {Step::MouseUp, true, 0, C}},
                                                       1,
                                                       1,
                                                       A},
                                           PointerCase{"SecondFingerIsIgnored",
                                                       {{Step::FingerDown, false, 1, A},
                                                        {Step::FingerDown, false, 2, B},
                                                        {Step::FingerMove, false, 2, B},
                                                        {Step::FingerUp, false, 2, B},
                                                        {Step::FingerUp, false, 1, C}},
                                                       1,
                                                       1,
                                                       C},
                                           PointerCase{"MouseWhileAFingerIsDown",
                                                       {{Step::FingerDown, false, 1, A},
                                                        {Step::MouseDown, false, 0, B},
                                                        {Step::MouseUp, false, 0, B},
                                                        {Step::FingerUp, false, 1, A}},
                                                       1,
                                                       1,
                                                       A},
                                           PointerCase{
                                               "ReleaseWithoutPress",
                                               {{Step::MouseUp, false, 0, B}, {Step::FingerUp, false, 3, B}},
                                               0,
                                               0,
                                               tl::Vec2(0.0f)}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });
#endif

} // namespace
