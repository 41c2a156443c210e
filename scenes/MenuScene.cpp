// Build index 1, "MainMenu".
//
//   1. light, camera, sound manager      2. the menu cube and its animations
//   3. the main face              4. options            5. missions
//   6. exit popup, credits, network error (their own canvas, on top)
//   7. stage selection
//   8. the screen-state tracker   9. the store and its popups (scenes/StoreScene.cpp)
//
// Every panel is a group under one canvas of 1080 x 1920 units; the groups the code
// switches are named after the fields that hold them.
#include <memory>
#include <string>

#include "data/MissionsPanel.h"
#include "platform/animation/Animation.h"
#include "platform/core/Scene.h"
#include "platform/render/Render.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Ui.h"
#include "play/PostEffectOptionOnStart.h"
#include "play/SoundManager.h"
#include "scenes/GameplayScene.h"
#include "scenes/MenuScene.h"
#include "scenes/UiKit.h"
#include "screens/CreditsPanel.h"
#include "screens/CubeAction.h"
#include "screens/ExitPopup.h"
#include "screens/MainMenu.h"
#include "screens/MenuScreenTracker.h"
#include "screens/OptionMenu.h"
#include "screens/TotalCoins.h"

using namespace tl;

namespace scenes {
namespace {

using namespace palette;

// ---- 2. The menu cube ------------------------------------------------------------------

// "Main" turns the cube slowly where it rests; "Transfer" sends it up and away while a
// panel takes the stage.
AnimatorControllerPtr MenuCubeController() {
  auto main = std::make_shared<AnimationClip>("Main", 8.0f, true);
  main->Position("", {{0.0f, {0.0f, 0.6f, 0.0f}}, {4.0f, {0.0f, 0.85f, 0.0f}}, {8.0f, {0.0f, 0.6f, 0.0f}}},
                 CurveShape::Smooth)
      .Rotation("", {{0.0f, {24.0f, 0.0f, 36.0f}}, {8.0f, {24.0f, 360.0f, 36.0f}}})
      .Scale("", {{0.0f, {1.6f, 1.6f, 1.6f}}});
  auto transfer = std::make_shared<AnimationClip>("Transfer", 0.5f, false);
  transfer->Position("", {{0.0f, {0.0f, 0.6f, 0.0f}}, {0.5f, {0.0f, 4.6f, 6.0f}}}, CurveShape::Smooth)
      .Scale("", {{0.0f, {1.6f, 1.6f, 1.6f}}, {0.5f, {0.8f, 0.8f, 0.8f}}}, CurveShape::Smooth);

  auto c = std::make_shared<AnimatorController>();
  c->AddTrigger("Main");
  c->AddTrigger("Transfer");
  const int mainState = c->AddState("Main", main);
  const int transferState = c->AddState("Transfer", transfer);
  c->AddAnyStateTransition(mainState).If("Main");
  c->AddAnyStateTransition(transferState).If("Transfer");
  return c;
}

// "EnterMain" lets the title and the play button grow into place as the menu opens.
AnimatorControllerPtr MenuUiController() {
  auto enter = std::make_shared<AnimationClip>("EnterMain", 0.45f, false);
  enter->Scale("TitleParent", {{0.0f, {0.85f, 0.85f, 1.0f}}, {0.45f, {1.0f, 1.0f, 1.0f}}}, CurveShape::Smooth)
      .Scale("PlayParent", {{0.0f, {0.6f, 0.6f, 1.0f}}, {0.45f, {1.0f, 1.0f, 1.0f}}}, CurveShape::Smooth);
  auto c = std::make_shared<AnimatorController>();
  c->AddTrigger("EnterMain");
  const int idle = c->AddState("Idle", nullptr);
  const int enterState = c->AddState("EnterMain", enter);
  c->SetDefaultState(idle);
  c->AddAnyStateTransition(enterState).If("EnterMain");
  return c;
}

GameObject& BuildMenuCube(Scene& scene, MainMenu& menu) {
  GameObject& parent = scene.CreateObject("CubeObjParent");
  GameObject& cube = scene.CreateObject("MenuCube", &parent);
  cube.transform().setLocalPosition({0.0f, 0.6f, 0.0f});
  cube.transform().setLocalScale({1.6f, 1.6f, 1.6f}); // between the tagline and "PLAY", turning
  auto material = Material::Create(Color::Rgb(255, 176, 46));
  material->emissionColor = Color::Rgb(90, 50, 8);
  cube.AddComponent<MeshRenderer>(MeshKind::Box, material);
  auto& anim = cube.AddComponent<Animator>();
  anim.controller = MenuCubeController();
  menu.CubeObjParent = parent;
  menu.cubeObjAnim = anim;

  // Three lanes under the cube, the game's promise at a glance.
  auto laneMaterial = Material::Create(Color::Rgb(58, 64, 120));
  for (int lane = -1; lane <= 1; ++lane) {
    GameObject& strip = scene.CreateObject("Lane", &parent);
    strip.transform().setLocalPosition({static_cast<float>(lane) * 2.5f, -1.6f, 6.0f});
    strip.transform().setLocalScale({2.1f, 0.2f, 20.0f});
    strip.AddComponent<MeshRenderer>(MeshKind::Box, laneMaterial);
  }
  return parent;
}

// ---- 3. The main face ------------------------------------------------------------------

void BuildMainFace(UiKit& ui, MainMenu& menu) {
  GameObject& canvas = menu.gameObject();
  GameObject& title = ui.Group("TitleParent", canvas, true);
  // A wide window has less height than the cube needs between the words and the buttons:
  // the title rises, and the four panel buttons flank "PLAY" on its row.
  Text& name = ui.Label("Title", title, {0.5f, 1.0f}, {0, -300}, {1000, 200}, "TRILANE", 170, kGold,
                        TextAnchor::MiddleCenter, true);
  UiKit::Wide(name, {0.5f, 1.0f}, {0, -150}, {900, 200});
  Text& tagline =
      ui.Label("Tagline", title, {0.5f, 1.0f}, {0, -500}, {1000, 80}, "three lanes, one cube", 54, kSoft);
  UiKit::Wide(tagline, {0.5f, 1.0f}, {0, -290});

  GameObject& play = ui.Group("PlayParent", canvas, true);
  Button& playBtn = ui.Btn("PlayBtn", play, {0.5f, 0.0f}, {0, 640}, {560, 210}, kGold, "PLAY", 104, menu,
                           "OnButtunClick", "Play", kInk);
  UiKit::Wide(playBtn, {0.5f, 0.0f}, {0, 400});

  // The Store button joins this row with the store (scenes/StoreScene.cpp).
  GameObject& face = ui.Group("MainMenuParent", canvas, true);
  struct Entry {
    const char* object;
    const char* caption;
    const char* sends;
  };
  const Entry entries[] = {{"MissionsBtn", "Missions", "Missions"},
                           {"OptionBtn", "Options", "Option"},
                           {"AchiveBtn", "Awards", "Achive"},
                           {"ReviewBtn", "Ranks", "Review"}};
  for (int i = 0; i < 4; ++i) {
    const float x = -390.0f + 260.0f * static_cast<float>(i);
    Button& b = ui.Btn(entries[i].object, face, {0.5f, 0.0f}, {x, 360}, {240, 150}, kBlue, entries[i].caption,
                       40, menu, "OnButtunClick", entries[i].sends);
    const float wideX = (i < 2 ? -1.0f : 1.0f) * (i == 0 || i == 3 ? 690.0f : 430.0f);
    UiKit::Wide(b, {0.5f, 0.0f}, {wideX, 400});
  }
  ui.Btn("MoreBtn", face, {0.5f, 0.0f}, {0, 170}, {420, 120}, kRow, "More games", 48, menu, "OnButtunClick",
         "More");

  GameObject& exitBtn = ui.Group("exitBtnParent", canvas, true);
  ui.Btn("ExitBtn", exitBtn, {0.0f, 1.0f}, {150, -110}, {220, 120}, kRed, "Exit", 52, menu, "OnButtunClick",
         "Exit");

  menu.TitleParent = title;
  menu.PlayParent = play;
  menu.MainMenuParent = face;
  menu.exitBtnParent = exitBtn;
}

// On a canvas of its own that draws over the menu's panels and under its popups.
TotalCoins& BuildDiamondLabel(UiKit& ui) {
  GameObject& canvas = ui.Canvas("DiamondCanvas", 1);
  Image& pill = ui.Box("DiamondLabel", canvas, {1.0f, 1.0f}, {-210, -110}, {360, 120}, kCard, 60);
  ui.Label("DiamondMark", pill.gameObject(), {0.0f, 0.5f}, {70, 0}, {90, 100}, marks::kDiamond, 64,
           kDiamondBlue);
  Text& amount = ui.Label("TotalCoinstext", pill.gameObject(), {1.0f, 0.5f}, {-135, 0}, {230, 100}, "0", 58,
                          kWhite, TextAnchor::MiddleRight, true);
  auto& coins = pill.gameObject().AddComponent<TotalCoins>();
  coins.TotalCoinstext = amount;
  return coins;
}

// ---- 4. Options ------------------------------------------------------------------------

void BuildOptions(UiKit& ui, MainMenu& menu, Bloom& glow) {
  GameObject& panel = ui.Group("OptionParent", menu.gameObject(), false);
  auto& options = panel.AddComponent<OptionMenu>();
  options.mainMenuScript = menu;
  options.postProcess = glow;
  // The panel starts hidden, so the switch is applied to the glow when the scene starts.
  panel.parentObject()->AddComponent<PostEffectOptionOnStart>().optionMenu = options;
  ui.Shade(panel);
  GameObject& card = ui.Card("OptionCard", panel, {0, 40}, {920, 1240}, "OPTIONS");

  struct Pair {
    const char* label;
    const char* onObject;
    const char* offObject;
    const char* turnOff; // what the "on" control sends
    const char* turnOn;
    Handle<GameObject> OptionMenu::*onField;
    Handle<GameObject> OptionMenu::*offField;
  };
  const Pair pairs[] = {
      {"Music", "MusicOnBtn", "MusicOffBtn", "MusicOff", "MusicOn", &OptionMenu::MusicOnBtn,
       &OptionMenu::MusicOffBtn},
      {"Sound effects", "soundOnBtn", "soundOffBtn", "SoundOff", "SoundOn", &OptionMenu::soundOnBtn,
       &OptionMenu::soundOffBtn},
      {"Glow effects", "graphicOnBtn", "graphicOffBtn", "GraphicOff", "GraphicOn", &OptionMenu::graphicOnBtn,
       &OptionMenu::graphicOffBtn},
  };
  for (int i = 0; i < 3; ++i) {
    const float y = 330.0f - 190.0f * static_cast<float>(i);
    Image& row =
        ui.Box(std::string("Row") + pairs[i].onObject, card, {0.5f, 0.5f}, {0, y}, {800, 160}, kRow, 40);
    ui.Label(std::string(pairs[i].onObject) + "Label", row.gameObject(), {0.0f, 0.5f}, {250, 0}, {440, 120},
             pairs[i].label, 54, kWhite, TextAnchor::MiddleLeft);
    Button& on = ui.Btn(pairs[i].onObject, row.gameObject(), {1.0f, 0.5f}, {-130, 0}, {210, 110}, kGreen,
                        "ON", 50, options, "OnButtonClick", pairs[i].turnOff);
    Button& off = ui.Btn(pairs[i].offObject, row.gameObject(), {1.0f, 0.5f}, {-130, 0}, {210, 110}, kGrey,
                         "OFF", 50, options, "OnButtonClick", pairs[i].turnOn);
    // The panel shows the control that matches the stored switch when it opens.
    off.gameObject().SetActive(false);
    options.*pairs[i].onField = on.gameObject();
    options.*pairs[i].offField = off.gameObject();
  }
  ui.Btn("PlayTutorialBtn", card, {0.5f, 0.5f}, {0, -260}, {640, 140}, kBlue, "Replay the tutorial", 50,
         options, "OnButtonClick", "PlayTutorial");
  ui.Btn("OptionBackBtn", card, {0.5f, 0.0f}, {0, 130}, {420, 130}, kGold, "Back", 58, options,
         "OnButtonClick", "Back", kInk);

  Image& message = ui.Box("tutorialMessageParent", panel, {0.5f, 0.0f}, {0, 420}, {860, 150}, kGreen, 60);
  ui.Label("TutorialMessageText", message.gameObject(), {0.5f, 0.5f}, {0, 0}, {800, 130},
           "The tutorial plays on your next run", 44, kWhite, TextAnchor::MiddleCenter, true);
  message.gameObject().SetActive(false);
  options.tutorialMessageParent = message.gameObject();

  menu.OptionParent = panel;
}

// ---- 5. Missions -----------------------------------------------------------------------

AnimatorControllerPtr MissionsController() {
  auto c = std::make_shared<AnimatorController>();
  c->AddBool("00Bool");
  for (int family = 0; family < 4; ++family) {
    const std::string tag = "0" + std::to_string(family);
    const std::string row = "MissionRow" + tag;
    c->AddTrigger(tag + "Enable");
    c->AddTrigger(tag + "OnClick");
    const int layer = family == 0 ? 0 : c->AddLayer("Family" + tag);
    // A claimable mission's button breathes until it is claimed.
    auto ready = std::make_shared<AnimationClip>("Ready" + tag, 1.0f, true);
    std::string claim = row;
    claim += "/Claim";
    claim += tag;
    ready->Scale(claim,
                 {{0.0f, {1.0f, 1.0f, 1.0f}}, {0.5f, {1.08f, 1.08f, 1.0f}}, {1.0f, {1.0f, 1.0f, 1.0f}}},
                 CurveShape::Smooth);
    auto claimed = std::make_shared<AnimationClip>("Claimed" + tag, 0.3f, false);
    claimed->Scale(row, {{0.0f, {1.04f, 1.04f, 1.0f}}, {0.3f, {1.0f, 1.0f, 1.0f}}}, CurveShape::Smooth);
    const int idle = c->AddState("Idle" + tag, nullptr, layer);
    const int readyState = c->AddState("Ready" + tag, ready, layer);
    const int claimedState = c->AddState("Claimed" + tag, claimed, layer);
    c->SetDefaultState(idle, layer);
    c->AddAnyStateTransition(claimedState, layer).If(tag + "OnClick");
    c->AddAnyStateTransition(readyState, layer).If(tag + "Enable");
    c->AddTransition(claimedState, idle, layer).ExitTime(1.0f);
  }
  return c;
}

MissionsPanel& BuildMissions(UiKit& ui, MainMenu& menu) {
  GameObject& panel = ui.Group("missionsParent", menu.gameObject(), false);
  // The animator comes first so that it is back in its idle states before the panel's
  // refresh sets the triggers of this opening.
  auto& anim = panel.AddComponent<Animator>();
  anim.controller = MissionsController();
  ui.Shade(panel);
  auto& missions = panel.AddComponent<MissionsPanel>();
  missions.missionAnim = anim;
  missions.mainMenuScript = menu;

  Text& heading = ui.Label("MissionsTitle", panel, {0.5f, 1.0f}, {0, -250}, {1000, 130}, "MISSIONS", 96,
                           kGold, TextAnchor::MiddleCenter, true);
  UiKit::Wide(heading, {0.5f, 1.0f}, {0, -150});

  // The panel's labels for each family of the mission table.
  struct Family {
    Handle<Text> MissionsPanel::*title;
    Handle<Text> MissionsPanel::*count;
    Handle<Text> MissionsPanel::*reward;
  };
  const Family families[] = {
      {&MissionsPanel::jumpperLevel, &MissionsPanel::jumpAchiveCountNum, &MissionsPanel::jumpGetDiaNum},
      {&MissionsPanel::perpcectionistLevel, &MissionsPanel::clearAchiveCountNum,
       &MissionsPanel::clearGetDiaNum},
      {&MissionsPanel::watcherLevel, &MissionsPanel::watchAchiveCountNum, &MissionsPanel::watchGetDiaNum},
      {&MissionsPanel::diaCollectorLevel, &MissionsPanel::diaCollectAchiveCountNum,
       &MissionsPanel::diaCollectGetDiaNum},
  };
  static_assert(std::size(families) == kMissions.size());
  for (int i = 0; i < 4; ++i) {
    const std::string tag = "0" + std::to_string(i);
    const Family& f = families[i];
    const MissionFamily& mission = kMissions[static_cast<std::size_t>(i)];
    const bool hearts = mission.reward == MissionReward::Hearts;
    const float y = 490.0f - 290.0f * static_cast<float>(i);
    Image& row = ui.Box("MissionRow" + tag, panel, {0.5f, 0.5f}, {0, y}, {960, 260}, kCard, 48);
    GameObject& r = row.gameObject();
    // Two by two in a wide window, where four rows would not fit one above the other; a
    // window narrower than 16:9 shrinks them a little.
    UiKit::Wide(row, {0.5f, 0.5f}, {i % 2 == 0 ? -500.0f : 500.0f, i < 2 ? 165.0f : -125.0f});
    UiKit::ShrinkToFit(r, {30.0f, 30.0f});
    Text& title = ui.Label("MissionTitle" + tag, r, {0.0f, 1.0f}, {350, -60}, {620, 80}, "", 48, kWhite,
                           TextAnchor::MiddleLeft, true);
    Text& line = ui.Label("MissionLevel" + tag, r, {0.0f, 1.0f}, {350, -125}, {620, 60}, " ", 38, kGold,
                          TextAnchor::MiddleLeft);
    // Long family names shrink to their line rather than wrap under the claim button.
    for (Text* t : {&title, &line}) {
      t->horizontalOverflow = HorizontalWrapMode::Overflow;
      t->resizeTextForBestFit = true;
      t->resizeTextMinSize = 26;
      t->resizeTextMaxSize = t->fontSize;
    }
    ui.Label("MissionGoal" + tag, r, {0.0f, 0.0f}, {190, 62}, {320, 60}, std::string(mission.goal) + ":", 36,
             kSoft, TextAnchor::MiddleLeft);
    Text& count = ui.Label("MissionCount" + tag, r, {0.0f, 0.0f}, {440, 62}, {160, 60}, "", 40, kWhite,
                           TextAnchor::MiddleLeft, true);
    ui.Label("MissionRewardMark" + tag, r, {0.0f, 0.0f}, {545, 62}, {60, 60},
             hearts ? marks::kHeart : marks::kDiamond, 44, hearts ? kRed : kDiamondBlue);
    Text& reward = ui.Label("MissionReward" + tag, r, {0.0f, 0.0f}, {660, 62}, {150, 60}, "", 40, kWhite,
                            TextAnchor::MiddleLeft, true);
    ui.Btn("Claim" + tag, r, {1.0f, 0.5f}, {-140, 0}, {220, 130}, kGreen, "Claim", 48, missions,
           std::string(mission.claimOp));
    // Over the claim button: while it shows, the claim cannot be pressed.
    Image& lock = ui.Box("MissionLock" + tag, r, {1.0f, 0.5f}, {-140, 0}, {230, 140}, kGrey, 60, true);
    ui.Label("MissionLockText" + tag, lock.gameObject(), {0.5f, 0.5f}, {0, 0}, {220, 120}, "Locked", 42,
             kSoft, TextAnchor::MiddleCenter, true);
    Image& done = ui.Box("MissionDone" + tag, r, {1.0f, 0.5f}, {-140, 0}, {230, 140}, kGold, 60, true);
    ui.Label("MissionDoneText" + tag, done.gameObject(), {0.5f, 0.5f}, {0, 0}, {220, 120}, "Done", 46, kInk,
             TextAnchor::MiddleCenter, true);
    done.gameObject().SetActive(false);

    const auto fi = static_cast<std::size_t>(i);
    missions.lockImage[fi] = lock.gameObject();
    missions.currentLevelText[fi] = line;
    missions.clearText[fi] = done.gameObject();
    missions.*f.title = title;
    missions.*f.count = count;
    missions.*f.reward = reward;
  }
  ui.Btn("MissionsBackBtn", panel, {0.5f, 0.0f}, {0, 200}, {420, 130}, kGold, "Back", 58, missions,
         "OnButtonClicked", "Back", kInk);
  menu.missionsParent = panel;
  return missions;
}

// ---- 6. Exit popup, credits, network error -------------------------------------------

void BuildExitPopup(UiKit& ui, GameObject& canvas, MainMenu& menu) {
  GameObject& popup = ui.Group("exitPopUpParent", canvas, false);
  auto& exit = popup.AddComponent<ExitPopup>();
  exit.mainMenuScript = menu;
  ui.Shade(popup);
  GameObject& card = ui.Card("ExitCard", popup, {0, 0}, {860, 620}, "Leave the game?");
  ui.Label("ExitQuestion", card, {0.5f, 0.5f}, {0, 60}, {760, 120}, "Your progress is saved.", 48, kSoft);
  ui.Btn("ExitYesBtn", card, {0.5f, 0.0f}, {-200, 130}, {320, 140}, kRed, "Yes", 58, exit, "OnButtonClick",
         "Yes");
  ui.Btn("ExitNoBtn", card, {0.5f, 0.0f}, {200, 130}, {320, 140}, kGreen, "No", 58, exit, "OnButtonClick",
         "No");
  menu.exitPopUpParent = popup;
}

void BuildCredits(UiKit& ui, GameObject& canvas, MainMenu& menu, MenuScreenTracker& tracker,
                  SoundManager& sound) {
  GameObject& credits = ui.Group("CreditsMenuParent", canvas, false);
  auto& panel = credits.AddComponent<CreditsPanel>();
  panel.CreditsMenuParent = credits;
  menu.CreditsMenuParent = credits;
  tracker.creditsPanelScript = panel;
  panel.MainMenuParent = menu.MainMenuParent;
  panel.TitleParent = menu.TitleParent;
  panel.PlayParent = menu.PlayParent;
  panel.ExitBtnParent = menu.exitBtnParent;
  panel.cubeObjAnim = menu.cubeObjAnim;
  GameObject& card = ui.Card("CreditsCard", credits, {0, -120}, {900, 1000}, "CREDITS");
  ui.Label("CreditsText", card, {0.5f, 0.5f}, {0, 60}, {780, 560},
           "Game design and code\nthe Trilane team\n\nType\nDejaVu Sans\n\nThanks for playing!", 48, kWhite);
  ui.Btn("CreditsBackBtn", card, {0.5f, 0.0f}, {0, 130}, {420, 130}, kGold, "Back", 58, panel,
         "OnButtonClick", "Back", kInk);

  // The credits open from the face: the cube moves aside, the credits show, the face goes.
  // Each group switches itself through its own scene action, which only the button starts.
  auto switcher = [](GameObject& group, CubeActionTask task) -> CubeAction& {
    auto& action = group.AddComponent<CubeAction>();
    action.SelectionState = CubeActionSource::TriggerEnter;
    action.selectedTask = task;
    action.findMethod = CubeActionTarget::thisObject;
    return action;
  };
  Button& open = ui.Btn("CreditsBtn", *menu.MainMenuParent, {1.0f, 0.0f}, {-115, 170}, {180, 120}, kRow,
                        "Credits", 34, menu, "mainCubeObjTransfer");
  open.AddListener(sound, "playSoundFromName", "Click");
  open.AddListener(switcher(credits, CubeActionTask::Activate), "ProcessAction");
  for (GameObject* group :
       {menu.TitleParent.get(), menu.PlayParent.get(), menu.exitBtnParent.get(), menu.MainMenuParent.get()})
    open.AddListener(switcher(*group, CubeActionTask::Deactivate), "ProcessAction");
}

void BuildNetworkError(UiKit& ui, GameObject& canvas, MainMenu& menu, MenuScreenTracker& tracker) {
  GameObject& panel = ui.Group("networkErrorParent", canvas, false);
  ui.Shade(panel);
  GameObject& card = ui.Card("NetworkErrorCard", panel, {0, 0}, {860, 640}, "No connection");
  ui.Label("NetworkErrorText", card, {0.5f, 0.5f}, {0, 50}, {760, 180}, "Check your network\nand try again.",
           50, kSoft);
  ui.Btn("NetworkErrorBackBtn", card, {0.5f, 0.0f}, {0, 130}, {420, 130}, kGold, "OK", 58, tracker,
         "CommonAct", {}, kInk);
  menu.networkErrorParent = panel;
}

} // namespace

// ---- The scene -------------------------------------------------------------------------

void BuildMenuScene(Scene& scene) {
  // 1. Light, camera and sound. The light, the fog and the shaders' bend outlive a scene,
  // so the menu sets its own: a run leaves its stage's fog, coloured light and bent road
  // behind when Home comes back here, which would sink the lanes and warp the stage cards.
  const RenderEnvironment menuLight;
  RenderSettings::fog(menuLight.fog);
  RenderSettings::ambientLight(menuLight.ambient);
  RenderSettings::sunDirection(menuLight.sunDirection);
  RenderSettings::sunColor(menuLight.sunColor);
  Shader::SetGlobalFloat("_CurvatureX", 0.0f);
  Shader::SetGlobalFloat("_CurvatureY", 0.0f);
  Shader::SetGlobalVector("_Offset", Vec4(0, 0, 0, 0));
  GameObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.setTag("MainCamera");
  // Low enough that the cube floats above "PLAY", clear of it in any window shape.
  cameraObject.transform().setLocalPosition({0.0f, 0.2f, -11.0f});
  auto& camera = cameraObject.AddComponent<Camera>();
  camera.backgroundColor = kBackdrop;
  camera.fieldOfView(50.0f);
  // The glow follows the stored graphics switch, which starts off.
  auto& glow = cameraObject.AddComponent<Bloom>();
  glow.overRide = true; // the desktop build: the switch shows in a window of any size
  glow.setEnabled(false);
  SoundManager& sound = BuildSoundManager(scene);

  UiKit ui(scene);
  GameObject& canvasObject = ui.Canvas("MenuCanvas");
  auto& menu = canvasObject.AddComponent<MainMenu>();
  auto& enterAnim = canvasObject.AddComponent<Animator>();
  enterAnim.controller = MenuUiController();
  menu.enterMainMenuUi = enterAnim;

  // 2. The cube.
  BuildMenuCube(scene, menu);

  // 3. The main face.
  BuildMainFace(ui, menu);
  GameObject& tracking = scene.CreateObject("MenuScreenTracker");
  auto& tracker = tracking.AddComponent<MenuScreenTracker>();
  tracker.mainMenuScript = menu;

  // 4.-5. The panels that replace the face, under the diamond total.
  TotalCoins& coins = BuildDiamondLabel(ui);
  BuildOptions(ui, menu, glow);
  BuildMissions(ui, menu).totalCoinsScript = coins;

  // 6. The popups, over everything.
  GameObject& popupCanvas = ui.Canvas("PopupCanvas", 2);
  BuildCredits(ui, popupCanvas, menu, tracker, sound);
  BuildExitPopup(ui, popupCanvas, menu);
  BuildNetworkError(ui, popupCanvas, menu, tracker);
  tracker.exitPopupScript = menu.exitPopUpParent->GetComponent<ExitPopup>();

  // 7. The stage selection.
  MenuSceneParts parts;
  parts.canvas = &canvasObject;
  parts.mainMenu = &menu;
  parts.tracker = &tracker;
  parts.totalCoins = &coins;
  BuildStageSelection(scene, ui, parts);

  // 8. The store, over the panels, its popups over everything.
  BuildStore(scene, ui, parts, popupCanvas);
  BuildServices(scene, ui, parts, popupCanvas);
}

} // namespace scenes
