// The play scene's screens, on the canvas "IngameUI" (sorting order 1, over the run):
//
//   1. HUD: diamond counter, progress slider and percent       2. pause button
//   3. pause menu with the no-heart notice                       4. continue box
//   5. stage-clear banner        6. reward box        7. result panel
//   8. the rewarded-ad holders and the back key
//
// The groups the code switches are named after the fields that hold them. Draw order is
// hierarchy order, so later panels lie over earlier ones.
#include "scenes/gameplay/IngameScreens.h"

#include <memory>
#include <string>

#include "data/InGameTimeChecker.h"
#include "data/RandomBoxReward.h"
#include "platform/animation/Animation.h"
#include "platform/core/Scene.h"
#include "platform/ui/Ui.h"
#include "play/PlayerController.h"
#include "screens/BackKeyPause.h"
#include "screens/GameEndMenu.h"
#include "screens/GameEndMenuTrigger.h"
#include "screens/IngameUIControl.h"

using namespace tl;

namespace scenes {
namespace {

const Color kShade = Color::Rgb(8, 9, 20, 0.72f);
const Color kCard = Color::Rgb(38, 42, 78);
const Color kGold = Color::Rgb(255, 196, 40);
const Color kBlue = Color::Rgb(74, 112, 230);
const Color kGreen = Color::Rgb(62, 190, 112);
const Color kRed = Color::Rgb(222, 78, 78);
const Color kWhite = Color::Rgb(255, 255, 255);

// ---- Scaffolding until the scene UI kit dresses these panels --------------------------------

GameObject& Group(Scene& scene, const char* name, GameObject& parent, bool shown) {
  GameObject& o = scene.CreateObject(name, &parent);
  o.AddComponent<RectTransform>().Fill();
  o.SetActive(shown);
  return o;
}

GameObject& Rect(Scene& scene, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos,
                 Vec2 size) {
  GameObject& o = scene.CreateObject(name, &parent);
  o.AddComponent<RectTransform>().Place(anchor, pos, size);
  o.GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
  return o;
}

Image& Box(Scene& scene, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size,
           Color color) {
  Image& img = Rect(scene, name, parent, anchor, pos, size).AddComponent<Image>();
  img.color(color);
  return img;
}

Text& Label(Scene& scene, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size,
            const std::string& text, int fontSize, Color color) {
  Text& t = Rect(scene, name, parent, anchor, pos, size).AddComponent<Text>();
  t.text(text);
  t.fontSize = fontSize;
  t.color(color);
  t.alignment = TextAnchor::MiddleCenter;
  t.fontStyle = FontStyle::Bold;
  return t;
}

Button& Btn(Scene& scene, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size,
            Color color, const std::string& caption, Component& target, const char* op,
            const std::string& sends = {}) {
  Image& img = Box(scene, name, parent, anchor, pos, size, color);
  Button& b = img.gameObject().AddComponent<Button>();
  b.AddListener(target, op, sends);
  Label(scene, name + "Caption", img.gameObject(), {0.5f, 0.5f}, {0, 0}, size, caption, 56, kWhite);
  return b;
}

void Shade(Scene& scene, GameObject& parent) {
  GameObject& o = scene.CreateObject("Shade", &parent);
  o.AddComponent<RectTransform>().Fill();
  o.AddComponent<Image>().color(kShade);
}

// ---- 1. HUD --------------------------------------------------------------------------------

void BuildHud(Scene& scene, GameObject& canvas, IngameUIControl& ui) {
  GameObject& hud = Group(scene, "HUD", canvas, true);
  ui.HUD = hud;
  ui.diamondsCountText =
      Label(scene, "DiamondsCount", hud, {0, 1}, {220, -96}, {300, 90}, "000/000", 60, kWhite);
  ui.progressPercentText =
      Label(scene, "ProgressPercent", hud, {0.5f, 1}, {0, -130}, {200, 60}, "0%", 44, kWhite);

  Image& track =
      Box(scene, "ProgressSlider", hud, {0.5f, 1}, {0, -190}, {600, 26}, Color::Rgb(20, 22, 40, 0.6f));
  auto& slider = track.gameObject().AddComponent<Slider>();
  slider.interactable(false);
  slider.wholeNumbers(true);
  GameObject& fill = scene.CreateObject("Fill", &track.gameObject());
  auto& fillRect = fill.AddComponent<RectTransform>();
  fillRect.anchorMin = {0, 0};
  fillRect.anchorMax = {0, 1};
  fillRect.sizeDelta = {0, 0};
  fill.AddComponent<Image>().color(kGold);
  slider.fillRect = fillRect;
  ui.progressSilder = slider;
}

// ---- 2.-3. Pause -----------------------------------------------------------------------------

void BuildPause(Scene& scene, GameObject& canvas, IngameUIControl& ui) {
  GameObject& button = Group(scene, "PauseButton", canvas, true);
  ui.pauseParent = button;
  Btn(scene, "Pause", button, {1, 1}, {-110, -110}, {130, 130}, Color::Rgb(20, 22, 40, 0.6f), "II", ui,
      "OnButtonClick", "Pause");

  GameObject& menu = Group(scene, "ResumeMenu", canvas, false);
  ui.ResumeMenuParent = menu;
  Shade(scene, menu);
  GameObject& card = Box(scene, "PauseCard", menu, {0.5f, 0.5f}, {0, 0}, {760, 900}, kCard).gameObject();
  Label(scene, "PauseTitle", card, {0.5f, 1}, {0, -110}, {600, 120}, "PAUSED", 88, kGold);
  Btn(scene, "Resume", card, {0.5f, 0.5f}, {0, 120}, {560, 150}, kGreen, "RESUME", ui, "OnButtonClick",
      "Resume");
  Btn(scene, "Restart", card, {0.5f, 0.5f}, {0, -70}, {560, 150}, kBlue, "RESTART", ui, "OnButtonClick",
      "Restart");
  Btn(scene, "Home", card, {0.5f, 0.5f}, {0, -260}, {560, 150}, kBlue, "HOME", ui, "OnButtonClick", "Home");

  GameObject& noHeart = Group(scene, "NoHeart", menu, false);
  ui.noHeartParent = noHeart;
  Image& notice = Box(scene, "NoHeartNotice", noHeart, {0.5f, 0.5f}, {0, -560}, {760, 130}, kRed);
  Label(scene, "NoHeartText", notice.gameObject(), {0.5f, 0.5f}, {0, 0}, {720, 120}, "No hearts left", 52,
        kWhite);
}

// ---- 4. Continue box ---------------------------------------------------------------------------

// "CountinueBoXMoving" slides the box in and runs its five-second timer down; at the end
// the box closes into the result panel. "ContinueYes" shrinks it away while the ad plays.
AnimatorControllerPtr ContinueBoxController() {
  auto moving = std::make_shared<AnimationClip>("BoxMoving", 5.0f);
  moving->Position("ContinueBox", {{0.0f, {0, -1200, 0}}, {0.35f, {0, 0, 0}}}, CurveShape::Smooth)
      .Scale("ContinueBox/Timer/TimerFill", {{0.0f, {1, 1, 1}}, {5.0f, {0, 1, 1}}})
      .Event(5.0f, "IngameUIScriptShowGameEndMenu");
  auto yes = std::make_shared<AnimationClip>("Yes", 0.25f);
  yes->Scale("ContinueBox", {{0.0f, {1, 1, 1}}, {0.25f, {0, 0, 1}}}, CurveShape::Smooth);
  auto c = std::make_shared<AnimatorController>();
  c->AddTrigger("CountinueBoXMoving");
  c->AddTrigger("ContinueYes");
  const int idle = c->AddState("Idle", nullptr);
  const int box = c->AddState("BoxMoving", moving);
  const int accepted = c->AddState("Yes", yes);
  c->SetDefaultState(idle);
  c->AddAnyStateTransition(box).If("CountinueBoXMoving");
  c->AddAnyStateTransition(accepted).If("ContinueYes");
  return c;
}

void BuildContinue(Scene& scene, GameObject& canvas, IngameUIControl& ui) {
  GameObject& screen = Group(scene, "ContinueScreen", canvas, false);
  ui.continueScreen = screen;
  auto& anim = screen.AddComponent<Animator>();
  anim.controller = ContinueBoxController();
  ui.InGameAnimator = anim;
  screen.AddComponent<GameEndMenuTrigger>();
  Shade(scene, screen);
  GameObject& box = Box(scene, "ContinueBox", screen, {0.5f, 0.5f}, {0, 0}, {800, 900}, kCard).gameObject();
  Label(scene, "ContinueTitle", box, {0.5f, 1}, {0, -110}, {700, 120}, "CONTINUE?", 84, kGold);
  Label(scene, "ContinueHint", box, {0.5f, 1}, {0, -240}, {700, 90}, "Watch a video to run on", 44, kWhite);
  Image& timer = Box(scene, "Timer", box, {0.5f, 0.5f}, {0, 80}, {600, 24}, Color::Rgb(20, 22, 40));
  GameObject& timerFill =
      Box(scene, "TimerFill", timer.gameObject(), {0, 0.5f}, {300, 0}, {600, 24}, kGold).gameObject();
  timerFill.GetComponent<RectTransform>()->pivot = {0.0f, 0.5f};
  timerFill.GetComponent<RectTransform>()->anchoredPosition = {0, 0};
  Btn(scene, "WatchAD", box, {0.5f, 0.5f}, {0, -110}, {600, 160}, kGreen, "CONTINUE", ui, "OnButtonClick",
      "WatchADYesBtn");
  Btn(scene, "NoThanks", box, {0.5f, 0.5f}, {0, -310}, {600, 120}, Color::Rgb(104, 108, 132), "No thanks", ui,
      "OnButtonClick", "GoToResultBtn");
}

// ---- 5. Stage clear --------------------------------------------------------------------------

void BuildStageClear(Scene& scene, GameObject& canvas, IngameUIControl& ui) {
  GameObject& panel = Group(scene, "StageClear", canvas, false);
  ui.stageClearParent = panel;
  Label(scene, "StageClearTitle", panel, {0.5f, 0.5f}, {0, 520}, {1000, 160}, "STAGE CLEAR", 110, kGold);
}

// ---- 6. Reward box ---------------------------------------------------------------------------

// The box waits, then opens on the trigger of its prize: the box goes, the prize pops up,
// the collect button follows.
AnimatorControllerPtr RewardBoxController() {
  auto wait = std::make_shared<AnimationClip>("BoxIdle", 1.2f, true);
  wait->Scale("TapBox", {{0.0f, {1, 1, 1}}, {0.6f, {1.06f, 1.06f, 1}}, {1.2f, {1, 1, 1}}},
              CurveShape::Smooth);
  auto c = std::make_shared<AnimatorController>();
  c->AddInteger("GetRandomSetNum");
  const int idle = c->AddState("BoxIdle", wait);
  c->SetDefaultState(idle);
  for (const char* prize : {"Dia", "Key00", "Key01", "Key02", "Heart"}) {
    const std::string trigger = std::string("OpenBox") + prize;
    const std::string view = std::string("Prize") + prize;
    auto open = std::make_shared<AnimationClip>(trigger, 0.7f);
    open->Active("TapBox", {{0.0f, false}})
        .Active(view, {{0.0f, true}})
        .Scale(view, {{0.0f, {0.2f, 0.2f, 1}}, {0.3f, {1.15f, 1.15f, 1}}, {0.45f, {1, 1, 1}}},
               CurveShape::Smooth)
        .Active("Collect", {{0.0f, false}, {0.6f, true}});
    c->AddTrigger(trigger);
    c->AddAnyStateTransition(c->AddState(trigger, open)).If(trigger);
  }
  return c;
}

void BuildRewardBox(Scene& scene, GameObject& canvas, IngameUIControl& ui) {
  GameObject& panel = Group(scene, "RandomBox", canvas, false);
  ui.randomBoxParent = panel;
  auto& anim = panel.AddComponent<Animator>();
  anim.controller = RewardBoxController();
  auto& box = panel.AddComponent<RandomBoxReward>();
  box.RandomBoxAnim = anim;
  box.ingameUiControlScript = ui;
  Shade(scene, panel);
  Label(scene, "RewardTitle", panel, {0.5f, 0.5f}, {0, 420}, {900, 120}, "REWARD", 88, kGold);
  Btn(scene, "TapBox", panel, {0.5f, 0.5f}, {0, 0}, {420, 420}, kGold, "?", box, "RandomBoxOnClick");

  GameObject& dia = Rect(scene, "PrizeDia", panel, {0.5f, 0.5f}, {0, 0}, {600, 300});
  Label(scene, "PrizeDiaMark", dia, {0.5f, 0.5f}, {-120, 0}, {200, 200}, "\xE2\x97\x86", 150,
        Color::Rgb(96, 214, 255));
  box.getRandomDiaNum =
      Label(scene, "PrizeDiaAmount", dia, {0.5f, 0.5f}, {100, 0}, {300, 200}, "0", 120, kWhite);
  dia.SetActive(false);
  for (const auto& [name, text] :
       {std::pair{"PrizeKey00", "KEY 1"}, std::pair{"PrizeKey01", "KEY 2"}, std::pair{"PrizeKey02", "KEY 3"},
        std::pair{"PrizeHeart", "\xE2\x99\xA5 +10"}}) {
    Text& t = Label(scene, name, panel, {0.5f, 0.5f}, {0, 0}, {600, 300}, text, 130, kGold);
    t.gameObject().SetActive(false);
  }
  Button& collect = Btn(scene, "Collect", panel, {0.5f, 0.5f}, {0, -420}, {520, 150}, kGreen, "COLLECT", box,
                        "ShowEndMenuInStageClear");
  collect.gameObject().SetActive(false);
}

// ---- 7. Result panel -------------------------------------------------------------------------

void BuildResult(Scene& scene, GameObject& canvas, IngameUIControl& ui) {
  GameObject& panel = Group(scene, "GameEndMenu", canvas, false);
  ui.GameEndMenuParent = panel;
  auto& menu = panel.AddComponent<GameEndMenu>();
  menu.inGameTimeCheckerScript = panel.AddComponent<InGameTimeChecker>();
  menu.fullDiamondTextColor = kGold;
  menu.normalDiamondTextColor = kWhite;
  Shade(scene, panel);
  GameObject& card = Box(scene, "ResultCard", panel, {0.5f, 0.5f}, {0, 0}, {860, 1300}, kCard).gameObject();
  menu.titleText = Label(scene, "Title", card, {0.5f, 1}, {0, -110}, {800, 130}, "GAME OVER", 90, kGold);
  Label(scene, "DistanceCaption", card, {0.5f, 1}, {0, -250}, {600, 70}, "DISTANCE", 44, kWhite);
  menu.currentProgressPercentText =
      Label(scene, "Percent", card, {0.5f, 1}, {0, -360}, {600, 150}, "0", 120, kWhite);
  GameObject& best =
      Label(scene, "NewBest", card, {0.5f, 1}, {0, -460}, {600, 70}, "NEW BEST", 48, kGreen).gameObject();
  menu.newBestProgressText = best;
  menu.finalDiamondCountText =
      Label(scene, "Diamonds", card, {0.5f, 1}, {-90, -580}, {220, 110}, "0", 80, kWhite);
  Label(scene, "DiamondsOf", card, {0.5f, 1}, {40, -580}, {60, 110}, "/", 80, kWhite);
  menu.allDiaCountText =
      Label(scene, "AllDiamonds", card, {0.5f, 1}, {170, -580}, {220, 110}, "0", 80, kWhite);
  menu.perfectDiamondText =
      Label(scene, "Perfect", card, {0.5f, 1}, {0, -680}, {600, 70}, "PERFECT!", 48, kGold).gameObject();
  menu.playHeartCountText = Label(scene, "Hearts", card, {0.5f, 1}, {0, -790}, {400, 90}, "0", 64, kRed);
  menu.playAginBtn = Btn(scene, "PlayAgain", card, {0.5f, 0}, {0, 330}, {620, 160}, kGreen, "PLAY AGAIN", ui,
                         "OnButtonClick", "Restart")
                         .gameObject();
  menu.watchAdBtn = Btn(scene, "WatchAdForHearts", card, {0.5f, 0}, {0, 330}, {620, 160}, kGreen,
                        "WATCH AD FOR HEARTS", ui, "OnButtonClick", "WatchADWhenHeartIsZero")
                        .gameObject();
  menu.playAginBtn->SetActive(false);
  menu.watchAdBtn->SetActive(false);
  Btn(scene, "ResultHome", card, {0.5f, 0}, {0, 130}, {620, 140}, kBlue, "HOME", ui, "OnButtonClick", "Home");
}

} // namespace

IngameUIControl& BuildIngameScreens(Scene& scene) {
  GameObject& canvas = scene.CreateObject("IngameUI");
  canvas.AddComponent<Canvas>().sortingOrder = 1;
  auto& ui = canvas.AddComponent<IngameUIControl>();
  BuildHud(scene, canvas, ui);
  BuildPause(scene, canvas, ui);
  BuildContinue(scene, canvas, ui);
  BuildStageClear(scene, canvas, ui);
  BuildRewardBox(scene, canvas, ui);
  BuildResult(scene, canvas, ui);
  return ui;
}

void WireIngameScreens(Scene& scene, IngameUIControl& ui, PlayerController& player) {
  ui.playerController = player;
  if (GameEndMenu* menu = ui.GameEndMenuParent->GetComponent<GameEndMenu>())
    menu->playerControllerScript = player;
  auto& back = scene.CreateObject("BackKeyPause").AddComponent<BackKeyPause>();
  back.ingameUiControl = ui;
  back.playerController = player;
}

} // namespace scenes
