/*
 * Builds the tutorial's interface in code under one canvas and returns the TutorialController that
 * is wired to it. BuildTutorial makes the widgets through a UiKit and stores those the controller
 * works with in its fields, Hint turns a Gesture description into one looping animation, and
 * TutorialAnimator supplies the clips for the closing message. Animation tracks and button actions
 * are bound by name, so renaming a widget or an operation means changing the matching string as
 * well.
 */
#include "scenes/gameplay/TutorialScreen.h"

#include <memory>
#include <string>

#include "platform/animation/Animation.h"
#include "platform/core/Scene.h"
#include "platform/ui/Ui.h"
#include "play/GameController.h"
#include "play/InputController.h"
#include "play/PlayerController.h"
#include "scenes/UiKit.h"
#include "screens/BackKeyPause.h"
#include "screens/TutorialBackKey.h"
#include "screens/TutorialController.h"

using namespace tl;

namespace scenes {
namespace {

// Written as UTF-8 byte escapes, so the glyphs do not depend on the encoding of the source file.
constexpr const char* kUp = "\xE2\x96\xB2";   // U+25B2
constexpr const char* kDown = "\xE2\x96\xBC"; // U+25BC
constexpr int kTutorialCanvasOrder = 5;

// A gesture hint: a track in the swipe's direction with arrow marks, and a fingertip that
// slides along it again and again.
struct Gesture {
  // Names the hint object and, with "Slide" appended, its clip: "SwipeUp" gives "SwipeUpSlide".
  const char* name;
  Vec2 from, to; // the fingertip's path, canvas units from the hint's middle
  const char* mark;
};

// The fingertip rests at the start until 0.15 s, reaches the far end at 0.85 s and waits there
// until the clip loops at 1.2 s. For "SwipeLeft", x runs from 140 to -140. The track name "Finger"
// must match the box made in Hint.
AnimationClipPtr SlideClip(const Gesture& g) {
  auto clip = std::make_shared<AnimationClip>(std::string(g.name) + "Slide", 1.2f, true);
  const Vec3 a{g.from.x, g.from.y, 0.0f}, b{g.to.x, g.to.y, 0.0f};
  clip->Position("Finger", {{0.0f, a}, {0.15f, a}, {0.85f, b}, {1.2f, b}}, CurveShape::Smooth);
  return clip;
}

GameObject& Hint(Scene& scene, UiKit& kit, GameObject& parent, const Gesture& g) {
  GameObject& hint = kit.Rect(g.name, parent, {0.5f, 0.5f}, {0.0f, -80.0f}, {1000.0f, 700.0f});
  // The exact comparison works because each vertical path is written with the same x at both ends.
  // A slanted path would count as horizontal and get a track measured along x alone.
  const bool vertical = g.from.x == g.to.x;
  const Vec2 mid{(g.from.x + g.to.x) * 0.5f, (g.from.y + g.to.y) * 0.5f};
  const float length = vertical ? std::abs(g.to.y - g.from.y) : std::abs(g.to.x - g.from.x);
  // The extra 120 units give the 120-unit fingertip room for half its width beyond each end of the
  // path. A 280-unit short swipe gets a 400 by 120 track, the 440-unit vertical one 120 by 560.
  const Vec2 trackSize = vertical ? Vec2{120.0f, length + 120.0f} : Vec2{length + 120.0f, 120.0f};
  kit.Box("Track", hint, {0.5f, 0.5f}, mid, trackSize, palette::kVeil, 60);
  // Three marks along the track point the way.
  for (int i = 0; i < 3; ++i) {
    // The marks stand at 0.25, 0.5 and 0.75 of the path, with opacity 0.45, 0.70 and 0.95, so they
    // brighten towards the swipe's end. For "SwipeLeft" their x is 70, 0 and -70.
    const float t = 0.25f + 0.25f * static_cast<float>(i);
    const Vec2 at{g.from.x + (g.to.x - g.from.x) * t, g.from.y + (g.to.y - g.from.y) * t};
    kit.Label(std::string("Mark") + std::to_string(i), hint, {0.5f, 0.5f}, at, {100.0f, 100.0f}, g.mark, 64,
              Color::Rgb(255, 255, 255, 0.45f + 0.25f * static_cast<float>(i)), TextAnchor::MiddleCenter,
              true);
  }
  Image& finger = kit.Box("Finger", hint, {0.5f, 0.5f}, {0.0f, 0.0f}, {120.0f, 120.0f}, palette::kGold, 60);
  // Matches the clip's first key, so the fingertip already stands at the start of its path before
  // the animation moves it.
  finger.gameObject().transform().setLocalPosition({g.from.x, g.from.y, 0.0f});
  // A child of the fingertip, so it rides along without a track of its own.
  kit.Box("FingerCore", finger.gameObject(), {0.5f, 0.5f}, {0, 0}, {56.0f, 56.0f}, palette::kWhite, 28);

  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Slide", SlideClip(g));
  // Each hint has its own Animator and a controller with a single state, so no hint's motion
  // depends on another's.
  hint.AddComponent<Animator>().controller = controller;
  hint.SetActive(false);
  (void)scene;
  return hint;
}

// The closing message comes in after the last step and stays until the run starts.
AnimatorControllerPtr TutorialAnimator() {
  // Has no tracks, so this state moves nothing while it waits for the trigger.
  auto idle = std::make_shared<AnimationClip>("TutorialIdle", 0.1f, true);
  auto closing = std::make_shared<AnimationClip>("SecondMessage", 0.6f);
  // Switches on the object that BuildTutorial leaves inactive, so firing the trigger is enough to
  // show the message.
  closing->Active("ClosingMessage", {{0.0f, true}});
  // A pop: the card grows from 0.6 to 1.08 of its size by 0.35 s, then settles at 1 by 0.6 s.
  closing->Scale("ClosingMessage",
                 {{0.0f, {0.6f, 0.6f, 1.0f}}, {0.35f, {1.08f, 1.08f, 1.0f}}, {0.6f, {1, 1, 1}}},
                 CurveShape::Smooth);
  auto c = std::make_shared<AnimatorController>();
  c->AddTrigger("SecondMessage");
  c->AddState("TutorialIdle", idle);
  const int message = c->AddState("SecondMessage", closing);
  // Starting from any state, the trigger works whichever state is playing.
  c->AddAnyStateTransition(message).If("SecondMessage");
  return c;
}

} // namespace

TutorialController& BuildTutorial(Scene& scene, GameController& run, InputController& input,
                                  PlayerController& player, BackKeyPause* backKeyPause) {
  UiKit kit(scene);
  GameObject& canvas = kit.Canvas("TutorialCanvas", kTutorialCanvasOrder);
  GameObject& root = kit.Group("Tutorial", canvas, false);
  // Sits on the canvas, one level above the group it holds as tutorialParent, so switching that
  // group off leaves the controller's own object active.
  auto& tutorial = canvas.AddComponent<TutorialController>();
  tutorial.tutorialParent = root;
  tutorial.GCScript = run;
  tutorial.inputCtrlScript = input;
  tutorial.playerScript = player;

  // The step card at the top: the move's name in gold, the gesture under it.
  GameObject& steps = kit.Group("TutorialSteps", root, false);
  tutorial.tutorialsGroup = steps;
  Image& card =
      kit.Box("StepCard", steps, {0.5f, 1.0f}, {0.0f, -430.0f}, {900.0f, 300.0f}, palette::kVeil, 56);
  // This label and the gesture label start empty; their words are set through the two controller
  // fields.
  tutorial.swipeInfo00 = kit.Label("MoveName", card.gameObject(), {0.5f, 1.0f}, {0.0f, -80.0f},
                                   {820.0f, 100.0f}, "", 76, palette::kGold, TextAnchor::MiddleCenter, true);
  Text& gesture = kit.Label("Gesture", card.gameObject(), {0.5f, 0.0f}, {0.0f, 100.0f}, {820.0f, 150.0f}, "",
                            54, palette::kWhite, TextAnchor::MiddleCenter, false);
  tutorial.controlInfoText = gesture;

  // Each path runs from the first point to the second: 280 units for a short swipe, 720 for a long
  // one and 440 for a vertical one. With the track's extra 120 units, the longest still fits the
  // hint's 1000 by 700 area.
  const Gesture kShortLeft{"SwipeLeft", {140.0f, 0.0f}, {-140.0f, 0.0f}, marks::kLeft};
  const Gesture kShortRight{"SwipeRight", {-140.0f, 0.0f}, {140.0f, 0.0f}, marks::kRight};
  const Gesture kLongLeft{"SwipeLeftLong", {360.0f, 0.0f}, {-360.0f, 0.0f}, marks::kLeft};
  const Gesture kLongRight{"SwipeRightLong", {-360.0f, 0.0f}, {360.0f, 0.0f}, marks::kRight};
  const Gesture kUpSwipe{"SwipeUp", {0.0f, -220.0f}, {0.0f, 220.0f}, kUp};
  const Gesture kDownSwipe{"SwipeDown", {0.0f, 220.0f}, {0.0f, -220.0f}, kDown};
  // The gesture hints are step hints: they go with the step card when the last step is done.
  tutorial.swipeLeft_Obj = Hint(scene, kit, steps, kShortLeft);
  tutorial.swiperight_Obj = Hint(scene, kit, steps, kShortRight);
  tutorial.swipeLeftLong_Obj = Hint(scene, kit, steps, kLongLeft);
  tutorial.swipeRightLong_Obj = Hint(scene, kit, steps, kLongRight);
  tutorial.swipeUp_Obj = Hint(scene, kit, steps, kUpSwipe);
  tutorial.swipeDown_Obj = Hint(scene, kit, steps, kDownSwipe);

  Text& good = kit.Label("Good", root, {0.5f, 0.5f}, {0.0f, 360.0f}, {800.0f, 160.0f}, "GOOD!", 120,
                         palette::kGreen, TextAnchor::MiddleCenter, true);
  good.gameObject().SetActive(false);
  tutorial.goodTextObj = good.gameObject();

  // In the middle, where the hints were: clear of the last praise above it and of the cube.
  GameObject& closing = kit.Rect("ClosingMessage", root, {0.5f, 0.5f}, {0.0f, 0.0f}, {940.0f, 360.0f});
  // The card and both labels are children of the closing object, so the pop scales them together.
  kit.Box("ClosingCard", closing, {0.5f, 0.5f}, {0, 0}, {940.0f, 360.0f}, palette::kVeil, 56);
  kit.Label("ClosingTitle", closing, {0.5f, 0.5f}, {0.0f, 70.0f}, {860.0f, 110.0f}, "YOU'RE READY!", 84,
            palette::kGold, TextAnchor::MiddleCenter, true);
  kit.Label("ClosingText", closing, {0.5f, 0.5f}, {0.0f, -60.0f}, {860.0f, 120.0f},
            "Dodge the blocks and\ncollect the diamonds", 48, palette::kSoft, TextAnchor::MiddleCenter,
            false);
  // Stays hidden until the "SecondMessage" clip activates it by the name "ClosingMessage".
  closing.SetActive(false);
  // The Animator belongs on the root because the closing message is the root's child, outside the
  // steps group that goes away after the last step.
  auto& anim = root.AddComponent<Animator>();
  anim.controller = TutorialAnimator();
  tutorial.tutorialsAnim = anim;

  // Skip: a quiet control at the top right opens the popup, as the back key's first press does.
  kit.PillBtn("TutorialSkip", root, {1.0f, 1.0f}, {-150.0f, -90.0f}, {220.0f, 96.0f}, palette::kRow, "SKIP",
              44, tutorial, "PopUpSummit");
  GameObject& popup = kit.Group("SkipPopup", root, false);
  kit.Shade(popup);
  GameObject& sure = kit.Card("SkipCard", popup, {0.0f, 0.0f}, {900.0f, 620.0f}, "SKIP TUTORIAL?");
  kit.Label("SkipText", sure, {0.5f, 0.5f}, {0.0f, 40.0f}, {800.0f, 140.0f},
            "You can play it again from the options.", 46, palette::kSoft, TextAnchor::MiddleCenter, false);
  // The buttons reach the controller through operation names; the compiler cannot catch a
  // misspelling in these strings.
  kit.Btn("SkipYes", sure, {0.5f, 0.0f}, {-200.0f, 120.0f}, {340.0f, 130.0f}, palette::kGreen, "SKIP", 54,
          tutorial, "SkipTutorial");
  kit.Btn("SkipNo", sure, {0.5f, 0.0f}, {200.0f, 120.0f}, {340.0f, 130.0f}, palette::kRow, "KEEP GOING", 44,
          tutorial, "CancelSkip");
  tutorial.surePopUpParent = popup;

  auto& backKey = root.AddComponent<TutorialBackKey>();
  backKey.tutorial = tutorial;
  // A null backKeyPause is allowed and leaves this link as it was.
  if (backKeyPause) backKey.updateForResume = *backKeyPause;
  return tutorial;
}

} // namespace scenes
