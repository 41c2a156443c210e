/*
 * Loads the gameplay scene and checks its camera: how it trails the cube, how pot hits shake it,
 * how the stored graphics switch sets the bloom pass, and which field of view culling and drawing
 * get. The tests load the scene, step it with seconds or frames, and read the camera through its
 * singleton. Only the graphics cases load the scene themselves, because they must act between the
 * load and the camera's start.
 */
#include <string>

#include "data/MainData.h"
#include "platform/animation/Animation.h"
#include "platform/render/Render.h"
#include "play/PlayerCamera.h"
#include "tests/play/GameplayFixture.h"

namespace {

// Looks the singleton up at each call, so it follows a reload. It dereferences without a check, so
// a scene must be loaded first.
PlayerCamera& Camera() { return *PlayerCamera::Static; }

TEST_F(GameplayTest, CameraStartsBehindTheOriginAndTrailsTheCube) {
  loadGameplay();
  ASSERT_TRUE(PlayerCamera::Static);
  // With the run marked as decided, contacts no longer count, so no obstacle can stop the cube
  // while the camera is measured.
  ui->isGameEnd = true;
  EXPECT_FLOAT_EQ(Camera().thisCamera->fieldOfView(), 60.0f);
  float lastZ = Camera().transform().position().z;
  EXPECT_LT(lastZ, -20.0f);
  for (int i = 0; i < 5; ++i) {
    seconds(0.5);
    const tl::Vec3 cam = Camera().transform().position();
    const tl::Vec3 cube = player->transform().position();
    EXPECT_FLOAT_EQ(cam.x, 0.0f);
    EXPECT_FLOAT_EQ(cam.y, 12.0f);
    EXPECT_GT(cam.z, lastZ);
    EXPECT_LT(cam.z, cube.z) << "the camera trails the cube";
    EXPECT_EQ(PlayerCamera::moveDirection, tl::Vec3(0.0f, 12.0f, PlayerController::thisPosition.z));
    lastZ = cam.z;
  }
  // Closing 4 % of the gap each step, it settles about 11 units behind a 21.6-unit/s cube.
  seconds(4);
  // A 0.02 s step moves the cube 0.432 units. The gap stops growing where 4 % of it equals that:
  // 0.432 / 0.04 = 10.8.
  const float gap = player->transform().position().z - Camera().transform().position().z;
  EXPECT_GT(gap, 9.0f);
  EXPECT_LT(gap, 14.0f);
}

TEST_F(GameplayTest, CameraWithoutTargetStaysWhereItIs) {
  loadGameplay();
  Camera().targetTrans = nullptr;
  const tl::Vec3 at = Camera().transform().position();
  seconds(1);
  EXPECT_EQ(Camera().transform().position(), at);
}

TEST_F(GameplayTest, CameraModeFollowsTheRunButNotTheMotion) {
  loadGameplay();
  ui->isGameEnd = true;
  seconds(1);
  Camera().currentCam = CameraMode::openUI;
  const float z0 = Camera().transform().position().z;
  seconds(0.5);
  EXPECT_GT(Camera().transform().position().z, z0) << "every mode follows alike";
  EXPECT_EQ(static_cast<int>(CameraMode::StartingCam), 0);
  EXPECT_EQ(static_cast<int>(CameraMode::openUI), 3);
}

TEST_F(GameplayTest, PotHitShakesTheCameraOncePerEffect) {
  loadGameplay();
  tl::Animator& fx = *Camera().hitEffectAnim;
  // Both hits land before the animator runs, so they share one trigger, and entering the effect
  // consumes it.
  Camera().potCubeHitEffect();
  Camera().potCubeHitEffect();
  frames(1);
  ASSERT_TRUE(fx.GetCurrentAnimatorStateInfo(0).IsName("Base Layer.EffectCameraAnim"));
  EXPECT_FALSE(fx.GetBool("HitPot")) << "the second hit of the same frame was used up";
  Camera().potCubeHitEffect();
  EXPECT_FALSE(fx.GetBool("HitPot")) << "a hit while the effect plays adds nothing";
  seconds(1);
  EXPECT_FALSE(fx.GetCurrentAnimatorStateInfo(0).IsName("Base Layer.EffectCameraAnim"));
  Camera().potCubeHitEffect();
  EXPECT_TRUE(fx.GetBool("HitPot"));
}

struct GraphicsCase {
  const char* name;
  // 0 means on and 1 means off, the reverse of a plain boolean.
  int stored;
  bool bloomBefore; // the pass when the camera starts
  bool bloomOn;
};

class GraphicsSwitch : public GameplayTest, public ::testing::WithParamInterface<GraphicsCase> {};

TEST_P(GraphicsSwitch, StoredSwitchDecidesTheBloomPass) {
  const GraphicsCase& c = GetParam();
  MainData::graphicOnOff(c.stored);
  PlayerSelection::PlayerIndex = 0;
  ASSERT_TRUE(runtime->LoadScene("gameplay"));
  // The scene is awake and the camera not yet started: set the pass the other way first,
  // so the case shows whether the camera's start touched it.
  PlayerCamera* camera = runtime->FindObjectOfType<PlayerCamera>();
  ASSERT_NE(camera, nullptr);
  ASSERT_TRUE(camera->postProcessing);
  camera->postProcessing->setEnabled(c.bloomBefore);
  frames(2);
  EXPECT_EQ(camera->postProcessing->enabled(), c.bloomOn);
}

// 2 is no known value: the pass stays as it was.
INSTANTIATE_TEST_SUITE_P(Values, GraphicsSwitch,
                         ::testing::Values(GraphicsCase{"OnSwitchesItOn", 0, false, true},
                                           GraphicsCase{"OffSwitchesItOff", 1, true, false},
                                           GraphicsCase{"UnknownLeavesItOff", 2, false, false},
                                           GraphicsCase{"UnknownLeavesItOn", 2, true, true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Records the field of view the cull and the draw see.
class FovProbe : public tl::Component {
public:
  // Zero matches neither expected angle, so a callback that never runs fails the test.
  float atCull = 0, atRender = 0;
  void OnPreCull() override { atCull = GetComponent<tl::Camera>()->fieldOfView(); }
  void OnPreRender() override { atRender = GetComponent<tl::Camera>()->fieldOfView(); }
};

TEST_F(GameplayTest, CullingSeesAlmostHalfTheWorldAndTheDrawTheNormalView) {
  loadGameplay();
  tl::GameObject& cam = Camera().thisCamera->gameObject();
  // The probe must sit on the camera's own object, since it reads the camera with GetComponent.
  auto& probe = cam.AddComponent<FovProbe>();
  frames(2);
  // The wide angle may only last through culling; if it were still set at the draw, the picture
  // would be distorted.
  EXPECT_FLOAT_EQ(probe.atCull, 179.0f);
  EXPECT_FLOAT_EQ(probe.atRender, 60.0f);
  EXPECT_FLOAT_EQ(Camera().thisCamera->fieldOfView(), 60.0f);
}

} // namespace
