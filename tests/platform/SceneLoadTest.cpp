// Scene loads: synchronous and asynchronous, what goes and what stays, the log line,
// the active scene's name while the new scene wakes, and the level clock.
#include <gtest/gtest.h>

#include "support/CaseName.h"

#include "HookProbe.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "support/Harness.h"

namespace {
using Lines = std::vector<std::string>;
using tl::SceneManager;
using tl::Time;

// Waits for a scene load and notes the frame it saw it done in.
class Loader : public tl::Component {
public:
  std::shared_ptr<tl::AsyncOperation> op;
  // Stays -1 until the wait ends, so a routine that never resumed cannot pass for a frame number.
  long long doneFrame = -1;
  // The operation is taken by value so that the suspended coroutine holds its own share of it; a
  // reference could dangle once the caller has moved on.
  tl::Routine Await(std::shared_ptr<tl::AsyncOperation> wait) {
    co_await tl::WaitFor{wait};
    doneFrame = Time::frameCount();
  }
};

// Registers two scenes of one probe each, whose label starts its journal lines, as in
// "menu.OnDisable". A load called from the test body between frames happens at once, while one
// asked for inside a frame or a hook waits for the next frame.
class SceneLoads : public testing_support::RuntimeTest {
protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    HookProbe::quietUpdates = true;
    // Each probe notes the active scene as it wakes.
    runtime->RegisterScene(1, "Menu",
                           [](tl::Scene& s) { s.CreateObject("menu").AddComponent<HookProbe>("menu"); });
    runtime->RegisterScene(2, "Play",
                           [](tl::Scene& s) { s.CreateObject("play").AddComponent<HookProbe>("play"); });
  }
  // Hands over the journal and leaves it empty, so the next check sees only what happened after
  // this call.
  static Lines take() { return std::exchange(HookProbe::journal, {}); }
};

TEST_F(SceneLoads, ALoadLogsOneLineWithBuildIndexAndName) {
  tl::LogCapture log;
  runtime->LoadScene(1);
  runtime->LoadScene("Play");
  // Stops the test here on a wrong count, since the lines below index into the list.
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[0].text, "Loaded scene 1 \"Menu\"");
  EXPECT_EQ(log.lines()[1].text, "Loaded scene 2 \"Play\"");
}

TEST_F(SceneLoads, TheOldSceneGoesBeforeTheNewOneWakesUnderItsOwnName) {
  runtime->LoadScene("Menu");
  std::string seen;
  int seenIndex = -1;
  runtime->RegisterScene(3, "Shop", [&](tl::Scene& s) {
    HookProbe& p = s.CreateObject("shop").AddComponent<HookProbe>("shop");
    // The hook is set after AddComponent and still catches Awake, because objects wake only once
    // the scene builder has returned.
    p.onAwake = [&](HookProbe&) {
      seen = SceneManager::activeSceneName();
      seenIndex = SceneManager::activeSceneBuildIndex();
    };
  });
  // Drops the lines from Menu's own waking.
  take();
  runtime->LoadScene("Shop");
  EXPECT_EQ(take(), (Lines{"menu.OnDisable", "menu.OnDestroy", "shop.Awake", "shop.OnEnable"}));
  EXPECT_EQ(seen, "Shop");
  EXPECT_EQ(seenIndex, 3);
}

TEST_F(SceneLoads, ALoadAskedForInsideAFrameHappensAtTheStartOfTheNext) {
  runtime->LoadScene("Menu");
  HookProbe& menu = *runtime->FindObjectOfType<HookProbe>();
  menu.onUpdate = [](HookProbe&) {
    // The request comes in the Update of frame 2. That frame still finishes in Menu, LateUpdate
    // included, and the switch to Play comes with frame 3.
    if (Time::frameCount() == 2) SceneManager::LoadScene("Play");
  };
  menu.onLateUpdate = [](HookProbe& self) {
    if (Time::frameCount() == 2)
      HookProbe::journal.push_back("LateUpdate in " + SceneManager::activeSceneName());
    (void)self;
  };
  frames(2);
  EXPECT_EQ(SceneManager::activeSceneName(), "Menu");
  EXPECT_EQ(HookProbe::journal.back(), "LateUpdate in Menu");
  frames(1);
  EXPECT_EQ(SceneManager::activeSceneName(), "Play");
}

TEST_F(SceneLoads, ALoadAskedForByAHookOutsideAFrameWaitsForTheNextFrame) {
  runtime->LoadScene("Menu");
  // A hook run by a call from outside the loop (here: switching a component on).
  HookProbe& q = tl::CreateObject("asker").AddComponent<HookProbe>("asker");
  // The hook is put in while the component is off, so that switching it on below is what runs it.
  q.setEnabled(false);
  q.onEnable = [](HookProbe&) { SceneManager::LoadScene("Play"); };
  q.setEnabled(true);
  EXPECT_EQ(SceneManager::activeSceneName(), "Menu") << "the scene must not go under the hook that asked";
  frames(1);
  EXPECT_EQ(SceneManager::activeSceneName(), "Play");
}

class AsyncLoad : public SceneLoads, public ::testing::WithParamInterface<double> {};

TEST_P(AsyncLoad, CompletesAtTheStartOfTheNextFrameWhateverTheTimeScale) {
  runtime->LoadScene("Menu");
  // At scale 0 game time stands still, so a load that waited on game time would never finish.
  Time::setTimeScale(static_cast<float>(GetParam()));
  tl::GameObject& keeper = tl::CreateObject("keeper");
  // The loader has to outlive Menu, or its routine would go with the old scene before it could
  // resume.
  tl::DontDestroyOnLoad(keeper);
  Loader& loader = keeper.AddComponent<Loader>();
  frames(3);
  auto op = SceneManager::LoadSceneAsync("Play");
  ASSERT_TRUE(op);
  EXPECT_FALSE(op->isDone) << "never done inside the call, even between frames";
  loader.StartCoroutine(loader.Await(op));
  EXPECT_EQ(SceneManager::activeSceneName(), "Menu");
  frames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(SceneManager::activeSceneName(), "Play");
  // Three frames ran before the request, so the load completes in frame 4.
  EXPECT_EQ(loader.doneFrame, 4) << "a routine waiting on the load resumes in the frame it completes";
}

INSTANTIATE_TEST_SUITE_P(Scales, AsyncLoad, ::testing::Values(1.0, 0.0, 1.4), [](const auto& testCase) {
  return "TimeScale" + testing_support::CaseName(testCase.param);
});

// The replaced operation must still finish, or a routine waiting on it would hang for good.
TEST_F(SceneLoads, TheLatestRequestWinsAndTheReplacedOneStillReportsDone) {
  runtime->LoadScene("Menu");
  auto first = SceneManager::LoadSceneAsync("Play");
  auto second = SceneManager::LoadSceneAsync("Menu");
  frames(1);
  EXPECT_TRUE(first->isDone);
  EXPECT_TRUE(second->isDone);
  EXPECT_EQ(SceneManager::activeSceneName(), "Menu");
}

TEST_F(SceneLoads, UnknownScenesAreRefusedWithAnError) {
  tl::LogCapture log;
  EXPECT_FALSE(SceneManager::LoadScene(9));
  EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
  // An async refusal gives null, so the caller has no operation to wait on. The four refused calls
  // log one error each.
  EXPECT_EQ(SceneManager::LoadSceneAsync(9), nullptr);
  EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
  EXPECT_EQ(log.count(tl::LogLevel::Error), 4);
  EXPECT_TRUE(log.contains("Nowhere"));
}

TEST_F(SceneLoads, TimeSinceLevelLoadCountsGameTimeFromTheLoad) {
  runtime->LoadScene("Menu");
  seconds(1);
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 1.0, 1e-4);
  EXPECT_NEAR(Time::time(), 1.0, 1e-4);
  SceneManager::LoadScene("Play");
  // The load resets only the level clock. At scale 0 the next second leaves that at 0.5, while
  // unscaled time goes on to 1 + 0.5 + 1 = 2.5.
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.0, 1e-6);
  seconds(0.5);
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.5, 1e-4);
  Time::setTimeScale(0);
  seconds(1);
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.5, 1e-4);
  EXPECT_NEAR(Time::unscaledTime(), 2.5, 1e-4);
}

TEST_F(SceneLoads, HandlesIntoTheOldSceneAreNoneKeptObjectsStayAwakeAndEnabled) {
  runtime->LoadScene("Menu");
  tl::Handle<HookProbe> menu(runtime->FindObjectOfType<HookProbe>());
  tl::GameObject& keeper = tl::CreateObject("keeper");
  HookProbe& kept = keeper.AddComponent<HookProbe>("kept");
  // The child is never marked itself; it is kept because its parent is.
  tl::CreateObject("keptChild", &keeper).AddComponent<HookProbe>("keptChild");
  tl::DontDestroyOnLoad(keeper);
  tl::Handle<HookProbe> hk(kept);
  frames(2);
  take();
  SceneManager::LoadScene("Play");
  EXPECT_FALSE(menu);
  EXPECT_TRUE(hk);
  // No line from either kept probe appears: they are not disabled, destroyed or woken again.
  EXPECT_EQ(take(), (Lines{"menu.OnDisable", "menu.OnDestroy", "play.Awake", "play.OnEnable"}));
  EXPECT_EQ(runtime->Find("keptChild")->transform().parent(), &keeper.transform());
  SceneManager::LoadScene("Menu");
  EXPECT_TRUE(hk);
  // The three are the new menu probe, kept and keptChild; the first menu probe and play are gone.
  EXPECT_EQ(runtime->FindObjectsOfType<HookProbe>().size(), 3u);
}

// Keeping an object takes it out of the scene while the scene's objects are still being woken. A
// walk by position over the shrinking list would step past "after".
TEST_F(SceneLoads, KeepingAnObjectInsideAwakeDoesNotSkipTheNextObjectsWaking) {
  runtime->RegisterScene(4, "Boot", [](tl::Scene& s) {
    for (const char* name : {"first", "singleton", "after", "last"}) {
      HookProbe& p = s.CreateObject(name).AddComponent<HookProbe>(name);
      if (std::string(name) == "singleton")
        p.onAwake = [](HookProbe& self) { tl::DontDestroyOnLoad(self.gameObject()); };
    }
  });
  runtime->LoadScene("Boot");
  EXPECT_EQ(take(), (Lines{"first.Awake", "first.OnEnable", "singleton.Awake", "singleton.OnEnable",
                           "after.Awake", "after.OnEnable", "last.Awake", "last.OnEnable"}));
}

TEST_F(SceneLoads, AnObjectKeptByTheSceneBuilderWakesWithItsScene) {
  runtime->RegisterScene(4, "Boot", [](tl::Scene& s) {
    tl::GameObject& o = s.CreateObject("kept");
    o.AddComponent<HookProbe>("kept");
    tl::DontDestroyOnLoad(o);
    s.CreateObject("other").AddComponent<HookProbe>("other");
  });
  runtime->LoadScene("Boot");
  // "kept" was created first but wakes last, after the objects that stayed in the scene.
  EXPECT_EQ(take(), (Lines{"other.Awake", "other.OnEnable", "kept.Awake", "kept.OnEnable"}));
  SceneManager::LoadScene("Menu");
  EXPECT_NE(runtime->Find("kept"), nullptr);
}

TEST_F(SceneLoads, AChildPutUnderAKeptObjectIsKeptWithIt) {
  runtime->LoadScene("Menu");
  tl::GameObject& keeper = tl::CreateObject("keeper");
  tl::DontDestroyOnLoad(keeper);
  tl::GameObject& moved = tl::CreateObject("moved");
  // Reparenting alone is enough here: "moved" is never passed to DontDestroyOnLoad.
  moved.transform().SetParent(&keeper.transform());
  tl::Handle<tl::GameObject> h(moved);
  SceneManager::LoadScene("Play");
  EXPECT_TRUE(h);
  frames(1);
  EXPECT_TRUE(h);
}

} // namespace
