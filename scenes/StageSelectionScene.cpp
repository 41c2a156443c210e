// The stage-selection screen of the menu scene.
//
//   1. look                          2. the 3D stage cards and the selection camera
//   3. the card's labels, stars, records and arrows
//   4. select, the no-heart panel and the lock overlay
//   5. the loading panel, the heart timer and the course sizes
//
// The screen is one group under the menu's canvas, so its 3D cards and camera show and
// hide with it. Draw order is hierarchy order: the lock overlay lies over the select
// control it guards, and the arrows and "Back" lie over the overlay.
#include <array>
#include <memory>
#include <string>

#include "data/TimeManager.h"
#include "platform/animation/Animation.h"
#include "platform/core/Scene.h"
#include "platform/render/Render.h"
#include "platform/ui/Ui.h"
#include "play/ObstacleOrderByIndex.h"
#include "scenes/MenuScene.h"
#include "scenes/UiKit.h"
#include "screens/GameplayLoader.h"
#include "screens/LoadingTextAnimator.h"
#include "screens/LockStageScreen.h"
#include "screens/MainMenu.h"
#include "screens/MenuScreenTracker.h"
#include "screens/PlayerSelection.h"
#include "screens/TotalCoins.h"

using namespace tl;

namespace scenes {
namespace {

// ---- 1. Look ----------------------------------------------------------

using namespace palette;

// How wide a card's sky and ground are: wider than the selection camera sees at the sky in
// any window up to 32:9, so no window shows past a card's edges.
constexpr float kCardWidth = 220.0f;
// How far apart the cards stand, so that camera never sees the neighbour's.
constexpr float kCardSpacing = 2.0f * kCardWidth;

// ---- 2. The 3D stage cards -------------------------------------------------------

// The card previews the run, so its colours are the stage's own look (its row of the
// stage table): sky, road, cube, far decorations and pots.
struct CardLook {
  Color sky, ground, lane, cube, prop, pot;
  MeshKind propMesh;
};

CardLook CardLookOf(int stage) {
  const StageLook& l = StageTable::Row(stage).look;
  auto mix = [](Color a, Color b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
  };
  return {mix(l.horizon, l.skyTop, 0.55f),
          mix(l.abyss, l.horizon, 0.25f),
          l.roadTile,
          l.cube,
          l.deco,
          l.pot,
          l.decoMesh};
}

std::shared_ptr<Material> Glowing(Color c, float glow) {
  auto m = Material::Create(c);
  m->emissionColor = Color{c.r * glow, c.g * glow, c.b * glow, 1.0f};
  m->curved = false;
  return m;
}

// "appear00" lets the card rise into view; then the cube keeps turning on its lanes.
AnimatorControllerPtr StageCardController() {
  auto idle = std::make_shared<AnimationClip>("CardIdle", 6.0f, true);
  idle->Rotation("Cube", {{0.0f, {0.0f, 0.0f, 0.0f}}, {6.0f, {0.0f, 360.0f, 0.0f}}})
      .Position("Cube", {{0.0f, {0.0f, 1.6f, 0.0f}}, {3.0f, {0.0f, 2.0f, 0.0f}}, {6.0f, {0.0f, 1.6f, 0.0f}}},
                CurveShape::Smooth);
  auto appear = std::make_shared<AnimationClip>("appear00", 0.45f, false);
  appear
      ->Scale("", {{0.0f, {0.55f, 0.55f, 0.55f}}, {0.3f, {1.06f, 1.06f, 1.06f}}, {0.45f, {1.0f, 1.0f, 1.0f}}},
              CurveShape::Smooth)
      .Position("Cube", {{0.0f, {0.0f, 4.0f, 0.0f}}, {0.45f, {0.0f, 1.6f, 0.0f}}}, CurveShape::Smooth);
  auto c = std::make_shared<AnimatorController>();
  c->AddTrigger("appear00");
  const int idleState = c->AddState("CardIdle", idle);
  const int appearState = c->AddState("appear00", appear);
  c->AddAnyStateTransition(appearState).If("appear00").ToSelf();
  c->AddTransition(appearState, idleState).ExitTime(1.0f);
  return c;
}

// A small diorama of the stage: its sky, three lanes running away from the camera, the
// cube, and the stage's props along the lanes.
Animator& BuildStageCard(Scene& scene, GameObject& parent, int stage,
                         const AnimatorControllerPtr& controller) {
  const CardLook theme = CardLookOf(stage);
  GameObject& card = scene.CreateObject("StageCard" + std::to_string(stage), &parent);
  card.transform().setLocalPosition({kCardSpacing * static_cast<float>(stage), 0.0f, 0.0f});

  GameObject& sky = scene.CreateObject("Sky", &card);
  sky.transform().setLocalPosition({0.0f, 6.0f, 40.0f});
  sky.transform().setLocalScale({kCardWidth, 70.0f, 1.0f});
  auto skyLook = Material::Create(theme.sky, false);
  skyLook->fogged = false;
  skyLook->curved = false;
  sky.AddComponent<MeshRenderer>(MeshKind::Quad, skyLook);

  GameObject& floor = scene.CreateObject("Floor", &card);
  floor.transform().setLocalPosition({0.0f, -0.3f, 14.0f});
  floor.transform().setLocalScale({kCardWidth, 1.0f, 60.0f});
  floor.AddComponent<MeshRenderer>(MeshKind::Plane, Material::Create(theme.ground));

  auto laneLook = Glowing(theme.lane, 0.15f);
  for (int lane = -1; lane <= 1; ++lane) {
    GameObject& strip = scene.CreateObject("Lane", &card);
    strip.transform().setLocalPosition({static_cast<float>(lane) * 2.5f, 0.0f, 10.0f});
    strip.transform().setLocalScale({2.2f, 0.4f, 26.0f});
    strip.AddComponent<MeshRenderer>(MeshKind::Box, laneLook);
  }

  GameObject& cube = scene.CreateObject("Cube", &card);
  cube.transform().setLocalPosition({0.0f, 1.6f, 0.0f});
  cube.transform().setLocalScale({1.7f, 1.7f, 1.7f});
  cube.AddComponent<MeshRenderer>(MeshKind::Box, Glowing(theme.cube, 0.3f));

  auto propLook = Glowing(theme.prop, 0.35f);
  for (int i = 0; i < 6; ++i) {
    GameObject& prop = scene.CreateObject("Prop", &card);
    const float side = i % 2 == 0 ? -1.0f : 1.0f;
    const int pair = i / 2; // the props stand in pairs, one each side
    const float z = 6.0f + 5.0f * static_cast<float>(pair);
    const float size = 1.2f + 0.5f * static_cast<float>((stage + i) % 3);
    prop.transform().setLocalPosition({side * (5.2f + 0.6f * static_cast<float>(i % 3)), size * 0.5f, z});
    prop.transform().setLocalScale({size, size, size});
    prop.transform().setLocalEulerAngles({0.0f, 25.0f * static_cast<float>(i + stage), 0.0f});
    prop.AddComponent<MeshRenderer>(theme.propMesh, propLook);
  }
  // A diamond pot on the middle lane, the thing to collect.
  GameObject& pot = scene.CreateObject("Pot", &card);
  pot.transform().setLocalPosition({0.0f, 1.2f, 9.0f});
  pot.transform().setLocalScale({1.0f, 1.4f, 1.0f});
  pot.AddComponent<MeshRenderer>(MeshKind::Diamond, Glowing(theme.pot, 0.6f));

  auto& anim = card.AddComponent<Animator>();
  anim.controller = controller;
  return anim;
}

// ---- 3. The card's labels, stars, records and arrows -----------------------------------

// "PlayerSelectionEnter" gives the header a small nod at every change of stage.
AnimatorControllerPtr SelectionEnterController() {
  auto nod = std::make_shared<AnimationClip>("PlayerSelectionEnter", 0.3f, false);
  nod->Scale("StageHeader", {{0.0f, {0.9f, 0.9f, 1.0f}}, {0.3f, {1.0f, 1.0f, 1.0f}}}, CurveShape::Smooth);
  auto c = std::make_shared<AnimatorController>();
  c->AddTrigger("PlayerSelectionEnter");
  const int idle = c->AddState("Idle", nullptr);
  const int nodState = c->AddState("PlayerSelectionEnter", nod);
  c->SetDefaultState(idle);
  c->AddAnyStateTransition(nodState).If("PlayerSelectionEnter").ToSelf();
  c->AddTransition(nodState, idle).ExitTime(1.0f);
  return c;
}

AnimatorControllerPtr SwipeHintController() {
  auto sway = std::make_shared<AnimationClip>("Sway", 1.6f, true);
  sway->Position("", {{0.0f, {60.0f, 0.0f, 0.0f}}, {0.8f, {-60.0f, 0.0f, 0.0f}}, {1.6f, {60.0f, 0.0f, 0.0f}}},
                 CurveShape::Smooth);
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Sway", sway);
  return c;
}

void BuildCardInfo(UiKit& ui, Scene& scene, GameObject& screen, PlayerSelection& selection) {
  GameObject& header = ui.Group("StageHeader", screen, true);
  Text& title = ui.Label("StageNameText", header, {0.5f, 1.0f}, {0, -290}, {1000, 130},
                         PlayerSelection::StageTitle(0), 84, kWhite, TextAnchor::MiddleCenter, true);
  title.resizeTextForBestFit = true;
  title.resizeTextMinSize = 48;
  title.resizeTextMaxSize = 84;
  // One line always: the longest titles fill the width, and the header's nod scales them by
  // a rounded font size, which must not break them onto the stars.
  title.horizontalOverflow = HorizontalWrapMode::Overflow;
  title.upperCase = true; // "01 SQUARE's DREAM" reads as evenly as the other nine
  selection.StageNameText = title;
  // A wide window shows the stage on the left and what to do with it on the right, where
  // the lock card stands clear of the name (scenes/StageSelectionScene.cpp, section 4).
  constexpr float kWideInfoX = 540.0f;
  UiKit::Wide(title, {0.0f, 1.0f}, {kWideInfoX, -250});
  for (int i = 0; i < 5; ++i) {
    const float x = -200.0f + 100.0f * static_cast<float>(i);
    Text& slot = ui.Label("StarSlot" + std::to_string(i), header, {0.5f, 1.0f}, {x, -405}, {100, 100},
                          marks::kStar, 84, kStarOff);
    Text& star = ui.Label("FullStar" + std::to_string(i), header, {0.5f, 1.0f}, {x, -405}, {100, 100},
                          marks::kStar, 84, kGold);
    for (Text* t : {&slot, &star})
      UiKit::Wide(*t, {0.0f, 1.0f}, {kWideInfoX + x, -365});
    selection.fullStars[static_cast<std::size_t>(i)] = star.gameObject();
  }

  // The records of the stage: best progress (or the perfect mark) and best diamonds.
  Image& records = ui.Box("StageRecords", screen, {0.5f, 0.0f}, {0, 600}, {900, 190}, kCardDeep, 60);
  UiKit::Wide(records, {0.0f, 0.0f}, {480, 260});
  GameObject& r = records.gameObject();
  ui.Label("BestCaption", r, {0.0f, 1.0f}, {225, -45}, {400, 60}, "BEST RUN", 38, kSoft);
  ui.Label("DiamondsCaption", r, {1.0f, 1.0f}, {-225, -45}, {400, 60}, "DIAMONDS", 38, kSoft);
  GameObject& percentObj = ui.Rect("percentCalculationTextObj", r, {0.0f, 0.0f}, {225, 70}, {400, 100});
  Text& percent = ui.Label("percentCalculationText", percentObj, {0.5f, 0.5f}, {0, 0}, {400, 100}, "0%", 72,
                           kWhite, TextAnchor::MiddleCenter, true);
  GameObject& perfect = ui.Rect("perfectTextObj", r, {0.0f, 0.0f}, {225, 70}, {400, 100});
  ui.Label("PerfectText", perfect, {0.5f, 0.5f}, {0, 0}, {400, 100}, "PERFECT!", 66, kGold,
           TextAnchor::MiddleCenter, true);
  perfect.SetActive(false);
  ui.Label("RecordDiamondMark", r, {1.0f, 0.0f}, {-385, 70}, {70, 100}, marks::kDiamond, 60, kDiamondBlue);
  Text& best = ui.Label("diamondCountText", r, {1.0f, 0.0f}, {-290, 70}, {120, 100}, "0", 66, kWhite,
                        TextAnchor::MiddleRight, true);
  ui.Label("DiamondSlash", r, {1.0f, 0.0f}, {-210, 70}, {40, 100}, "/", 60, kSoft);
  Text& all = ui.Label("allDiamondCountText", r, {1.0f, 0.0f}, {-125, 70}, {120, 100}, "0", 56, kSoft,
                       TextAnchor::MiddleLeft);
  selection.percentCalculationTextObj = percentObj;
  selection.percentCalculationText = percent;
  selection.perfectTextObj = perfect;
  selection.diamondCountText = best;
  selection.allDiamondCountText = all;

  // The hearts, in the top row left of the diamond total and its "+".
  Image& hearts = ui.Box("HeartLabel", screen, {0.0f, 1.0f}, {470, -110}, {190, 120}, kCard, 60);
  ui.Label("HeartMark", hearts.gameObject(), {0.0f, 0.5f}, {45, 0}, {70, 100}, marks::kHeart, 56, kRed);
  Text& heartCount = ui.Label("PlayCountHeartText", hearts.gameObject(), {1.0f, 0.5f}, {-60, 0}, {100, 100},
                              "0", 52, kWhite, TextAnchor::MiddleRight, true);
  selection.PlayCountHeartText = heartCount;

  GameObject& hint = ui.Rect("swipeHandObj", screen, {0.5f, 0.0f}, {0, 770}, {600, 80});
  UiKit::Wide(hint, {0.0f, 0.0f}, {480, 440});
  ui.Label("SwipeHintText", hint, {0.5f, 0.5f}, {0, 0}, {600, 80},
           std::string(marks::kLeft) + "  swipe  " + marks::kRight, 56, Color::Rgb(255, 255, 255, 0.85f),
           TextAnchor::MiddleCenter, true);
  auto& sway = hint.AddComponent<Animator>();
  sway.controller = SwipeHintController();
  hint.SetActive(false);
  selection.swipeHandObj = hint;
  (void)scene;
}

// ---- 4. Select, the no-heart panel and the lock overlay --------------------------------

// How far from the right edge the select control and the lock card over it stand in a wide
// window.
constexpr float kWideActionX = 500.0f;

void BuildSelect(UiKit& ui, GameObject& screen, PlayerSelection& selection, MainMenu& menu) {
  Button& select = ui.PillBtn("SelectBtn", screen, {0.5f, 0.0f}, {0, 330}, {600, 210}, kGold, "SELECT", 100,
                              selection, "OnButtonClick", "Select", kInk);
  selection.playButton = select.gameObject();
  UiKit::Wide(select, {1.0f, 0.0f}, {-kWideActionX, 260});

  // In the select control's place while the hearts refill.
  Image& noHeart = ui.Box("noHeartParent", screen, {0.5f, 0.0f}, {0, 330}, {940, 340}, kCard, 60, true);
  UiKit::Wide(noHeart, {1.0f, 0.0f}, {-520, 280});
  GameObject& n = noHeart.gameObject();
  ui.Label("NoHeartTitle", n, {0.5f, 1.0f}, {0, -60}, {880, 80},
           std::string(marks::kHeart) + "  Out of hearts", 54, kRed, TextAnchor::MiddleCenter, true);
  ui.Label("RefillCaption", n, {0.0f, 0.5f}, {230, 10}, {400, 80}, "Refill in", 44, kSoft,
           TextAnchor::MiddleRight);
  Text& countdown = ui.Label("countDownWhenHeartZeroText", n, {0.0f, 0.5f}, {540, 10}, {180, 90}, "60", 70,
                             kWhite, TextAnchor::MiddleLeft, true);
  ui.PillBtn("WatchADForHeartBtn", n, {0.5f, 0.0f}, {0, 80}, {820, 120}, kGreen,
             "Watch a video for 10 hearts", 42, selection, "OnButtonClick", "WatchADForHeart");
  n.SetActive(false);
  selection.countDownWhenHeartZeroText = countdown;
  menu.noHeartParent = n;
}

// The overlay's looks, one state per trigger of the lock screen. Each offer state shows
// its own panel and brings the card back to full size; the opening states shrink it away.
// While the key is missing, the open control is switched off, so nothing can reach it.
AnimatorControllerPtr LockOverlayController() {
  auto c = std::make_shared<AnimatorController>();
  for (const char* t :
       {"UnlockByDia", "UnlockUnableByKey", "UnlockEnableByKey", "UnLockingByDia", "UnLockingByKey"})
    c->AddTrigger(t);
  const std::vector<AnimationClip::Key3> pop = {{0.0f, {0.92f, 0.92f, 1.0f}}, {0.2f, {1.0f, 1.0f, 1.0f}}};
  auto offer = std::make_shared<AnimationClip>("UnlockByDia", 0.2f, false);
  offer->Scale("LockCard", pop, CurveShape::Smooth)
      .Active("LockCard/DiaOffer", {{0.0f, true}})
      .Active("LockCard/KeyOffer", {{0.0f, false}});
  auto keyMissing = std::make_shared<AnimationClip>("UnlockUnableByKey", 0.2f, false);
  keyMissing->Scale("LockCard", pop, CurveShape::Smooth)
      .Active("LockCard/DiaOffer", {{0.0f, false}})
      .Active("LockCard/KeyOffer", {{0.0f, true}})
      .Active("LockCard/KeyOffer/OpenWithKeyBtn", {{0.0f, false}})
      .Active("LockCard/KeyOffer/KeyMissingText", {{0.0f, true}});
  auto keyOwned = std::make_shared<AnimationClip>("UnlockEnableByKey", 1.2f, true);
  keyOwned->Scale("LockCard", {{0.0f, {1.0f, 1.0f, 1.0f}}})
      .Scale("LockCard/KeyOffer/OpenWithKeyBtn",
             {{0.0f, {1.0f, 1.0f, 1.0f}}, {0.6f, {1.06f, 1.06f, 1.0f}}, {1.2f, {1.0f, 1.0f, 1.0f}}},
             CurveShape::Smooth)
      .Active("LockCard/DiaOffer", {{0.0f, false}})
      .Active("LockCard/KeyOffer", {{0.0f, true}})
      .Active("LockCard/KeyOffer/OpenWithKeyBtn", {{0.0f, true}})
      .Active("LockCard/KeyOffer/KeyMissingText", {{0.0f, false}});
  const std::vector<AnimationClip::Key3> away = {
      {0.0f, {1.0f, 1.0f, 1.0f}}, {0.2f, {1.12f, 1.12f, 1.0f}}, {0.6f, {0.0f, 0.0f, 1.0f}}};
  auto openedByDia = std::make_shared<AnimationClip>("UnLockingByDia", 0.6f, false);
  openedByDia->Scale("LockCard", away, CurveShape::Smooth);
  auto openedByKey = std::make_shared<AnimationClip>("UnLockingByKey", 0.6f, false);
  openedByKey->Scale("LockCard", away, CurveShape::Smooth);

  const int idle = c->AddState("Idle", nullptr);
  c->SetDefaultState(idle);
  const int s1 = c->AddState("UnlockByDia", offer);
  const int s2 = c->AddState("UnlockUnableByKey", keyMissing);
  const int s3 = c->AddState("UnlockEnableByKey", keyOwned);
  const int s4 = c->AddState("UnLockingByDia", openedByDia);
  const int s5 = c->AddState("UnLockingByKey", openedByKey);
  c->AddAnyStateTransition(s1).If("UnlockByDia").ToSelf();
  c->AddAnyStateTransition(s2).If("UnlockUnableByKey").ToSelf();
  c->AddAnyStateTransition(s3).If("UnlockEnableByKey").ToSelf();
  c->AddAnyStateTransition(s4).If("UnLockingByDia");
  c->AddAnyStateTransition(s5).If("UnLockingByKey");
  return c;
}

// A padlock of plain shapes: the shackle's ring above a rounded body.
GameObject& BuildPadlock(UiKit& ui, GameObject& parent, Vec2 pos) {
  GameObject& root = ui.Rect("Padlock", parent, {0.5f, 1.0f}, pos, {200, 220});
  Image& shackle = ui.Box("Shackle", root, {0.5f, 0.5f}, {0, 40}, {130, 130}, kGold, 0);
  shackle.sprite = UiSprite::Circle(130);
  Image& hole = ui.Box("ShackleHole", root, {0.5f, 0.5f}, {0, 40}, {76, 76}, kHole, 0);
  hole.sprite = UiSprite::Circle(76);
  ui.Box("Body", root, {0.5f, 0.5f}, {0, -45}, {180, 130}, kGold, 26);
  Image& keyhole = ui.Box("Keyhole", root, {0.5f, 0.5f}, {0, -35}, {34, 34}, kInk, 0);
  keyhole.sprite = UiSprite::Circle(34);
  ui.Box("KeyholeSlot", root, {0.5f, 0.5f}, {0, -62}, {14, 40}, kInk, 6);
  return root;
}

// A key of plain shapes with its number: bow, shaft and two teeth.
GameObject& BuildKey(UiKit& ui, GameObject& parent, const std::string& name, Color colour, int number) {
  GameObject& root = ui.Rect(name, parent, {0.5f, 0.5f}, {0, 0}, {500, 200});
  Image& bow = ui.Box("Bow", root, {0.5f, 0.5f}, {-150, 0}, {120, 120}, colour, 0);
  bow.sprite = UiSprite::Circle(120);
  Image& eye = ui.Box("Eye", root, {0.5f, 0.5f}, {-150, 0}, {50, 50}, kHole, 0);
  eye.sprite = UiSprite::Circle(50);
  ui.Box("Shaft", root, {0.5f, 0.5f}, {10, 0}, {220, 34}, colour, 10);
  ui.Box("Tooth1", root, {0.5f, 0.5f}, {90, -36}, {26, 50}, colour, 6);
  ui.Box("Tooth2", root, {0.5f, 0.5f}, {40, -30}, {26, 36}, colour, 6);
  ui.Label("KeyNumber", root, {0.5f, 0.5f}, {190, 0}, {90, 100}, std::to_string(number), 70, colour,
           TextAnchor::MiddleCenter, true);
  return root;
}

LockStageScreen& BuildLockOverlay(UiKit& ui, Scene& scene, GameObject& screen, TotalCoins* coins) {
  GameObject& holder = ui.Group("LockStageScreen", screen, true);
  auto& lock = holder.AddComponent<LockStageScreen>();
  lock.totalCoinsScript = coins;

  GameObject& overlay = ui.Group("lockStageScreen", holder, false);
  auto& anim = overlay.AddComponent<Animator>();
  anim.controller = LockOverlayController();
  lock.lockStageScreen = overlay;
  lock.lockStageScreenAnim = anim;

  // The card covers the stage card and the select control below it, so neither the card
  // nor "Select" can be reached while the stage is locked; its foot hides "Select" and the
  // records of a stage not yet played from view, and carries the offer's controls.
  Image& card = ui.Box("LockCard", overlay, {0.5f, 0.0f}, {0, 810}, {960, 1300}, kVeil, 60, true);
  GameObject& c = card.gameObject();
  // In a wide window the card stands on the right over "Select", without the air above its
  // padlock, and shrinks to the height.
  UiKit::Wide(card, {1.0f, 0.5f}, {-kWideActionX, -50}, {960, 1180});
  UiKit::ShrinkToFit(c);
  ui.Box("LockFooter", c, {0.5f, 0.0f}, {0, 270}, {960, 540}, kCard, 60, true);
  UiKit::Wide(BuildPadlock(ui, c, {0, -230}), {0.5f, 1.0f}, {0, -170});
  Text& lockedTitle = ui.Label("LockedTitle", c, {0.5f, 1.0f}, {0, -400}, {880, 90}, "LOCKED", 72, kWhite,
                               TextAnchor::MiddleCenter, true);
  UiKit::Wide(lockedTitle, {0.5f, 1.0f}, {0, -340});

  GameObject& dia = ui.Group("DiaOffer", c, false);
  // Above the swipe hint, which shows through the veil between the price and the footer.
  ui.Label("UnlockCaption", dia, {0.5f, 0.5f}, {0, 140}, {880, 70}, "Unlock this stage for", 46, kSoft);
  ui.Label("PriceDiamondMark", dia, {0.5f, 0.5f}, {-120, 50}, {90, 90}, marks::kDiamond, 66, kDiamondBlue);
  Text& price = ui.Label("priceText", dia, {0.5f, 0.5f}, {60, 50}, {240, 90}, "0", 74, kWhite,
                         TextAnchor::MiddleLeft, true);
  Button& buy = ui.PillBtn("BuyStageBtn", dia, {0.5f, 0.0f}, {0, 170}, {560, 170}, kGold, "UNLOCK", 70, lock,
                           "PurchaseStage", {}, kInk);
  // Greyed out while the player cannot pay.
  buy.colors.disabledColor = Color::Rgb(120, 120, 130, 0.7f);
  lock.priceText = price;
  lock.goldPurchaseBtn = buy;
  lock.priceTextColor = kRed;

  GameObject& key = ui.Group("KeyOffer", c, false);
  GameObject& images = ui.Rect("KeyImages", key, {0.5f, 0.5f}, {0, 20}, {500, 200});
  const Color keyColours[3] = {Color::Rgb(255, 210, 70), Color::Rgb(120, 230, 255),
                               Color::Rgb(255, 130, 200)};
  for (int i = 0; i < 3; ++i) {
    GameObject& k = BuildKey(ui, images, "keyImage" + std::to_string(i), keyColours[i], i + 1);
    k.SetActive(false);
    lock.keyImage[static_cast<std::size_t>(i)] = k;
  }
  ui.Label("KeyMissingText", key, {0.5f, 0.0f}, {0, 170}, {880, 130}, "Find this key in a stage-clear box",
           44, kSoft);
  ui.PillBtn("OpenWithKeyBtn", key, {0.5f, 0.0f}, {0, 170}, {560, 170}, kGreen, "OPEN", 70, lock,
             "PurchaseStage");
  (void)scene;
  return lock;
}

void BuildArrowsAndBack(UiKit& ui, GameObject& screen, PlayerSelection& selection) {
  Button& previous = ui.PillBtn("PreviousArrow", screen, {0.0f, 0.5f}, {90, 60}, {140, 220}, kBlue,
                                marks::kLeft, 70, selection, "OnButtonClick", "Previous");
  Button& next = ui.PillBtn("NextArrow", screen, {1.0f, 0.5f}, {-90, 60}, {140, 220}, kBlue, marks::kRight,
                            70, selection, "OnButtonClick", "Next");
  selection.previousArrow = previous.gameObject();
  selection.NextArrow = next.gameObject();
  ui.PillBtn("StageBackBtn", screen, {0.0f, 1.0f}, {150, -110}, {220, 120}, kBlue, "Back", 52, selection,
             "OnButtonClick", "Back");
}

// ---- 5. The loading panel, the heart timer and the course sizes -----------------------

GameObject& BuildLoadingPanel(UiKit& ui, GameObject& canvas) {
  GameObject& panel = ui.Group("loadingParent", canvas, false);
  Image& shade =
      ui.Box("LoadingShade", panel, {0.5f, 0.5f}, {0, 0}, {4000, 4000}, Color::Rgb(14, 14, 30), 0, true);
  (void)shade;
  Text& label = ui.Label("LoadingText", panel, {0.5f, 0.5f}, {0, 0}, {800, 140}, "Loading", 90, kGold,
                         TextAnchor::MiddleLeft, true);
  // Left-aligned from a fixed edge, so the dots grow without moving the word.
  label.gameObject().GetComponent<RectTransform>()->anchoredPosition = {175, 0};
  ui.Label("LoadingTip", panel, {0.5f, 0.0f}, {0, 300}, {960, 160}, "Collect every diamond for a perfect run",
           44, kSoft);
  auto& dots = panel.AddComponent<LoadingTextAnimator>();
  dots.loading = label;
  dots.TextArray = {"Loading", "Loading.", "Loading..", "Loading..."};
  panel.AddComponent<GameplayLoader>();
  return panel;
}

} // namespace

void BuildStageSelection(Scene& scene, UiKit& ui, MenuSceneParts& parts) {
  MainMenu& menu = *parts.mainMenu;
  GameObject& screen = ui.Group("PlayerSelectionmenuParent", *parts.canvas, false);
  auto& enter = screen.AddComponent<Animator>();
  enter.controller = SelectionEnterController();
  auto& selection = screen.AddComponent<PlayerSelection>();
  selection.mainMenuScript = menu;
  selection.playerSelectionEnterAnim = enter;

  // 2. The cards and the camera that visits them; it draws over the menu's camera.
  GameObject& cards = scene.CreateObject("StageCards", &screen);
  const AnimatorControllerPtr cardController = StageCardController();
  for (int stage = 0; stage < kStageCount; ++stage) {
    selection.stageSelectionAnim.push_back(BuildStageCard(scene, cards, stage, cardController));
    selection.targetPlayerCamPositions.push_back({kCardSpacing * static_cast<float>(stage), 6.5f, -13.0f});
  }
  GameObject& camObject = scene.CreateObject("SelectionCamera", &cards);
  camObject.transform().setLocalPosition(selection.targetPlayerCamPositions[0]);
  camObject.transform().setLocalEulerAngles({17.0f, 0.0f, 0.0f});
  auto& cam = camObject.AddComponent<Camera>();
  cam.fieldOfView(52.0f);
  cam.depth = 1.0f;
  cam.backgroundColor = kBackdrop;
  selection.playerCamera = camObject;

  // 3.-4. The card's face, select, the lock overlay over it, then the arrows over that.
  BuildCardInfo(ui, scene, screen, selection);
  BuildSelect(ui, screen, selection, menu);
  LockStageScreen& lock = BuildLockOverlay(ui, scene, screen, parts.totalCoins);
  selection.lockStageScreenScript = lock;
  BuildArrowsAndBack(ui, screen, selection);

  // 5. The loading panel covers everything; the heart ad's object waits for its flow.
  selection.loadingParent = BuildLoadingPanel(ui, *parts.canvas);
  GameObject& heartAd = scene.CreateObject("rewordADForHeartParent", parts.canvas);
  heartAd.SetActive(false);
  selection.rewordADForHeartParent = heartAd;

  auto& timer = scene.CreateObject("TimeManager").AddComponent<TimeManager>();
  timer.playerSelectionScript = selection;
  // The stage card shows each stage's diamond total; the course tables measure them.
  scene.CreateObject("CourseSizes").AddComponent<ObstacleOrderByIndex>();

  menu.PlayerSelectionmenuParent = screen;
  menu.playerSelectionScript = selection;
  parts.tracker->playerSelectionScript = selection;
}

} // namespace scenes
