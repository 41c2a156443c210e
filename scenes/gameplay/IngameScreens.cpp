// The play scene's screens, on the canvas "IngameUI" (sorting order 1, over the run):
//
//   1. HUD: diamond counter, progress percent and slider     2. pause button
//   3. pause menu with the no-heart notice                     4. continue box
//   5. stage-clear banner       6. reward box       7. result panel
//   8. the back key
//
// The groups the code switches are named after the fields that hold them. Draw order is
// hierarchy order, so later panels lie over earlier ones.
#include "scenes/gameplay/IngameScreens.h"

#include <memory>
#include <string>
#include <utility>

#include "data/InGameTimeChecker.h"
#include "data/RandomBoxReward.h"
#include "platform/animation/Animation.h"
#include "platform/core/Scene.h"
#include "platform/ui/Ui.h"
#include "play/PlayerController.h"
#include "scenes/UiKit.h"
#include "screens/BackKeyPause.h"
#include "screens/GameEndMenu.h"
#include "screens/GameEndMenuTrigger.h"
#include "screens/IngameUIControl.h"

using namespace tl;

namespace scenes {
namespace {

using namespace palette;

// The HUD's pills sit on the moving world, so they are darker and a little see-through.
const Color kHudPill = Color::Rgb(14, 16, 34, 0.62f);

// A clip that lets a panel's card grow into place whenever the panel is shown.
AnimatorControllerPtr PopIn(const std::string& path, float from) {
  // The clip doesn't loop, and the path is looked up from the object that carries the Animator, so
  // "PauseCard" has to be a child of the menu group under exactly that name.
  auto pop = std::make_shared<AnimationClip>("PopIn", 0.3f);
  // The middle key overshoots by 5 percent: with from at 0.8 the card goes 0.8, 1.05, 1. The last
  // key has to be 1, or the card would come to rest at a size other than the one it was laid out
  // with.
  pop->Scale(path, {{0.0f, {from, from, 1}}, {0.18f, {1.05f, 1.05f, 1}}, {0.3f, {1, 1, 1}}},
             CurveShape::Smooth);
  auto c = std::make_shared<AnimatorController>();
  c->AddState("PopIn", pop);
  return c;
}

// ---- 1. HUD --------------------------------------------------------------------------------

void BuildHud(UiKit& kit, GameObject& canvas, IngameUIControl& ui) {
  GameObject& hud = kit.Group("HUD", canvas, true);
  ui.HUD = hud;

  // The pill hangs from the top left corner and reaches from y -54 down to -166, x 40 to 430. The
  // progress track starts at y -178, 12 units lower, so a taller or lower pill needs the track
  // moved too. The corner radius 56 is half the height, which makes the ends round.
  GameObject& pill = kit.Box("DiamondsPill", hud, {0, 1}, {235, -110}, {390, 112}, kHudPill, 56).gameObject();
  kit.Label("DiamondsMark", pill, {0, 0.5f}, {62, 2}, {80, 90}, marks::kDiamond, 60, kDiamondBlue);
  // Left-aligned from x 100 of the pill, next to the mark, so the text grows to the right and
  // doesn't shift when a digit is added. There is room up to x 350.
  ui.diamondsCountText = kit.Label("DiamondsCount", pill, {0, 0.5f}, {225, 0}, {250, 90}, "000/000", 50,
                                   kWhite, TextAnchor::MiddleLeft, true);

  ui.progressPercentText = kit.Label("ProgressPercent", hud, {0.5f, 1}, {0, -110}, {200, 90}, "0%", 66,
                                     kWhite, TextAnchor::MiddleCenter, true);
  // Under the percent and just below the diamond pill's foot, so the pill never hides its start.
  Image& track = kit.Box("ProgressSlider", hud, {0.5f, 1}, {0, -192}, {440, 28}, kHudPill, 14);
  // The track itself carries the slider. It spans 220 units each side of the screen's middle, so
  // on a canvas narrower than 1300 units it reaches under the diamond pill's columns and has to
  // stay below the pill.
  auto& slider = track.gameObject().AddComponent<Slider>();
  // A display only: a touch can't drag it, the value changes from code alone.
  slider.interactable(false);
  // The value moves in whole steps, so how finely the bar grows depends on its range: over 0 to
  // 100 a step is 4.4 of the track's 440 units, over 0 to 1 it would be all or nothing.
  slider.wholeNumbers(true);
  GameObject& fill = kit.Rect("Fill", track.gameObject(), {0, 0.5f}, {0, 0}, {0, 18});
  auto& fillRect = *fill.GetComponent<RectTransform>();
  // Both anchors start at x 0 and span the track's full height, so the fill begins with no width.
  // The slider widens it by moving the right anchor, and the pivot on the left edge keeps its
  // start in place.
  fillRect.anchorMin = {0, 0};
  fillRect.anchorMax = {0, 1};
  fillRect.pivot = {0, 0.5f};
  fillRect.anchoredPosition = {0, 0};
  // With stretched anchors this is added to the track's size. The 18 from the creation above would
  // make the fill 28 + 18 = 46 high, so it has to be cleared.
  fillRect.sizeDelta = {0, 0};
  fill.AddComponent<Image>().color(kGold);
  slider.fillRect = fillRect;
  ui.progressSilder = slider;
}

// ---- 2.-3. Pause -----------------------------------------------------------------------------

void BuildPause(UiKit& kit, GameObject& canvas, IngameUIControl& ui) {
  GameObject& button = kit.Group("PauseButton", canvas, true);
  ui.pauseParent = button;
  // The button reaches the controller by method name and a command word. Both are plain strings,
  // so the compiler won't notice when one is renamed on one side only. The same holds for the
  // other buttons here.
  kit.PillBtn("Pause", button, {1, 1}, {-110, -110}, {120, 120}, kHudPill, "II", 54, ui, "OnButtonClick",
              "Pause");

  GameObject& menu = kit.Group("ResumeMenu", canvas, false);
  ui.ResumeMenuParent = menu;
  // Added before the card, so it lies under the card but over the HUD and the pause button, which
  // come earlier on the canvas.
  kit.Shade(menu);
  GameObject& card = kit.Card("PauseCard", menu, {0, 40}, {780, 900}, "PAUSED");
  // The run stands still while paused: the card's pop counts real time.
  auto& pop = menu.AddComponent<Animator>();
  pop.controller = PopIn("PauseCard", 0.8f);
  // On scaled time the clip would stay at its first key while time is stopped, and the card would
  // show at 0.8 of its size.
  pop.updateMode = AnimatorUpdateMode::UnscaledTime;
  kit.Label("PauseHint", card, {0.5f, 1}, {0, -190}, {640, 70}, "The cube waits for you", 40, kSoft);
  kit.Btn("Resume", card, {0.5f, 0.5f}, {0, 110}, {580, 170}, kGreen, std::string(marks::kRight) + "  RESUME",
          62, ui, "OnButtonClick", "Resume");
  GameObject& restart = kit.Btn("Restart", card, {0.5f, 0.5f}, {0, -90}, {580, 170}, kBlue, "RESTART", 62, ui,
                                "OnButtonClick", "Restart")
                            .gameObject();
  // A child of the button, so it moves with it. It is only a caption and takes no heart itself; a
  // different price needs this text changed as well.
  kit.Label("RestartCost", restart, {1, 0.5f}, {-80, 0}, {120, 70}, std::string(marks::kHeart) + "-1", 36,
            kSoft);
  kit.Btn("Home", card, {0.5f, 0.5f}, {0, -290}, {580, 170}, kRow, "HOME", 62, ui, "OnButtonClick", "Home");

  // Inside the menu, so it can only be seen while the menu is open, but beside the card and not in
  // it, so the card's pop doesn't scale it.
  GameObject& noHeart = kit.Group("NoHeart", menu, false);
  ui.noHeartParent = noHeart;
  GameObject& notice =
      kit.Box("NoHeartNotice", noHeart, {0.5f, 0.5f}, {0, -600}, {700, 120}, kRed, 60).gameObject();
  // The card's foot is at y 40 - 450 = -410. The upright layout puts the notice's top at -540, a
  // gap of 130; here it is at -420, only 10 below the card, so a taller card would run into it.
  UiKit::Wide(notice, {0.5f, 0.5f}, {0, -480}); // under the card, on the screen
  kit.Label("NoHeartText", notice, {0.5f, 0.5f}, {0, 0}, {660, 110},
            std::string(marks::kHeart) + "  No hearts left", 48, kWhite, TextAnchor::MiddleCenter, true);
}

// ---- 4. Continue box ---------------------------------------------------------------------------

// "CountinueBoXMoving" slides the box in and runs its five-second timer down; at the end
// the box closes into the result panel. "ContinueYes" shrinks it away while the ad plays.
AnimatorControllerPtr ContinueBoxController() {
  // Three times have to agree: the clip's length, the timer's last key and the closing event, all
  // at 5.0. An earlier event would close the box with time still showing on the bar. The box rises
  // from 1400 below, passes its place by 40 and settles at 0.45 seconds.
  auto moving = std::make_shared<AnimationClip>("BoxMoving", 5.0f);
  moving
      ->Position("ContinueBox", {{0.0f, {0, -1400, 0}}, {0.35f, {0, 40, 0}}, {0.45f, {0, 0, 0}}},
                 CurveShape::Smooth)
      .Scale("ContinueBox/Timer/TimerFill", {{0.0f, {1, 1, 1}}, {5.0f, {0, 1, 1}}})
      .Scale("ContinueBox/Badge",
             {{0.0f, {1, 1, 1}},
              {0.5f, {1.08f, 1.08f, 1}},
              {1.0f, {1, 1, 1}},
              {1.5f, {1.08f, 1.08f, 1}},
              {2.0f, {1, 1, 1}},
              {2.5f, {1.08f, 1.08f, 1}},
              {3.0f, {1, 1, 1}},
              {3.5f, {1.08f, 1.08f, 1}},
              {4.0f, {1, 1, 1}},
              {4.5f, {1.08f, 1.08f, 1}},
              {5.0f, {1, 1, 1}}},
             CurveShape::Smooth)
      .Event(5.0f, "IngameUIScriptShowGameEndMenu");
  // Taking this state leaves "BoxMoving" before its end, so the event at 5.0 isn't reached and the
  // result panel doesn't open behind the ad. The clip only shrinks the box; the shade and the
  // screen stay on until code switches them off.
  auto yes = std::make_shared<AnimationClip>("Yes", 0.25f);
  yes->Scale("ContinueBox", {{0.0f, {1, 1, 1}}, {0.25f, {0, 0, 1}}}, CurveShape::Smooth);
  auto c = std::make_shared<AnimatorController>();
  // The transitions below and the code that fires the triggers find them by these exact strings,
  // odd spelling included, so change them together.
  c->AddTrigger("CountinueBoXMoving");
  c->AddTrigger("ContinueYes");
  // The default state has no clip: showing the screen alone moves nothing and doesn't start the
  // countdown. That takes the first trigger.
  const int idle = c->AddState("Idle", nullptr);
  const int box = c->AddState("BoxMoving", moving);
  const int accepted = c->AddState("Yes", yes);
  c->SetDefaultState(idle);
  c->AddAnyStateTransition(box).If("CountinueBoXMoving");
  c->AddAnyStateTransition(accepted).If("ContinueYes");
  return c;
}

// The animation finds its targets by path from this screen: "ContinueBox",
// "ContinueBox/Timer/TimerFill" and "ContinueBox/Badge". Renaming one of these objects or moving
// it to another parent cuts it off from its clip.
void BuildContinue(UiKit& kit, GameObject& canvas, IngameUIControl& ui) {
  GameObject& screen = kit.Group("ContinueScreen", canvas, false);
  ui.continueScreen = screen;
  auto& anim = screen.AddComponent<Animator>();
  anim.controller = ContinueBoxController();
  ui.InGameAnimator = anim;
  screen.AddComponent<GameEndMenuTrigger>();
  kit.Shade(screen);

  GameObject& box = kit.Card("ContinueBox", screen, {0, 0}, {820, 1080}, "CONTINUE?");
  // A wide window has the badge on the left and the offer on the right.
  UiKit::Wide(box, {0.5f, 0.5f}, {0, 0}, {1300, 800});
  // In the 1300 wide card the badge covers x -530 to -230 and the buttons -90 to 530, which leaves
  // 120 free at both sides. Hint, timer and buttons share this centre, so they move as one column.
  constexpr float kOfferX = 220;
  // A gold disc with the play mark: the offer at a glance.
  GameObject& badge = kit.Box("Badge", box, {0.5f, 1}, {0, -360}, {300, 300}, kGold, 150).gameObject();
  UiKit::Wide(badge, {0.5f, 0.5f}, {-380, -40});
  kit.Box("BadgeRing", badge, {0.5f, 0.5f}, {0, 0}, {240, 240}, Color::Rgb(255, 214, 96), 120);
  kit.Label("BadgeMark", badge, {0.5f, 0.5f}, {14, 0}, {200, 200}, marks::kRight, 130, kInk);
  Text& hint = kit.Label("ContinueHint", box, {0.5f, 0.5f}, {0, -20}, {720, 120},
                         "Watch a short video\nand run on from here", 42, kSoft);
  UiKit::Wide(hint, {0.5f, 0.5f}, {kOfferX, 150});
  Image& timer = kit.Box("Timer", box, {0.5f, 0.5f}, {0, -120}, {560, 22}, kHole, 11);
  UiKit::Wide(timer, {0.5f, 0.5f}, {kOfferX, 50});
  GameObject& timerFill = kit.Rect("TimerFill", timer.gameObject(), {0, 0.5f}, {0, 0}, {560, 22});
  // The clip scales the fill's width, and scaling works around the pivot. On the left edge the bar
  // runs out from right to left, with 280 of 560 units left at 2.5 seconds; from the middle it
  // would shrink at both ends.
  timerFill.GetComponent<RectTransform>()->pivot = {0, 0.5f};
  timerFill.AddComponent<Image>().color(kGold);
  Button& watch =
      kit.Btn("WatchAD", box, {0.5f, 0}, {0, 270}, {620, 170}, kGreen,
              std::string(marks::kRight) + "  CONTINUE", 62, ui, "OnButtonClick", "WatchADYesBtn");
  UiKit::Wide(watch, {0.5f, 0}, {kOfferX, 260});
  // Goes to the result at once, without waiting for the timer. It is the smaller and plainer of
  // the two buttons and lies 25 units under the other.
  Button& no = kit.Btn("NoThanks", box, {0.5f, 0}, {0, 100}, {620, 120}, kRow, "No thanks", 46, ui,
                       "OnButtonClick", "GoToResultBtn", kSoft);
  UiKit::Wide(no, {0.5f, 0}, {kOfferX, 85});
}

// ---- 5. Stage clear --------------------------------------------------------------------------

void BuildStageClear(UiKit& kit, GameObject& canvas, IngameUIControl& ui) {
  GameObject& panel = kit.Group("StageClear", canvas, false);
  ui.stageClearParent = panel;
  // An empty holder, so that one scale track pops the stars and the ribbon together. The panel has
  // no shade, so the run stays in view behind it.
  GameObject& banner = kit.Rect("Banner", panel, {0.5f, 0.5f}, {0, 560}, {960, 420});
  UiKit::Wide(banner, {0.5f, 0.5f}, {0, 250});
  kit.Label("Stars", banner, {0.5f, 0.5f}, {0, 120}, {700, 150},
            std::string(marks::kStar) + " " + marks::kStar + " " + marks::kStar, 120, kGold);
  GameObject& ribbon = kit.Box("Ribbon", banner, {0.5f, 0.5f}, {0, -60}, {920, 190}, kGold, 60).gameObject();
  kit.Label("StageClearTitle", ribbon, {0.5f, 0.5f}, {0, 0}, {880, 170}, "STAGE CLEAR", 104, kInk,
            TextAnchor::MiddleCenter, true);
  // Unlike the pause menu this keeps the default update mode, so the pop relies on game time still
  // running when the banner is shown.
  panel.AddComponent<Animator>().controller = PopIn("Banner", 0.3f);
}

// ---- 6. Reward box ---------------------------------------------------------------------------

// The box bobs until tapped, then opens on the trigger of its prize: the box goes, the
// prize pops up, and the collect button follows.
AnimatorControllerPtr RewardBoxController() {
  // This clip loops, so its first and last keys are equal; otherwise the box would jump every 1.2
  // seconds.
  auto wait = std::make_shared<AnimationClip>("BoxIdle", 1.2f, true);
  wait->Scale("RewardCard/TapBox", {{0.0f, {1, 1, 1}}, {0.6f, {1.06f, 1.06f, 1}}, {1.2f, {1, 1, 1}}},
              CurveShape::Smooth)
      .Position("RewardCard/TapBox", {{0.0f, {0, 0, 0}}, {0.6f, {0, 18, 0}}, {1.2f, {0, 0, 0}}},
                CurveShape::Smooth);
  auto c = std::make_shared<AnimatorController>();
  c->AddInteger("GetRandomSetNum");
  const int idle = c->AddState("BoxIdle", wait);
  c->SetDefaultState(idle);
  // Each word makes both a trigger and an object path: "Key01" gives "OpenBoxKey01" and
  // "RewardCard/PrizeKey01". A new prize needs an entry here and a view of that name, switched
  // off, in BuildRewardBox.
  for (const char* prize : {"Dia", "Key00", "Key01", "Key02", "Heart"}) {
    const std::string trigger = std::string("OpenBox") + prize;
    const std::string view = std::string("RewardCard/Prize") + prize;
    // The prize settles at 0.45 seconds and the collect button appears at 0.6, so it can't be
    // tapped before the prize has been seen. The tap box goes at 0.0, which also rules out a
    // second tap.
    auto open = std::make_shared<AnimationClip>(trigger, 0.7f);
    open->Active("RewardCard/TapBox", {{0.0f, false}})
        .Active("RewardCard/TapHint", {{0.0f, false}})
        .Active(view, {{0.0f, true}})
        .Scale(view, {{0.0f, {0.2f, 0.2f, 1}}, {0.3f, {1.15f, 1.15f, 1}}, {0.45f, {1, 1, 1}}},
               CurveShape::Smooth)
        .Active("RewardCard/Collect", {{0.0f, false}, {0.6f, true}});
    c->AddTrigger(trigger);
    // Reached from any state, but no transition leads back to "BoxIdle": within this controller an
    // opened box stays open.
    c->AddAnyStateTransition(c->AddState(trigger, open)).If(trigger);
  }
  return c;
}

// A key drawn from boxes: a ring with its hole, the shaft and two teeth.
void KeyShape(UiKit& kit, GameObject& parent) {
  GameObject& ring = kit.Box("KeyRing", parent, {0.5f, 0.5f}, {-150, 0}, {170, 170}, kGold, 85).gameObject();
  // Not a real hole but a disc in kCard, so it only passes for one on a background of that colour.
  kit.Box("KeyHole", ring, {0.5f, 0.5f}, {0, 0}, {70, 70}, kCard, 35);
  // Starts at x -80 while the ring ends at -65, so the two overlap by 15 and show no seam. The
  // teeth tuck 8 units under the shaft's lower edge for the same reason.
  kit.Box("KeyShaft", parent, {0.5f, 0.5f}, {40, 0}, {240, 44}, kGold, 10);
  kit.Box("KeyTooth1", parent, {0.5f, 0.5f}, {120, -44}, {36, 60}, kGold, 6);
  kit.Box("KeyTooth2", parent, {0.5f, 0.5f}, {50, -36}, {30, 44}, kGold, 6);
}

void BuildRewardBox(UiKit& kit, GameObject& canvas, IngameUIControl& ui) {
  GameObject& panel = kit.Group("RandomBox", canvas, false);
  ui.randomBoxParent = panel;
  auto& anim = panel.AddComponent<Animator>();
  anim.controller = RewardBoxController();
  // The reward script sits on the panel with the Animator and gets both the box tap and the
  // collect tap, so these two buttons target it and not the screen controller.
  auto& box = panel.AddComponent<RandomBoxReward>();
  box.RandomBoxAnim = anim;
  box.ingameUiControlScript = ui;
  kit.Shade(panel);
  GameObject& card = kit.Card("RewardCard", panel, {0, -80}, {820, 1120}, "REWARD");

  // The gift: a gold body under a wider lid, tied with a red ribbon; tapping it opens it.
  Button& tap =
      kit.Btn("TapBox", card, {0.5f, 0.5f}, {0, 20}, {380, 330}, kGold, "", 0, box, "RandomBoxOnClick");
  // Lid, ribbons and mark are children of the button, so they bob with it and vanish when the clip
  // switches it off. The hint below belongs to the card and needs its own track.
  GameObject& gift = tap.gameObject();
  kit.Box("Lid", gift, {0.5f, 1}, {0, -10}, {430, 110}, Color::Rgb(255, 214, 96), 24);
  kit.Box("RibbonDown", gift, {0.5f, 0.5f}, {0, 0}, {70, 330}, kRed, 0);
  kit.Box("RibbonAcross", gift, {0.5f, 1}, {0, -10}, {430, 50}, kRed, 0);
  kit.Label("Mark", gift, {0.5f, 0.5f}, {0, -70}, {200, 150}, "?", 120, kInk, TextAnchor::MiddleCenter, true);
  kit.Label("TapHint", card, {0.5f, 0}, {0, 250}, {700, 80}, "Tap the box to open it", 44, kSoft);

  GameObject& dia = kit.Rect("PrizeDia", card, {0.5f, 0.5f}, {0, 20}, {700, 360});
  kit.Label("PrizeDiaMark", dia, {0.5f, 0.5f}, {0, 70}, {300, 260}, marks::kDiamond, 230, kDiamondBlue);
  kit.Label("PrizeDiaPlus", dia, {0.5f, 0.5f}, {-120, -130}, {120, 120}, "+", 90, kWhite,
            TextAnchor::MiddleRight, true);
  // The "0" is a placeholder for the drawn amount, which the reward script can write through this
  // field. The heart prize below has a fixed "+10" instead, which doesn't follow a change of the
  // amount given.
  box.getRandomDiaNum = kit.Label("PrizeDiaAmount", dia, {0.5f, 0.5f}, {60, -130}, {260, 120}, "0", 100,
                                  kWhite, TextAnchor::MiddleLeft, true);
  // Each prize view is built whole and then switched off. They all lie on the same spot, so only
  // the one whose clip runs may be turned on.
  dia.SetActive(false);
  for (const auto& [name, caption] : {std::pair{"PrizeKey00", "KEY 1"}, std::pair{"PrizeKey01", "KEY 2"},
                                      std::pair{"PrizeKey02", "KEY 3"}}) {
    GameObject& key = kit.Rect(name, card, {0.5f, 0.5f}, {0, 20}, {700, 360});
    GameObject& shape = kit.Rect("Key", key, {0.5f, 0.5f}, {0, 60}, {500, 200});
    KeyShape(kit, shape);
    kit.Label("Caption", key, {0.5f, 0.5f}, {0, -130}, {600, 110}, caption, 84, kWhite,
              TextAnchor::MiddleCenter, true);
    key.SetActive(false);
  }
  GameObject& heart = kit.Rect("PrizeHeart", card, {0.5f, 0.5f}, {0, 20}, {700, 360});
  kit.Label("PrizeHeartMark", heart, {0.5f, 0.5f}, {0, 70}, {300, 260}, marks::kHeart, 230, kRed);
  kit.Label("PrizeHeartAmount", heart, {0.5f, 0.5f}, {0, -130}, {400, 120}, "+10", 100, kWhite,
            TextAnchor::MiddleCenter, true);
  heart.SetActive(false);

  Button& collect = kit.Btn("Collect", card, {0.5f, 0}, {0, 140}, {560, 170}, kGreen, "COLLECT", 62, box,
                            "ShowEndMenuInStageClear");
  // Stays off while the box waits; the opening clips turn it on by its path "RewardCard/Collect".
  collect.gameObject().SetActive(false);
}

// ---- 7. Result panel -------------------------------------------------------------------------

void BuildResult(UiKit& kit, GameObject& canvas, IngameUIControl& ui) {
  GameObject& panel = kit.Group("GameEndMenu", canvas, false);
  ui.GameEndMenuParent = panel;
  auto& menu = panel.AddComponent<GameEndMenu>();
  menu.inGameTimeCheckerScript = panel.AddComponent<InGameTimeChecker>();
  menu.fullDiamondTextColor = kGold;
  menu.normalDiamondTextColor = kWhite;
  kit.Shade(panel);
  GameObject& card = kit.Card("ResultCard", panel, {0, 0}, {860, 1440}, "");
  panel.AddComponent<Animator>().controller = PopIn("ResultCard", 0.85f);
  // A wide window has the distance on the left, the diamonds and hearts on the right, and
  // the two buttons side by side at the foot.
  UiKit::Wide(card, {0.5f, 0.5f}, {0, 0}, {1500, 780});
  // Half the distance between the two column centres in the 1500 wide card. The widest item, the
  // 700 wide diamond row, then covers x 10 to 710: clear of the middle and 40 short of the card's
  // edge.
  constexpr float kColumnX = 360;
  menu.titleText = kit.Label("Title", card, {0.5f, 1}, {0, -110}, {800, 130}, "GAME OVER", 92, kGold,
                             TextAnchor::MiddleCenter, true);
  UiKit::Wide(*menu.titleText, {0.5f, 1}, {0, -100});

  Text& distance = kit.Label("DistanceCaption", card, {0.5f, 1}, {0, -240}, {600, 60}, "DISTANCE", 40, kSoft);
  UiKit::Wide(distance, {0.5f, 1}, {-kColumnX, -240});
  menu.currentProgressPercentText = kit.Label("Percent", card, {0.5f, 1}, {0, -350}, {600, 160}, "0", 150,
                                              kWhite, TextAnchor::MiddleCenter, true);
  UiKit::Wide(*menu.currentProgressPercentText, {0.5f, 1}, {-kColumnX, -350});
  GameObject& best = kit.Box("NewBest", card, {0.5f, 1}, {0, -470}, {300, 70}, kGreen, 35).gameObject();
  UiKit::Wide(best, {0.5f, 1}, {-kColumnX, -470});
  kit.Label("NewBestText", best, {0.5f, 0.5f}, {0, 0}, {280, 64}, "NEW BEST", 38, kWhite,
            TextAnchor::MiddleCenter, true);
  menu.newBestProgressText = best;

  GameObject& row = kit.Box("DiamondsRow", card, {0.5f, 1}, {0, -610}, {700, 140}, kRow, 56).gameObject();
  UiKit::Wide(row, {0.5f, 1}, {kColumnX, -270});
  kit.Label("DiamondsMark", row, {0.5f, 0.5f}, {-190, 0}, {100, 110}, marks::kDiamond, 80, kDiamondBlue);
  // Right-aligned and ending at x 90, where the slash's field begins; the total is left-aligned
  // from 150, where it ends. Both numbers so grow away from the slash and keep their distance with
  // one digit or three.
  menu.finalDiamondCountText = kit.Label("Diamonds", row, {0.5f, 0.5f}, {-20, 0}, {220, 120}, "0", 84, kWhite,
                                         TextAnchor::MiddleRight, true);
  kit.Label("DiamondsOf", row, {0.5f, 0.5f}, {120, -6}, {60, 100}, "/", 60, kSoft);
  menu.allDiaCountText = kit.Label("AllDiamonds", row, {0.5f, 0.5f}, {230, -6}, {160, 100}, "0", 60, kSoft,
                                   TextAnchor::MiddleLeft);
  GameObject& perfect = kit.Box("Perfect", card, {0.5f, 1}, {0, -725}, {300, 70}, kGold, 35).gameObject();
  UiKit::Wide(perfect, {0.5f, 1}, {kColumnX, -385});
  kit.Label("PerfectText", perfect, {0.5f, 0.5f}, {0, 0}, {280, 64}, "PERFECT!", 38, kInk,
            TextAnchor::MiddleCenter, true);
  menu.perfectDiamondText = perfect;

  GameObject& hearts = kit.Rect("HeartsRow", card, {0.5f, 1}, {0, -840}, {400, 100});
  UiKit::Wide(hearts, {0.5f, 1}, {kColumnX, -485});
  kit.Label("HeartsMark", hearts, {0.5f, 0.5f}, {-60, 0}, {100, 100}, marks::kHeart, 72, kRed);
  menu.playHeartCountText = kit.Label("Hearts", hearts, {0.5f, 0.5f}, {70, 0}, {160, 100}, "0", 64, kWhite,
                                      TextAnchor::MiddleLeft, true);

  menu.playAginBtn = kit.Btn("PlayAgain", card, {0.5f, 0}, {0, 340}, {640, 170}, kGreen, "PLAY AGAIN", 62, ui,
                             "OnButtonClick", "Restart")
                         .gameObject();
  // Lies on exactly the same place as the play again button, in both layouts, so the two must not
  // be on together.
  menu.watchAdBtn = kit.Btn("WatchAdForHearts", card, {0.5f, 0}, {0, 340}, {640, 170}, kGold,
                            std::string(marks::kRight) + "  WATCH AD  " + marks::kHeart + "+10", 48, ui,
                            "OnButtonClick", "WatchADWhenHeartIsZero", kInk)
                        .gameObject();
  // Both start off, which leaves the choice between them to the code that holds these fields. The
  // home button isn't handed to the menu and stays visible either way.
  menu.playAginBtn->SetActive(false);
  menu.watchAdBtn->SetActive(false);
  for (GameObject* again : {menu.playAginBtn.get(), menu.watchAdBtn.get()})
    UiKit::Wide(*again, {0.5f, 0}, {-kColumnX, 130});
  Button& home = kit.Btn("ResultHome", card, {0.5f, 0}, {0, 140}, {640, 140}, kBlue, "HOME", 56, ui,
                         "OnButtonClick", "Home");
  UiKit::Wide(home, {0.5f, 0}, {kColumnX, 130});
}

} // namespace

// The order of the calls is the draw order, so the result panel has to be built last to lie over
// the rest. The player isn't needed yet; WireIngameScreens adds it afterwards.
IngameUIControl& BuildIngameScreens(Scene& scene) {
  UiKit kit(scene);
  GameObject& canvas = kit.Canvas("IngameUI", 1);
  // On the canvas itself and not on a panel, so it stays active while panels are switched off. It
  // has to exist before the builders run, since they fill its fields and bind buttons to it.
  auto& ui = canvas.AddComponent<IngameUIControl>();
  BuildHud(kit, canvas, ui);
  BuildPause(kit, canvas, ui);
  BuildContinue(kit, canvas, ui);
  BuildStageClear(kit, canvas, ui);
  BuildRewardBox(kit, canvas, ui);
  BuildResult(kit, canvas, ui);
  return ui;
}

// Call this after BuildIngameScreens with the controller it returned: GameEndMenuParent is used
// without a check and is only set there. The check on the next step covers just a panel that has
// no GameEndMenu.
void WireIngameScreens(Scene& scene, IngameUIControl& ui, PlayerController& player) {
  ui.playerController = player;
  if (GameEndMenu* menu = ui.GameEndMenuParent->GetComponent<GameEndMenu>())
    menu->playerControllerScript = player;
  // On an object of its own outside the canvas, so switching a screen off doesn't stop it from
  // listening for the key.
  auto& back = scene.CreateObject("BackKeyPause").AddComponent<BackKeyPause>();
  back.ingameUiControl = ui;
  back.playerController = player;
}

} // namespace scenes
