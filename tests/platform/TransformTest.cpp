// Kept world transforms: after any edit anywhere in a chain of parents, every object's
// world matrix, position, rotation, scale and inverse match the chain composed afresh.
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "support/Harness.h"

namespace {
using tl::GameObject;
using tl::Mat4;
using tl::Quat;
using tl::Transform;
using tl::Vec3;
using tl::Vec4;

// The chain composed from the local values, with nothing kept.
Mat4 Composed(const Transform& t) {
  // The product reads from right to left: a point is scaled, then turned, then moved. With mid's
  // uneven scale of {2, 1, 2}, swapping the turn and the scale would give another matrix.
  const Mat4 local = glm::translate(Mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                     glm::scale(Mat4(1.0f), t.localScale());
  // The parent's matrix goes on the left because its space lies outside the child's. The recursion
  // ends at a root, whose local matrix is already its world matrix.
  return t.parent() ? Composed(*t.parent()) * local : local;
}

// Quaternion products depend on their order, so the parent's turn stays on the left here too.
Quat ComposedRotation(const Transform& t) {
  return t.parent() ? ComposedRotation(*t.parent()) * t.localRotation() : t.localRotation();
}

// This multiplies axis by axis and ignores the turns between the levels. Under a root of scale 1,
// leaf gets mid's {2, 1, 2}.
Vec3 ComposedScale(const Transform& t) {
  return t.parent() ? ComposedScale(*t.parent()) * t.localScale() : t.localScale();
}

// These are plain pointers to objects the scene creates; the tests never delete them.
struct Chain {
  GameObject* root;
  GameObject* mid;
  GameObject* leaf;
  GameObject* other; // a second root to move things under
};

// The text labels failures and, through the name generator at the end of the suite, also becomes
// the test's name, so two cases must not share it.
struct EditCase {
  const char* what;
  std::function<void(Chain&)> edit;
};

// GoogleTest finds this by its name and argument type and prints the text instead of the raw bytes
// of the case.
void PrintTo(const EditCase& k, std::ostream* os) { *os << k.what; }

class KeptTransformTest : public testing_support::RuntimeTest,
                          public ::testing::WithParamInterface<EditCase> {
protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    emptyScene();
    chain.root = &scene().CreateObject("root");
    chain.mid = &scene().CreateObject("mid", chain.root);
    chain.leaf = &scene().CreateObject("leaf", chain.mid);
    chain.other = &scene().CreateObject("other");
    chain.root->transform().setLocalPosition({1, 2, 3});
    chain.mid->transform().setLocalEulerAngles({0, 30, 0});
    // The scale is uneven so that mistakes in order show up: leaf's local z of 4 becomes 8 units
    // away from mid, along the axis that mid's turn gives it.
    chain.mid->transform().setLocalScale({2, 1, 2});
    chain.leaf->transform().setLocalPosition({0, 0, 4});
    chain.other->transform().setLocalPosition({-5, 0, 0});
    // A turn and place of its own make moving mid under this root change the world values of mid
    // and leaf when local values are kept.
    chain.other->transform().setLocalEulerAngles({0, 0, 45});
  }

  // Compares what the transform answers with values composed from local ones only, so a stale kept
  // value cannot also hide in the expected side.
  void expectFresh(const Transform& t, const std::string& where) {
    const Mat4 want = Composed(t);
    const Mat4& got = t.localToWorld();
    // glm indexes a matrix by column first, then row.
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r)
        EXPECT_NEAR(got[c][r], want[c][r], 1e-4f) << where << " matrix " << c << "," << r;
    // Column 3 of the matrix holds the translation, which is the world position.
    const Vec3 p = t.position();
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(p[i], want[3][i], 1e-4f) << where << " position " << i;
      EXPECT_NEAR(t.lossyScale()[i], ComposedScale(t)[i], 1e-4f) << where << " scale " << i;
    }
    const Quat q = t.rotation(), wq = ComposedRotation(t);
    // q and -q are the same rotation, so the dot product of two equal unit quaternions may be 1 or
    // -1; the sign is dropped.
    EXPECT_NEAR(std::abs(glm::dot(q, wq)), 1.0f, 1e-4f) << where << " rotation";
    // Going out to the world and back must return the same point. An inverse left over from before
    // an edit would not undo the new matrix. The tolerance is wider because two transformations
    // add their rounding.
    const Vec3 back = t.InverseTransformPoint(t.TransformPoint({0.5f, -1, 2}));
    EXPECT_NEAR(glm::length(back - Vec3(0.5f, -1, 2)), 0.0f, 1e-3f) << where << " inverse";
  }

  // Checks all four objects, since an edit to one must reach those below it and leave the rest
  // correct.
  void expectAllFresh(const char* what) {
    for (GameObject* o : {chain.root, chain.mid, chain.leaf, chain.other})
      expectFresh(o->transform(), std::string(what) + ": " + o->name());
  }

  Chain chain{};
};

TEST_P(KeptTransformTest, EveryWorldValueFollowsTheEdit) {
  // Read everything first, so each kept value is filled before the edit makes it stale.
  expectAllFresh("before");
  GetParam().edit(chain);
  expectAllFresh(GetParam().what);
  // A second edit after reading catches a chain left marked fresh by the first one.
  chain.root->transform().setLocalPosition({7, 0, -2});
  // Where the edit moved mid or leaf away from the root, this also shows that the root's move no
  // longer affects them: the expected values follow the current parents.
  expectAllFresh("then the root moves");
}

// The world rotation and scale are made only when asked for: read after an edit before
// any matrix, or after only the matrices were read, they still follow it.
TEST_P(KeptTransformTest, TheWorldTurnAndScaleFollowTheEditWhateverWasReadBefore) {
  // Only the matrices are filled here; the test has not asked for rotation or scale yet.
  for (GameObject* o : {chain.root, chain.mid, chain.leaf, chain.other})
    (void)o->transform().localToWorld();
  GetParam().edit(chain);
  const Transform& leaf = chain.leaf->transform();
  // This must stay the first read after the edit, because reading a matrix beforehand could
  // refresh the chain and hide a stale rotation.
  EXPECT_NEAR(std::abs(glm::dot(leaf.rotation(), ComposedRotation(leaf))), 1.0f, 1e-4f)
      << "leaf rotation first";
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(leaf.lossyScale()[i], ComposedScale(leaf)[i], 1e-4f) << "leaf scale first, axis " << i;
  expectAllFresh(GetParam().what);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, KeptTransformTest,
    ::testing::Values(EditCase{"root moves",
                               [](Chain& c) {
                                 c.root->transform().setLocalPosition({0, 5, 0});
                               }},
                      EditCase{"root turns",
                               [](Chain& c) {
                                 c.root->transform().setLocalEulerAngles({10, 20, 30});
                               }},
                      EditCase{"root scales",
                               [](Chain& c) {
                                 c.root->transform().setLocalScale({3, 3, 3});
                               }},
                      EditCase{"middle rotates by degrees",
                               [](Chain& c) {
                                 c.mid->transform().Rotate({0, 0, 15});
                               }},
                      EditCase{"leaf placed in the world",
                               [](Chain& c) {
                                 // A world position has to be turned into a local one through mid
                                 // and root. The check is that the world values agree with
                                 // whatever local position results.
                                 c.leaf->transform().setPosition({9, 9, 9});
                               }},
                      EditCase{"leaf turned in the world",
                               [](Chain& c) {
                                 c.leaf->transform().setEulerAngles({0, 90, 0});
                               }},
                      EditCase{"middle translated",
                               [](Chain& c) {
                                 c.mid->transform().Translate({1, 1, 1});
                               }},
                      EditCase{"middle moves under the other root keeping its place",
                               [](Chain& c) { c.mid->transform().SetParent(&c.other->transform()); }},
                      EditCase{"middle moves under the other root keeping its local values",
                               [](Chain& c) { c.mid->transform().SetParent(&c.other->transform(), false); }},
                      EditCase{"leaf becomes a root",
                               [](Chain& c) { c.leaf->transform().SetParent(nullptr, false); }},
                      EditCase{"an edit below, then one above",
                               [](Chain& c) {
                                 // Leaf is edited first, so it may already be marked stale when
                                 // the root turns. Mid, between them, was not edited and must
                                 // still follow the root.
                                 c.leaf->transform().setLocalPosition({1, 0, 0});
                                 c.root->transform().setLocalEulerAngles({0, 45, 0});
                               }}),
    [](const ::testing::TestParamInfo<EditCase>& param) {
      std::string name;
      // Test names may hold only letters, digits and underscores: "root moves" becomes
      // "root_moves". The cast is needed because isalnum is undefined for negative char values.
      for (const char* p = param.param.what; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

// Runs once without a case, so GetParam() must not be called here.
TEST_F(KeptTransformTest, AChildMadeUnderAMovedParentStartsFromItsParentsPlace) {
  // No world value has been read by the test yet, so the new child is made below parents whose
  // kept values may be out of date.
  chain.root->transform().setLocalPosition({0, 10, 0});
  GameObject& late = scene().CreateObject("late", chain.leaf);
  expectFresh(late.transform(), "late child");
  // The child has no offset of its own, so both heights are 10: the root's 10, with nothing added
  // by mid's turn about y or leaf's offset along z.
  EXPECT_NEAR(late.transform().position().y, chain.leaf->transform().position().y, 1e-5f);
}

} // namespace
