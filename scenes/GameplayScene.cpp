// Build index 2, "gameplay": one run of the selected stage.
//
//   1. sound manager        2. in-game screens (scenes/gameplay/IngameScreens.cpp)
//   3. camera rig
//   4. player cube          5. swipe input           6. the course
//   7. the start gate: first-run tutorial and start countdown (TutorialScreen.cpp, Countdown.cpp)
//   8. the stage's look (scenes/gameplay/StageLooks.cpp)
//   9. the rewarded-ad flows and the interstitial cadence (scenes/gameplay/AdFlows.cpp)
#include <array>
#include <memory>
#include <string>

#include "platform/animation/Animation.h"
#include "platform/audio/Audio.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/physics/Physics.h"
#include "platform/render/Render.h"
#include "play/CameraCullingFix.h"
#include "play/GameController.h"
#include "play/InputController.h"
#include "play/ObstacleGenerator.h"
#include "play/PlayerCamera.h"
#include "play/PlayerController.h"
#include "play/PotHitEffect.h"
#include "play/SoundManager.h"
#include "scenes/GameAudio.h"
#include "scenes/GameplayScene.h"
#include "scenes/gameplay/AdFlows.h"
#include "scenes/gameplay/Countdown.h"
#include "scenes/gameplay/Course.h"
#include "scenes/gameplay/IngameScreens.h"
#include "scenes/gameplay/StageLooks.h"
#include "scenes/gameplay/TutorialScreen.h"
#include "screens/BackKeyPause.h"
#include "screens/IngameUIControl.h"
#include "screens/TutorialController.h"

using namespace tl;

namespace scenes {

// ---- 1. Sound manager ------------------------------------------------------------------

// The game's clips (scenes/GameAudio.h); one already in the clip library under its name is kept.
SoundManager& BuildSoundManager(Scene& scene) {
  GameObject& obj = scene.CreateObject("SoundManager");
  // Effects first: the manager's own source is effect source 0.
  auto& fx0 = obj.AddComponent<AudioSource>();
  auto& fx1 = scene.CreateObject("SoundEffects2", &obj).AddComponent<AudioSource>();
  auto& music = scene.CreateObject("BackgroundMusic", &obj).AddComponent<AudioSource>();
  music.loop(true);
  auto& sound = obj.AddComponent<SoundManager>();
  sound.bgSound = music;
  sound.audioSources = {Handle<AudioSource>(fx0), Handle<AudioSource>(fx1)};

  for (const std::string& name : GameClipNames()) {
    sound.ClipsName.push_back(name);
    sound.Clips.push_back(GameClip(name));
  }
  sound.BgmClips = {GameMusic(kMenuMusicEntry), GameMusic(kStageMusicAEntry), GameMusic(kStageMusicBEntry)};
  return sound;
}

namespace {

// A component of an object already built into the scene, or none.
template <typename T> T* FindInScene(Scene& scene) {
  for (const auto& o : scene.objects())
    if (T* found = o->GetComponent<T>()) return found;
  return nullptr;
}

// ---- 3. Camera rig ---------------------------------------------------------------------

// The rig follows the cube's z at x 0 and height 12; the camera under it looks down the
// course, and the hit effect shakes the camera inside the rig.
AnimatorControllerPtr CameraEffectController() {
  auto idle = std::make_shared<AnimationClip>("CameraIdle", 0.1f, true);
  auto shake = std::make_shared<AnimationClip>("EffectCameraAnim", 0.3f);
  shake->Position("Main Camera", {{0.0f, {0.0f, 0.0f, 0.0f}},
                                  {0.05f, {0.0f, -0.25f, 0.3f}},
                                  {0.15f, {0.0f, 0.1f, -0.1f}},
                                  {0.3f, {0.0f, 0.0f, 0.0f}}});
  auto c = std::make_shared<AnimatorController>();
  c->AddTrigger("HitPot");
  const int still = c->AddState("CameraIdle", idle);
  const int effect = c->AddState("EffectCameraAnim", shake);
  c->AddAnyStateTransition(effect).If("HitPot");
  c->AddTransition(effect, still).ExitTime(1.0f);
  return c;
}

PlayerCamera& BuildCamera(Scene& scene) {
  GameObject& rig = scene.CreateObject("CameraRig");
  auto& follow = rig.AddComponent<PlayerCamera>();
  auto& effect = rig.AddComponent<Animator>();
  effect.controller = CameraEffectController();

  GameObject& camObj = scene.CreateObject("Main Camera", &rig);
  camObj.setTag("MainCamera");
  camObj.transform().setLocalEulerAngles(Vec3(28.0f, 0.0f, 0.0f));
  auto& cam = camObj.AddComponent<Camera>();
  cam.fieldOfView(60.0f);
  cam.backgroundColor = Color::Rgb(34, 30, 52);
  camObj.AddComponent<CameraCullingFix>();
  auto& bloom = camObj.AddComponent<Bloom>();
  // The desktop build: windows are rarely 1400 pixels high, and the graphics switch must
  // show in any of them, so the phone's size rule is overridden here.
  bloom.overRide = true;

  follow.thisTransform = rig;
  follow.thisCamera = cam;
  follow.postProcessing = bloom;
  follow.hitEffectAnim = effect;
  return follow;
}

// ---- 4. Player cube --------------------------------------------------------------------

// The cube's moves play on its body, never on the object that runs: the run direction
// comes from the player's own axes.
AnimatorControllerPtr CubeController() {
  // Each roll checks whether the cube has left the ground; high enough, it flips ("Down")
  // with the jump sound and lands with a roll.
  auto run = std::make_shared<AnimationClip>("Run", 0.5f, true);
  run->Rotation("Body", {{0.0f, {0.0f, 0.0f, 0.0f}}, {0.5f, {360.0f, 0.0f, 0.0f}}});
  run->Event(0.125f, "isPlayerOnGround").Event(0.375f, "isPlayerOnGround");
  auto roll = std::make_shared<AnimationClip>("Roll", 0.4f);
  roll->Scale("Body", {{0.0f, {1.0f, 1.0f, 1.0f}}, {0.2f, {1.2f, 0.7f, 1.2f}}, {0.4f, {1.0f, 1.0f, 1.0f}}});
  auto down = std::make_shared<AnimationClip>("Down", 0.3f);
  down->Rotation("Body", {{0.0f, {0.0f, 0.0f, 0.0f}}, {0.3f, {90.0f, 0.0f, 0.0f}}});
  down->Event(0.0f, "PlayJumpSound").Event(0.3f, "Slide_Roll");
  auto dead = std::make_shared<AnimationClip>("Dead", 0.5f);
  dead->Scale("Body", {{0.0f, {1.0f, 1.0f, 1.0f}}, {0.15f, {1.4f, 0.4f, 1.4f}}, {0.5f, {1.1f, 0.3f, 1.1f}}});
  auto end = std::make_shared<AnimationClip>("End", 1.0f);
  end->Rotation("Body", {{0.0f, {0.0f, 0.0f, 0.0f}}, {1.0f, {0.0f, 720.0f, 0.0f}}}, CurveShape::Smooth);

  auto c = std::make_shared<AnimatorController>();
  for (const char* t : {"End", "Dead", "Roll", "Down", "Run"})
    c->AddTrigger(t);
  const int sRun = c->AddState("Run", run);
  const int sRoll = c->AddState("Roll", roll);
  const int sDown = c->AddState("Down", down);
  const int sDead = c->AddState("Dead", dead);
  const int sEnd = c->AddState("End", end);
  c->AddAnyStateTransition(sDead).If("Dead");
  c->AddAnyStateTransition(sEnd).If("End");
  c->AddAnyStateTransition(sRun).If("Run");
  c->AddTransition(sRun, sRoll).If("Roll");
  c->AddTransition(sRun, sDown).If("Down");
  c->AddTransition(sRoll, sRun).ExitTime(1.0f);
  c->AddTransition(sDown, sRun).ExitTime(1.0f);
  return c;
}

PlayerController& BuildPlayer(Scene& scene, GameObject& cameraRig) {
  GameObject& obj = scene.CreateObject("Player");
  obj.setTag("Player");
  obj.transform().setPosition(Vec3(0.0f, 0.5f, 0.0f));
  auto& body = obj.AddComponent<CharacterController>();
  body.size = Vec3(1.0f, 1.0f, 1.0f);
  auto& anim = obj.AddComponent<Animator>();
  anim.controller = CubeController();
  // Ahead of the player, which hides the pot it meets: the flash must see the pot first.
  obj.AddComponent<PotHitEffect>();
  auto& player = obj.AddComponent<PlayerController>();

  GameObject& cube = scene.CreateObject("Body", &obj);
  auto& cubeLook = cube.AddComponent<MeshRenderer>(MeshKind::Box);

  // The second cube: its trigger collects the pots on its lane for the player.
  GameObject& third = scene.CreateObject("CubeThird", &obj);
  third.transform().setLocalPosition(player.originalPositionThirdCube);
  auto& thirdLook = third.AddComponent<MeshRenderer>(MeshKind::Box);
  auto& thirdBox = third.AddComponent<BoxCollider>();
  thirdBox.isTrigger = true;
  third.SetActive(false);

  player.playerAnimator = anim;
  player.controller = body;
  player.cubeMaterial = StageCubeLooks();
  player.originalCube = cubeLook;
  player.thirdCube = thirdLook;
  player.cubeThird = third;

  // A glowing strip on the lane a split was made from, carried with the camera rig so it
  // keeps its lane and stays near the cube.
  auto markerLook = Material::Create(Color::Rgb(110, 190, 255, 0.55f), false);
  markerLook->emissionColor = Color::Rgb(120, 200, 255);
  for (std::size_t i = 0; i < player.landRemember.size(); ++i) {
    GameObject& marker = scene.CreateObject("LaneMarker" + std::to_string(i), &cameraRig);
    marker.transform().setLocalPosition(Vec3(player.LanesPositions[i], -11.97f, 11.0f));
    marker.transform().setLocalScale(Vec3(2.2f, 1.0f, 6.0f));
    marker.AddComponent<MeshRenderer>(MeshKind::Plane, markerLook);
    marker.SetActive(false);
    player.landRemember[i] = marker;
  }
  return player;
}

} // namespace

void BuildGameplayScene(Scene& scene) {
  BuildSoundManager(scene);
  IngameUIControl& ui = BuildIngameScreens(scene);
  PlayerCamera& camera = BuildCamera(scene);
  PlayerController& player = BuildPlayer(scene, camera.gameObject());
  camera.targetTrans = player.gameObject();

  auto& input = scene.CreateObject("InputController").AddComponent<InputController>();
  input.playerScript = player;

  player.ingameUIControlScript = ui;
  player.inputControllerScript = input;
  player.playerCameraScript = camera;
  WireIngameScreens(scene, ui, player);

  // ---- 6. The course ----
  ObstacleGenerator& spawner = BuildCourse(scene, player);
  GameController& run = BuildGround(scene, player, spawner);

  // ---- 7. The start gate: the first-run tutorial, and the start countdown kept off ----
  TutorialController& gate = BuildTutorial(scene, run, input, player, FindInScene<BackKeyPause>(scene));
  run.tutorials = gate;
  BuildStartCountdown(scene, camera.thisCamera->gameObject(), *ui.HUD);

  // ---- 8. The stage's look ----
  BuildStageDressing(scene, player, camera, spawner, run);

  // ---- 9. The rewarded-ad flows and the interstitial cadence ----
  BuildAdFlows(scene, ui);
}

} // namespace scenes
