/*
 * Drives CubeAction the way a scene does and checks what happens to a target object. make builds
 * an action on an inactive object, and the test fills in its fields and switches it on. A text
 * raised on the static hub GameEventHub::CubeActionCall then reaches the subscribed actions, which
 * compare it with their ScriptName. Tests that build actions in a loop destroy them and let a
 * frame pass before the next round.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "play/GameEventHub.h"
#include "screens/CubeAction.h"
#include "support/Harness.h"

namespace {

// Records the calls it gets. The table after it registers Ping and Say by name, which lets an
// action reach them through a string such as "Ping".
class Receiver : public tl::Component {
public:
  TL_OPS()
  int pings = 0;
  std::string lastText;
  void Ping() { ++pings; }
  void Say(const std::string& t) { lastText = t; }
};
TL_OPS_BEGIN(Receiver, tl::Component)
TL_OP(Ping)
TL_OP_TEXT(Say)
TL_OPS_END()

class CubeActionTest : public testing_support::RuntimeTest {
protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    emptyScene();
    target = &scene().CreateObject("Lamp");
    target->setTag("Lights");
    target->SetActive(false);
  }
  // An action on its own object, inactive until the test has configured it.
  CubeAction& make(CubeActionSource source, CubeActionTask task) {
    tl::GameObject& o = scene().CreateObject("Action");
    // Switched off before the component is added; otherwise a WhenEnabled action would run with
    // its fields still unset.
    o.SetActive(false);
    auto& a = o.AddComponent<CubeAction>();
    a.SelectionState = source;
    a.selectedTask = task;
    // The scene's own reference: finding by name only sees active objects.
    a.findMethod = CubeActionTarget::byCollision;
    a.Target = tl::Handle<tl::GameObject>(*target);
    return a;
  }
  tl::GameObject* target = nullptr;
};

// The raised text is sought inside ScriptName, not the other way round, and case counts:
// "DiamondTween" is part of the two-name list but not of "Tween".
TEST_F(CubeActionTest, HubTextMustStandInsideTheScriptName) {
  struct Case {
    const char* scriptName;
    const char* sender;
    bool acts;
  };
  const Case cases[] = {
      {"DiamondTween CoinEndTween", "DiamondTween", true},
      {"DiamondTween CoinEndTween", "CoinEndTween", true},
      {"DiamondTween CoinEndTween", "DistanceTween", false},
      {"Tween", "DiamondTween", false}, // the common ending alone answers none
      {"diamondtween", "DiamondTween", false},
  };
  for (const Case& k : cases) {
    target->SetActive(false);
    CubeAction& a = make(CubeActionSource::ScriptCall, CubeActionTask::Activate);
    a.ScriptName = k.scriptName;
    a.gameObject().SetActive(true);
    GameEventHub::CubeActionCall.Raise(k.sender);
    EXPECT_EQ(target->activeSelf(), k.acts) << k.scriptName << " / " << k.sender;
    // Left alive, the first case's action would also answer "DiamondTween" in the fourth, where
    // the lamp must stay off.
    tl::Destroy(a.gameObject());
    frames(1);
  }
}

TEST_F(CubeActionTest, EnableAndDisableSourcesAndTheirSubscription) {
  CubeAction& on = make(CubeActionSource::WhenEnabled, CubeActionTask::Activate);
  on.gameObject().SetActive(true);
  EXPECT_TRUE(target->activeSelf());
  // Switching this one on must change nothing; its action runs when it is switched off.
  CubeAction& off = make(CubeActionSource::WhenDisabled, CubeActionTask::Deactivate);
  off.gameObject().SetActive(true);
  EXPECT_TRUE(target->activeSelf());
  // Counted with both actions on, so that switching one off must take away exactly one subscriber.
  const int subscribed = GameEventHub::CubeActionCall.subscriberCount();
  off.gameObject().SetActive(false);
  EXPECT_FALSE(target->activeSelf());
  EXPECT_EQ(GameEventHub::CubeActionCall.subscriberCount(), subscribed - 1);
}

TEST_F(CubeActionTest, PassingContactsSetTheTargetWhateverTheSource) {
  // The action sits on a trigger; a moving body crosses it.
  CubeAction& a = make(CubeActionSource::ScriptCall, CubeActionTask::Deactivate);
  a.ScriptName = "Go";
  a.findMethod = CubeActionTarget::byCollision;
  a.SelectedObject = CubeActionFilter::SpecifiedTag;
  // The mover's tag is "Player", so the filter text need not be the whole tag.
  a.otherObjectName = "Play";
  a.gameObject().AddComponent<tl::BoxCollider>().isTrigger = true;
  a.gameObject().SetActive(true);

  tl::GameObject& mover = scene().CreateObject("Cube");
  mover.setTag("Player");
  mover.transform().setPosition({0, 0, -5});
  mover.AddComponent<tl::BoxCollider>();
  mover.AddComponent<tl::Rigidbody>();
  frames(2);
  // Moved from five units away onto the trigger; the frames before and after let physics see the
  // two apart first and then in contact.
  mover.transform().setPosition({0, 0, 0});
  frames(2);
  ASSERT_TRUE(a.Target);
  EXPECT_EQ(a.Target.get(), &mover);
  // The contact has replaced the lamp as Target, so the action now switches off the mover itself.
  GameEventHub::CubeActionCall.Raise("Go");
  EXPECT_FALSE(mover.activeSelf());
}

TEST_F(CubeActionTest, DelayedActionWaitsGameTimeAndDiesWithItsObject) {
  CubeAction& a = make(CubeActionSource::ScriptCall, CubeActionTask::Activate);
  a.ScriptName = "Later";
  a.DelayInAction = 0.5f;
  a.gameObject().SetActive(true);
  GameEventHub::CubeActionCall.Raise("Later");
  seconds(0.4);
  EXPECT_FALSE(target->activeSelf());
  // With time stopped, a whole second adds nothing to the 0.4 s already waited. Once it runs
  // again, 0.15 s more makes 0.55 s, past the delay of 0.5 s.
  tl::Time::setTimeScale(0);
  seconds(1);
  EXPECT_FALSE(target->activeSelf());
  tl::Time::setTimeScale(1);
  seconds(0.15);
  EXPECT_TRUE(target->activeSelf());

  target->SetActive(false);
  GameEventHub::CubeActionCall.Raise("Later");
  seconds(0.2);
  a.gameObject().SetActive(false); // switched off before the delay: no action
  seconds(1);
  EXPECT_FALSE(target->activeSelf());
}

TEST_F(CubeActionTest, MissingTargetsAreSkippedWithOneLine) {
  CubeAction& a = make(CubeActionSource::ScriptCall, CubeActionTask::Activate);
  a.ScriptName = "Go";
  a.findMethod = CubeActionTarget::byTag;
  a.value = "NoSuchTag";
  a.gameObject().SetActive(true);
  // One capture spans both raises, so its count runs on: 1 after the tag that matches nothing, 2
  // after the destroyed Target.
  tl::LogCapture log;
  GameEventHub::CubeActionCall.Raise("Go");
  EXPECT_EQ(log.count(tl::LogLevel::Warning), 1);

  a.findMethod = CubeActionTarget::byCollision;
  a.Target = tl::Handle<tl::GameObject>(*target);
  tl::Destroy(*target);
  frames(1);
  GameEventHub::CubeActionCall.Raise("Go");
  EXPECT_EQ(log.count(tl::LogLevel::Warning), 2);
}

TEST_F(CubeActionTest, TasksOnTheTarget) {
  // Active, because the search by name used below would not see it otherwise.
  target->SetActive(true);
  auto& receiver = target->AddComponent<Receiver>();
  tl::GameObject& parent = scene().CreateObject("Parent");
  parent.transform().setPosition({10, 0, 0});
  target->transform().SetParent(&parent.transform(), false);

  CubeAction& a = make(CubeActionSource::ScriptCall, CubeActionTask::SendMessage);
  a.ScriptName = "Go";
  a.functionName = "Ping";
  a.findMethod = CubeActionTarget::byName;
  a.value = "Lamp";
  a.gameObject().SetActive(true);
  // Reuses one action with a new task each time, so fields set for an earlier task stay in force
  // for the later ones.
  const auto run = [&](CubeActionTask task) {
    a.selectedTask = task;
    GameEventHub::CubeActionCall.Raise("Go");
  };
  run(CubeActionTask::SendMessage);
  // A broadcast reaches the target's own components too, which makes the second ping.
  run(CubeActionTask::BroadCastMessage);
  EXPECT_EQ(receiver.pings, 2);
  a.functionName = "Nobody";
  {
    tl::LogCapture log;
    run(CubeActionTask::SendMessage); // a missing receiver is no error
    EXPECT_EQ(log.count(tl::LogLevel::Error), 0);
    EXPECT_EQ(log.count(tl::LogLevel::Warning), 0);
  }
  EXPECT_EQ(receiver.pings, 2);

  a.position = {1, 2, 3};
  a.isLocal = false; // parent-relative
  // The parent's 10 plus 1 makes x = 11; taken as a world position, the same field gives x = 1.
  run(CubeActionTask::SetPosition);
  EXPECT_EQ(target->transform().position(), tl::Vec3(11, 2, 3));
  a.isLocal = true; // world
  run(CubeActionTask::SetPosition);
  EXPECT_EQ(target->transform().position(), tl::Vec3(1, 2, 3));
  a.Scale = {2, 2, 2};
  run(CubeActionTask::SetTransfrom);
  EXPECT_EQ(target->transform().localScale(), tl::Vec3(2, 2, 2));
  // Adds position to where the lamp stands: (1, 2, 3) + (1, 2, 3) = (2, 4, 6), with the doubled
  // scale not stretching the step.
  run(CubeActionTask::Translate);
  EXPECT_EQ(target->transform().position(), tl::Vec3(2, 4, 6));
  for (auto inert : {CubeActionTask::PlaySingleShotSound, CubeActionTask::AddCoins, CubeActionTask::AddScore,
                     static_cast<CubeActionTask>(42)})
    run(inert);
  EXPECT_EQ(target->transform().position(), tl::Vec3(2, 4, 6));
  // Comes last, since it removes the lamp; the frame lets the removal finish before the search.
  run(CubeActionTask::DestroyTarget);
  frames(1);
  EXPECT_EQ(runtime->Find("Lamp"), nullptr);
}

TEST_F(CubeActionTest, CallListsAndTheDualScriptCallCheck) {
  target->SetActive(true);
  auto& receiver = target->AddComponent<Receiver>();
  CubeAction& a = make(CubeActionSource::ScriptCall, CubeActionTask::Activate);
  a.ScriptName = "Go";
  a.SelectionActionType = CubeActionMode::KestrelEvents;
  // Each entry names a component, a method and the text for it; Ping takes no text, so its entry
  // leaves that empty.
  a.KestrelAction = {{tl::Handle<tl::Component>(receiver), "Say", "hello", 0},
                     {tl::Handle<tl::Component>(receiver), "Ping", "", 0}};
  a.gameObject().SetActive(true);
  GameEventHub::CubeActionCall.Raise("Go");
  EXPECT_EQ(receiver.lastText, "hello");
  EXPECT_EQ(receiver.pings, 1);

  CubeAction& echo = make(CubeActionSource::ScriptCall, CubeActionTask::CubeActionScriptCall);
  echo.ScriptName = "Echo";
  // Called by hand because this object is never switched on, and waking is what otherwise brings
  // the check about.
  echo.OnValidate();
  EXPECT_EQ(echo.ScriptName, "Dual Script Call Wont Work");
}

// Raising a text from inside the raise of the same text would never end: the hub refuses
// the inner raise, so each action runs once per outside raise.
TEST_F(CubeActionTest, ActionsThatAnswerTheirOwnTextRunOnceAndTheLoopIsRefusedWithOneLine) {
  struct Case {
    const char* what;
    int actions;
  };
  for (const Case& k : {Case{"an action answering itself", 1}, Case{"two answering each other", 2}}) {
    SCOPED_TRACE(k.what);
    std::vector<CubeAction*> actions;
    for (int i = 0; i < k.actions; ++i) {
      CubeAction& echo = make(CubeActionSource::ScriptCall, CubeActionTask::CubeActionScriptCall);
      echo.ScriptName = "Echo";
      echo.gameObject().SetActive(true);
      EXPECT_EQ(echo.ScriptName, "Dual Script Call Wont Work") << "checked when it wakes";
      actions.push_back(&echo);
    }
    tl::LogCapture log;
    GameEventHub::CubeActionCall.Raise("Echo");
    EXPECT_EQ(log.count(tl::LogLevel::Warning), 0) << "the old name answers nothing";
    GameEventHub::CubeActionCall.Raise("Dual Script Call Wont Work");
    // The outer raise reaches every action; each one's own raise is refused.
    EXPECT_EQ(log.count(tl::LogLevel::Warning), k.actions);
    EXPECT_TRUE(log.contains("Dual Script Call Wont Work"));
    // Actions left over would answer the next case as well, giving three refusals instead of two.
    for (CubeAction* a : actions)
      tl::Destroy(a->gameObject());
    frames(1);
  }
}

TEST_F(CubeActionTest, ARaiseOfAnotherTextInsideARaiseStillArrives) {
  target->SetActive(false);
  // Waking swaps the relay's "Second" for the fixed text, which is what the lamp's action listens
  // to.
  CubeAction& relay = make(CubeActionSource::ScriptCall, CubeActionTask::CubeActionScriptCall);
  relay.ScriptName = "Second";
  relay.SelectionState = CubeActionSource::ScriptCall;
  relay.gameObject().SetActive(true);
  CubeAction& lamp = make(CubeActionSource::ScriptCall, CubeActionTask::Activate);
  lamp.ScriptName = "Dual Script Call Wont Work";
  lamp.gameObject().SetActive(true);
  // "First" reaches the relay through a call list, whose raise of its own (renamed) text
  // lights the lamp one raise deeper.
  CubeAction& first = make(CubeActionSource::ScriptCall, CubeActionTask::Activate);
  first.ScriptName = "First";
  first.SelectionActionType = CubeActionMode::KestrelEvents;
  first.KestrelAction = {{tl::Handle<tl::Component>(relay), "ProcessAction", "", 0}};
  first.gameObject().SetActive(true);
  // The relay also listens to the text it raises, so the inner raise comes back to it and its
  // repeat is refused with a warning, which the capture takes up.
  tl::LogCapture log;
  GameEventHub::CubeActionCall.Raise("First");
  EXPECT_TRUE(target->activeSelf());
}

} // namespace
