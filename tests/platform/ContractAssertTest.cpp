// Breaches of the runtime's contract stop the program in developer and sanitizer builds,
// saying what broke, instead of running on into undefined behaviour.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "support/Harness.h"

namespace {

// A minimal component for the handles below to point at. Its field is there so that a breach has
// something to read through the handle.
class Marker : public tl::Component {
public:
  int value = 7;
};

// One way to break a rule. The act gets the fixture's empty scene and must stop the program; says
// is searched for, as a regular expression, in what the dying process wrote to stderr, so a death
// for another reason fails the case.
struct Breach {
  const char* name;
  std::function<void(tl::Scene&)> act;
  const char* says;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Breach. Without it a failing case would be shown as raw bytes.
void PrintTo(const Breach& b, std::ostream* os) { *os << b.name; }

constexpr const char* kDeadHandle = "Contract broken: a handle to a destroyed or missing target";
constexpr const char* kChildIndex = "Contract broken: a child index out of range";

class ContractBreach : public testing_support::RuntimeTest, public ::testing::WithParamInterface<Breach> {
protected:
  void SetUp() override {
    // The runtime may have started threads (audio, network time): re-run the test in the
    // child rather than fork a copy of them.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In the threadsafe style the child runs this SetUp again, so it breaks a rule in a runtime
    // and scene of its own.
    RuntimeTest::SetUp();
    emptyScene();
  }
};

TEST_P(ContractBreach, StopsWithWhatBroke) {
#if defined(TRILANE_ASSERTS) && TRILANE_ASSERTS
  const Breach& b = GetParam();
  EXPECT_DEATH(b.act(scene()), b.says);
#else
  // Without the checks the act must not run at all. A skip also shows in the report that nothing
  // was tested, where an empty body would pass.
  GTEST_SKIP() << "contract checks are off in this build";
#endif
}

// Gives the parent two children, so 0 and 1 are the valid indices; -1 and 2 are the nearest wrong
// ones on either side.
tl::GameObject& Parent(tl::Scene& s) {
  tl::GameObject& parent = s.CreateObject("Parent");
  s.CreateObject("First", &parent);
  s.CreateObject("Second", &parent);
  return parent;
}

INSTANTIATE_TEST_SUITE_P(
    Runtime, ContractBreach,
    ::testing::Values(Breach{"ArrowOnADestroyedObject",
                             [](tl::Scene& s) {
                               tl::Handle<tl::GameObject> h(s.CreateObject("Gone"));
                               tl::Destroy(*h);
                               // Destroy takes effect for handles at once, memory only at the frame's end.
                               (void)h->name();
                             },
                             kDeadHandle},
                      Breach{"StarOnADestroyedComponent",
                             [](tl::Scene& s) {
                               // Only the component is destroyed here and its object lives on, so
                               // the handle has to follow the component itself.
                               tl::Handle<Marker> h(s.CreateObject("Holder").AddComponent<Marker>());
                               tl::Destroy(*h);
                               (void)(*h).value;
                             },
                             kDeadHandle},
                      Breach{"ArrowOnAComponentWhoseObjectWasDestroyed",
                             [](tl::Scene& s) {
                               tl::GameObject& o = s.CreateObject("Holder");
                               tl::Handle<Marker> h(o.AddComponent<Marker>());
                               // The component is not named in this call; its handle must go dead
                               // because its object did.
                               tl::Destroy(o);
                               (void)h->value;
                             },
                             kDeadHandle},
                      Breach{"ArrowOnAHandleNeverSet",
                             [](tl::Scene&) {
                               tl::Handle<Marker> h;
                               (void)h->value;
                             },
                             kDeadHandle},
                      Breach{"ChildIndexBelowZero",
                             [](tl::Scene& s) { (void)Parent(s).transform().GetChild(-1); }, kChildIndex},
                      Breach{"ChildIndexPastTheLast",
                             [](tl::Scene& s) { (void)Parent(s).transform().GetChild(2); }, kChildIndex},
                      Breach{"ChildOfAChildlessObject",
                             [](tl::Scene& s) { (void)s.CreateObject("Alone").transform().GetChild(0); },
                             kChildIndex}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
