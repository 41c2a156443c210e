/*
 * Checks the geometry of each built mesh kind and, when TRILANE_HAS_WINDOW is set, replays
 * scripted mouse and touch events through a pointer tracker. The mesh tests build a kind and read
 * its vertex and index arrays directly, with no drawing involved. The pointer test feeds one
 * tracker and one input state event by event and starts a frame after each, so presses and
 * releases can be summed over the script. A new pointer situation needs just another entry in the
 * case list.
 */
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "platform/render/MeshGeometry.h"

#if TRILANE_HAS_WINDOW
#include "platform/sdl/PointerTracker.h"
#endif

namespace {

// Culling assumes every mesh fits the unit cube; a shape poking out would pop at the edges.
TEST(MeshGeometry, EveryKindFitsTheUnitCubeWithSoundTriangles) {
  for (int k = 0; k < tl::kMeshKindCount; ++k) {
    // The cast relies on the kinds being numbered from 0 to kMeshKindCount - 1 without a gap.
    const tl::MeshData m = tl::BuildMesh(static_cast<tl::MeshKind>(k));
    ASSERT_FALSE(m.vertices.empty()) << k;
    ASSERT_EQ(m.indices.size() % 3, 0u) << k;
    float hi = 0;
    for (const tl::MeshVertex& v : m.vertices) {
      for (float c : v.position) {
        EXPECT_LE(std::abs(c), 0.5f + 1e-5f) << k;
        // hi gathers the largest distance from the centre over all three axes together, so one
        // axis reaching 0.5 is enough: a mesh 1 wide and 0.2 tall still passes the fill check.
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

// Within a mesh every triangle turns the same way against its normals: a face wound the
// other way is lit as its own underside when its normal comes from its winding (the
// cylinder's caps were), and it keeps a solid mesh from dropping its back faces.
TEST(MeshGeometry, EveryTriangleOfAMeshTurnsTheSameWayAgainstItsNormals) {
  for (int k = 0; k < tl::kMeshKindCount; ++k) {
    const tl::MeshData m = tl::BuildMesh(static_cast<tl::MeshKind>(k));
    int with = 0, against = 0;
    // Adding 2 to t, not taking 2 from the unsigned size, keeps an empty index list from wrapping
    // round to a huge bound.
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
      const tl::MeshVertex* v[3] = {&m.vertices[m.indices[t]], &m.vertices[m.indices[t + 1]],
                                    &m.vertices[m.indices[t + 2]]};
      const auto at = [&](int i) {
        return tl::Vec3(v[i]->position[0], v[i]->position[1], v[i]->position[2]);
      };
      // The cross product's direction comes from the corner order: (0,0,0), (1,0,0), (0,1,0) gives
      // (0,0,1), and swapping the last two gives (0,0,-1). Its length is twice the triangle's
      // area, which the sliver test below uses.
      const tl::Vec3 face = glm::cross(at(1) - at(0), at(2) - at(0));
      if (glm::length(face) < 1e-7f) continue; // a sliver at a pole says nothing
      // The three corner normals are summed and not averaged, because just the sign of the dot
      // product is read.
      tl::Vec3 lit(0.0f);
      for (const tl::MeshVertex* x : v)
        lit += tl::Vec3(x->normal[0], x->normal[1], x->normal[2]);
      ++(glm::dot(face, lit) > 0.0f ? with : against);
    }
    // Either direction passes for a mesh as a whole; a mix of the two fails.
    EXPECT_TRUE(with == 0 || against == 0)
        << "mesh kind " << k << ": " << with << " with, " << against << " against";
  }
}

// Tops are lit as tops: each mesh's highest face has its normals pointing up.
TEST(MeshGeometry, TheTopOfEverySolidFacesUp) {
  for (const tl::MeshKind kind : {tl::MeshKind::Box, tl::MeshKind::Cylinder, tl::MeshKind::LongBox}) {
    const tl::MeshData m = tl::BuildMesh(kind);
    int top = 0;
    // Side faces also have vertices at the top edge, but their normals lie flat, so the 0.99
    // filter leaves them out. The absolute value lets a downward normal through the filter, so
    // that it fails the check inside.
    for (const tl::MeshVertex& v : m.vertices)
      if (v.position[1] > 0.5f - 1e-5f && std::abs(v.normal[1]) > 0.99f) {
        ++top;
        EXPECT_GT(v.normal[1], 0.0f) << "mesh kind " << static_cast<int>(kind);
      }
    // Without this count, a mesh with no flat top would pass with nothing checked.
    EXPECT_GT(top, 0) << "mesh kind " << static_cast<int>(kind);
  }
}

#if TRILANE_HAS_WINDOW
// One scripted event. Mouse steps read fromTouch and finger steps read finger; the other field is
// ignored.
struct Step {
  enum Kind { MouseDown, MouseUp, MouseMove, FingerDown, FingerMove, FingerUp } kind;
  bool fromTouch = false;
  std::int64_t finger = 0;
  tl::Vec2 at{0.0f, 0.0f};
};

struct PointerCase {
  // Becomes the gtest case name, so it must be unique and made of letters and digits, without
  // spaces.
  const char* name;
  std::vector<Step> steps;
  // Totals over the whole script, not per step.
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
    // The event goes in before beginFrame and the flags are read after it. A press flag that
    // lingered into the next frame would be summed twice: MouseClick would then count 2 downs
    // where 1 is expected.
    in.beginFrame(960); // one step a frame
    downs += in.pointerDown();
    ups += in.pointerUp();
  }
  EXPECT_EQ(downs, GetParam().downs);
  EXPECT_EQ(ups, GetParam().ups);
  EXPECT_EQ(in.pointerWindowPosition(), GetParam().lastPosition);
}

// Three distinct points, so the final position tells which event was obeyed last.
// TapWithMadeUpMouse ends at A although its mouse copies all happen at C, and
// SecondFingerIsIgnored ends at C, where the first finger lifts.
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
