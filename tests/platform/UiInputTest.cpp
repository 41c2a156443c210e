// Pointer routing: clicks by control name, interactability, sliders, state colours,
// group alpha, cross-fades and the replay's control locator.
#include <gtest/gtest.h>

#include "app/Script.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "tests/platform/UiTestSupport.h"

// Lists the operations that listeners can call by their name as text. The tests below pass such
// names to AddListener or put them straight into a listener list.
TL_OPS_BEGIN(testing_support::ClickLog, tl::Component)
TL_OP_TEXT(OnButtonClick)
TL_OP(PurchaseStage)
TL_OP_INT(OnValue)
TL_OP_TEXT(OnRelease)
TL_OPS_END()

namespace {
using testing_support::UiTest;
using tl::Vec2;
using V = std::vector<std::string>;

TEST_F(UiTest, ATapOnAButtonSendsItsNameToThePanelHandler) {
  // The first name is the object's, the second is the text the button sends when clicked; the
  // handler records the second.
  auto& play = button("PlayBtn", "Play", {0, 300});
  auto& store = button("StoreBtn", "Store", {0, -300});
  // Built by hand because this button calls an operation that takes no text. Its click is
  // therefore counted in plain and adds nothing to names.
  auto& buy = element("Buy", nullptr, {0.5f, 0}, {0, 200}, {300, 120});
  buy.AddComponent<tl::Image>();
  buy.AddComponent<tl::Button>().AddListener(*handler, "PurchaseStage");

  tap(centerOf(play.gameObject()));
  tap(centerOf(store.gameObject()));
  tap(centerOf(buy));
  tap({5, 5}); // nothing there
  EXPECT_EQ(handler->names, (V{"Play", "Store"}));
  EXPECT_EQ(handler->plain, 1);
}

TEST_F(UiTest, PressAndReleaseMustBothLandOnTheSameInteractableButton) {
  auto& a = button("A", "A", {0, 300});
  auto& b = button("B", "B", {0, -300});
  // Both centres are in window pixels, the space in which the pointer events are given.
  const Vec2 pa = centerOf(a.gameObject()), pb = centerOf(b.gameObject());

  down(pa);
  up(pb);
  EXPECT_TRUE(handler->names.empty()) << "pressed on one, released on another";

  down({5, 5});
  up(pa);
  EXPECT_TRUE(handler->names.empty()) << "pressed on nothing";

  // Only the controls under the press and under the release count, not the path between them.
  down(pa);
  move(pb);
  move(pa);
  up(pa);
  EXPECT_EQ(handler->names, V{"A"}) << "wandering off and back is still a click";

  // Held over several frames before the release: one click, at the release.
  down(pb);
  // Holding must not repeat the click, so names is unchanged until the release.
  frames(5);
  EXPECT_EQ(handler->names, V{"A"});
  up(pb);
  EXPECT_EQ(handler->names, (V{"A", "B"}));
}

TEST_F(UiTest, NonInteractableButtonsIgnoreClicksAndShowTheDisabledColour) {
  auto& b = button("Buy", "Buy", {0, 0});
  const Vec2 p = centerOf(b.gameObject());
  b.interactable(false);
  tap(p);
  EXPECT_TRUE(handler->names.empty());
  EXPECT_EQ(b.state(), tl::Selectable::State::Disabled);
  EXPECT_FLOAT_EQ(drawn("Buy")->color.a, b.colors.disabledColor.a);

  // Switched off between press and release: no click.
  b.interactable(true);
  // The press lands while the button is still on, so the release has to check again whether it may
  // click.
  down(p);
  b.interactable(false);
  up(p);
  EXPECT_TRUE(handler->names.empty());

  // A group above that is not interactable switches every button below it off.
  b.interactable(true);
  // The group sits on the canvas object, above the button. The button's own flag stays true, yet
  // IsInteractable() answers false because it also takes the groups above into account.
  auto& group = canvasObject->AddComponent<tl::CanvasGroup>();
  group.interactable = false;
  tap(p);
  EXPECT_TRUE(handler->names.empty());
  EXPECT_FALSE(b.IsInteractable());
  group.interactable = true;
  tap(p);
  EXPECT_EQ(handler->names, V{"Buy"});
  EXPECT_EQ(b.state(), tl::Selectable::State::Highlighted) << "the pointer rests on it";
}

TEST_F(UiTest, APressShowsThePressedColourWhileHeldOverTheButton) {
  auto& b = button("B", "B", {0, 0});
  b.colors.pressedColor = tl::Color{0.5f, 0.5f, 0.5f, 1};
  down(centerOf(b.gameObject()));
  EXPECT_EQ(b.state(), tl::Selectable::State::Pressed);
  EXPECT_FLOAT_EQ(drawn("B")->color.r, 0.5f);
  // Sliding off while still holding drops the pressed look straight away, without waiting for the
  // release.
  move({5, 5});
  EXPECT_EQ(b.state(), tl::Selectable::State::Normal);
  up({5, 5});
  EXPECT_FLOAT_EQ(drawn("B")->color.r, 1.0f);
}

TEST_F(UiTest, AnOverlayImageKeepsTheButtonBelowOutOfReach) {
  auto& select = button("SelectBtn", "Select", {0, 0});
  // Made after the button under the same canvas, so it lies on top, and at 1000 by 1000 units it
  // covers the button's centre. It has no click handler, but it still takes the hit.
  auto& overlay = image("LockOverlay", nullptr, {0.5f, 0.5f}, {0, 0}, {1000, 1000});
  const Vec2 p = centerOf(select.gameObject());
  tap(p);
  EXPECT_TRUE(handler->names.empty());
  EXPECT_FALSE(ui().LocateControl("Select"));
  // With the overlay inactive, the same point reaches the button again.
  overlay.gameObject().SetActive(false);
  tap(p);
  EXPECT_EQ(handler->names, V{"Select"});
}

TEST_F(UiTest, AButtonsOwnLabelDoesNotStealItsClicks) {
  auto& b = button("Btn", "Resume", {0, 0});
  auto& label = element("Label", &b.gameObject(), {0.5f, 0.5f}, {0, 0}, {300, 120}).AddComponent<tl::Text>();
  label.text("RESUME");
  // Labels let the pointer through by default. Making this one a target puts it first under the
  // pointer, so the click has to find its way up to the parent button.
  label.raycastTarget = true;
  tap(centerOf(b.gameObject()));
  EXPECT_EQ(handler->names, V{"Resume"});
}

TEST_F(UiTest, SliderClampsRoundsAndReportsEachChange) {
  auto& o = element("Progress", nullptr, {0.5f, 0.5f}, {0, 0}, {800, 40});
  o.AddComponent<tl::Image>();
  auto* fill = element("Fill", &o, {0, 0}, {0, 0}, {0, 0}).GetComponent<tl::RectTransform>();
  // The anchors now span the full height but no width. With a size of zero, the fill's width comes
  // from anchorMax.x alone, which the slider sets to its fraction.
  fill->anchorMax = {0, 1};
  auto& s = o.AddComponent<tl::Slider>();
  s.fillRect = fill;
  s.onValueChanged.push_back({tl::Handle<tl::Component>(*handler), "OnValue", {}, 0});
  // Set before the value, because value() clamps to the current maximum.
  s.maxValue(116);
  s.value(50);
  EXPECT_FLOAT_EQ(s.value(), 50);
  // The fill shows the value as a share of the range: 50 of 116 is about 0.431.
  EXPECT_NEAR(fill->anchorMax.x, 50.0f / 116.0f, 1e-6);
  s.value(50); // no change, no call
  s.value(500);
  EXPECT_FLOAT_EQ(s.value(), 116);
  s.value(-3);
  EXPECT_FLOAT_EQ(s.value(), 0);
  s.wholeNumbers(true);
  s.value(7.6f);
  EXPECT_FLOAT_EQ(s.value(), 8);
  // Five values were set but only four reported: the second 50 changed nothing. The handler gets
  // the value after clamping and rounding, so 500 arrives as 116 and 7.6 as 8.
  EXPECT_EQ(handler->numbers, (std::vector<int>{50, 116, 0, 8}));
  // Lowering the maximum below the value pulls the value in.
  s.maxValue(5);
  EXPECT_FLOAT_EQ(s.value(), 5);
}

TEST_F(UiTest, DraggingAnInteractableSliderFollowsThePointer) {
  auto& o = element("Volume", nullptr, {0.5f, 0.5f}, {0, 0}, {1000, 100});
  o.AddComponent<tl::Image>();
  auto& s = o.AddComponent<tl::Slider>();
  s.maxValue(10);
  s.wholeNumbers(true);
  // Taken in window pixels, so the pointer positions below are shares of the drawn width whatever
  // the canvas scale.
  const tl::UiRect r = *ui().WindowRect(o);
  down({r.x + r.w * 0.25f, r.y + 10});
  EXPECT_FLOAT_EQ(s.value(), 3); // 2.5 rounds away from zero
  move({r.x + r.w * 0.9f, r.y + 10});
  EXPECT_FLOAT_EQ(s.value(), 9);
  // The pointer is far outside the slider here, yet the drag goes on: a slider that was pressed
  // keeps following until the release.
  move({r.x + r.w * 2.0f, r.y + 10}); // off the end: clamped
  EXPECT_FLOAT_EQ(s.value(), 10);
  up({r.x + r.w * 2.0f, r.y + 10});
  // The left edge would set 0 if the drag were still running.
  move({r.x, r.y + 10});
  EXPECT_FLOAT_EQ(s.value(), 10) << "released: no longer follows";

  s.interactable(false);
  // A press in the middle would set 5 if the slider still reacted.
  down({r.x + r.w * 0.5f, r.y + 10});
  up({r.x + r.w * 0.5f, r.y + 10});
  EXPECT_FLOAT_EQ(s.value(), 10);
}

TEST_F(UiTest, CrossFadesRunOnGameTimeOrOnRealTimeDuringAPause) {
  auto& realTime = image("Real", nullptr, {0.5f, 0.5f}, {0, 300}, {100, 100});
  auto& gameTime = image("Game", nullptr, {0.5f, 0.5f}, {0, -300}, {100, 100});
  auto& label = element("Label", nullptr, {0.5f, 0.5f}, {0, 0}, {100, 100}).AddComponent<tl::Text>();
  label.text("PAUSED");
  // Stops game time, so only fades that run on real time can advance.
  tl::Time::setTimeScale(0);

  // The list type is spelled out because pointers to images and to a text have no common type to
  // deduce. A duration of 0 sets the alpha at once.
  for (tl::Graphic* g : std::initializer_list<tl::Graphic*>{&realTime, &gameTime, &label})
    g->CrossFadeAlpha(0, 0, true);
  // The draw list is checked next, and it needs a frame to pick up the new alpha.
  frames(1);
  EXPECT_EQ(drawn("Real"), nullptr) << "alpha 0 at once";
  realTime.CrossFadeAlpha(1, 4, true);
  gameTime.CrossFadeAlpha(1, 4, false);
  label.CrossFadeAlpha(1, 0, true);
  // Two of the four seconds pass: the real-time fade is halfway, the game-time one has not begun,
  // and the label's zero-length fade is already done.
  seconds(2);
  EXPECT_NEAR(realTime.fadeAlpha(), 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(gameTime.fadeAlpha(), 0) << "game time stands still at time scale 0";
  EXPECT_FLOAT_EQ(label.fadeAlpha(), 1);
  EXPECT_NEAR(drawn("Real")->color.a, 0.5f, 0.01f);
  // That makes 4.5 seconds in all, past the end of the fade, which must stop at exactly 1.
  seconds(2.5);
  EXPECT_FLOAT_EQ(realTime.fadeAlpha(), 1);

  tl::Time::setTimeScale(1);
  // The paused seconds do not count afterwards: one second of four gives 0.25.
  seconds(1);
  EXPECT_NEAR(gameTime.fadeAlpha(), 0.25f, 0.01f);
  // A new fade starts from where the running one is.
  gameTime.CrossFadeAlpha(0, 1, false);
  // Half of a one-second fade from 0.25 to 0 gives 0.125. Had it started from the earlier target
  // of 1, it would be 0.5.
  seconds(0.5);
  EXPECT_NEAR(gameTime.fadeAlpha(), 0.125f, 0.01f);

  // An object that is switched off takes the target at once.
  realTime.gameObject().SetActive(false);
  // The duration is 3 seconds, but no frame runs before the check, so the alpha must already be at
  // the target.
  realTime.CrossFadeAlpha(0.2f, 3, true);
  EXPECT_FLOAT_EQ(realTime.fadeAlpha(), 0.2f);
}

TEST_F(UiTest, ControlLocatorFindsOnlyVisibleInteractableControlsByExactName) {
  auto& play = button("PlayBtn", "Play", {0, 200});
  auto& hidden = button("HiddenBtn", "Hidden", {0, -200});
  auto& off = button("OffBtn", "Off", {0, -500});
  // Active and interactable, but 3000 units to the side and so outside the window, where no tap
  // could reach it.
  auto& far = button("FarBtn", "Far", {3000, 0});
  // This button sends no text, so the locator has to fall back on the object's name. The others
  // are found by the text they send, not by names like "PlayBtn".
  auto& plain = element("Purchase", nullptr, {0.5f, 0.5f}, {0, 600}, {200, 100});
  plain.AddComponent<tl::Image>();
  plain.AddComponent<tl::Button>().AddListener(*handler, "PurchaseStage");
  hidden.gameObject().SetActive(false);
  off.interactable(false);
  (void)far;

  // Must hold before the locator is called below; the test stops here otherwise.
  ASSERT_TRUE(runtime->controlLocator);
  const auto at = runtime->controlLocator("Play");
  ASSERT_TRUE(at);
  EXPECT_FLOAT_EQ(at->x, centerOf(play.gameObject()).x);
  EXPECT_FLOAT_EQ(at->y, centerOf(play.gameObject()).y);
  for (const char* missing : {"play", "PLAY", "Hidden", "Off", "Far", "Nothing", ""})
    EXPECT_FALSE(runtime->controlLocator(missing)) << missing;
  EXPECT_TRUE(runtime->controlLocator("Purchase")) << "a button without a text goes by its object's name";

  // Two buttons send the same name: the one on top is the one a tap reaches.
  auto& overlayObject = scene().CreateObject("Popup");
  // The higher sorting order puts this canvas above the fixture's.
  overlayObject.AddComponent<tl::Canvas>().sortingOrder = 5;
  auto& top = button("PlayTop", "Play", {0, -700}, {300, 120}, &overlayObject);
  // The two buttons stand at different heights, so y alone tells which one was found.
  EXPECT_FLOAT_EQ(runtime->controlLocator("Play")->y, centerOf(top.gameObject()).y);
}

TEST_F(UiTest, AReplayClickGoesThroughTheLocatorAndThePointerLikeATap) {
  button("PlayBtn", "Play", {0, 200});
  // Each line gives a time in seconds, an action and a control name. The last one differs from the
  // button's name only in its capital.
  auto parsed = app::ParseScript("0.1 click Play\n0.2 click Play\n0.5 click play\n");
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  app::ScriptPlayer player(std::move(parsed.events));
  app::ScriptPlayer::Status st = app::ScriptPlayer::Status::Running;
  // Each pass feeds the events due by frame / 60 seconds and then runs a frame to handle them, so
  // the clicks fall at about frames 6, 12 and 30. The limit of 60 frames ends the loop even if the
  // status never changes.
  for (int frame = 0; frame < 60 && st == app::ScriptPlayer::Status::Running; ++frame) {
    st = player.feed(*runtime, frame / 60.0);
    frames(1);
  }
  EXPECT_EQ(handler->names, (V{"Play", "Play"}));
  EXPECT_EQ(st, app::ScriptPlayer::Status::MissingControl) << "names are case-sensitive";
  EXPECT_EQ(player.missingControl(), "play");
}

TEST_F(UiTest, PointerTriggersHearThePressAndTheReleaseWhereverItHappens) {
  auto& jump = image("JumpBtn", nullptr, {0.5f, 0.5f}, {0, -600}, {300, 300});
  // The icon lies over the middle of the button, so the press hits it first and has to be passed
  // up to the trigger on its parent.
  auto& icon = image("Icon", &jump.gameObject(), {0.5f, 0.5f}, {0, 0}, {100, 100});
  auto& trigger = jump.gameObject().AddComponent<tl::PointerTrigger>();
  trigger.onPointerDown.push_back({tl::Handle<tl::Component>(*handler), "OnButtonClick", "Jump", 0});
  trigger.onPointerUp.push_back({tl::Handle<tl::Component>(*handler), "OnRelease", "Jump", 0});
  const Vec2 p = centerOf(icon.gameObject());

  down(p);
  EXPECT_EQ(handler->names, V{"Jump"}) << "a press on a child reaches the trigger above it";
  EXPECT_TRUE(handler->released.empty());
  move({5, 5});
  up({5, 5});
  EXPECT_EQ(handler->released, V{"Jump"}) << "released off the button: still its release";

  // A press that starts elsewhere gives the trigger neither call. The second "Jump" in each list
  // below comes from the tap alone.
  down({5, 5});
  up({5, 5});
  tap(p);
  EXPECT_EQ(handler->names, (V{"Jump", "Jump"}));
  EXPECT_EQ(handler->released, (V{"Jump", "Jump"}));
}

// A click runs inside the runtime's pass over its modules; a handler that brings up a
// module for the first time (the scene's first collider) must not upset that pass.
class ModuleMaker : public tl::Component {
public:
  TL_OPS()
  struct Counting : tl::RuntimeModule {
    int afterUpdates = 0;
    void afterUpdate() override { ++afterUpdates; }
  };
  // Held by pointer so that each module stays at the same address while the vector grows; the
  // runtime is handed a reference to it.
  std::vector<std::unique_ptr<Counting>> made;
  void Make() {
    // Adds many modules in one call, so that a module list which has to move its storage when it
    // grows would do so in the middle of the pass.
    for (int i = 0; i < 64; ++i) {
      made.push_back(std::make_unique<Counting>());
      tl::Runtime::Current().AddModule(*made.back());
    }
  }
  // The runtime must let go of the modules before this component frees them, or it would go on
  // calling destroyed objects.
  void OnDestroy() override {
    for (auto& m : made)
      tl::Runtime::Current().RemoveModule(*m);
  }
};
TL_OPS_BEGIN(ModuleMaker, tl::Component)
TL_OP(Make)
TL_OPS_END()

TEST_F(UiTest, AClickHandlerMayAddRuntimeModules) {
  auto& maker = scene().CreateObject("Maker").AddComponent<ModuleMaker>();
  auto& o = element("Make", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 120});
  o.AddComponent<tl::Image>();
  o.AddComponent<tl::Button>().AddListener(maker, "Make");
  tap(centerOf(o));
  // Stops the test if the click did nothing, since back() on an empty vector is undefined.
  ASSERT_EQ(maker.made.size(), 64u);
  // The count of 2 relies on this being the only frame run after the one in which the click was
  // handled.
  frames(1);
  EXPECT_EQ(maker.made.back()->afterUpdates, 2) << "joined the pass it was added in, then the next frame's";
}

TEST_F(UiTest, AHandlerThatIsGoneOrLacksTheOperationIsSkippedWithAWarning) {
  auto& b = button("B", "B", {0, 0});
  // Added behind the working listener that button() sets up, so one click meets both: the first
  // still records "B" and the second is skipped.
  b.onClick.push_back({tl::Handle<tl::Component>(*handler), "NoSuchOp", "x", 0});
  tl::LogCapture log;
  tap(centerOf(b.gameObject()));
  EXPECT_EQ(handler->names, V{"B"});
  EXPECT_TRUE(log.contains("has no operation NoSuchOp"));
  // From here on handler must not be used. The listeners hold handles, which can tell that their
  // target is gone, and the check reads only the log.
  tl::Destroy(handler->gameObject());
  tap(centerOf(b.gameObject()));
  EXPECT_TRUE(log.contains("target is gone"));
}

} // namespace
