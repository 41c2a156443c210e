// The stage looks as the real "gameplay" scene wires them: fog, backdrop clips, the turn
// of the later stages, the bend, the stage's materials, the pot bursts and readability.
#include <cmath>
#include <set>
#include <string>
#include <tuple>

#include "GameplayFixture.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Rotator.h"
#include "platform/physics/Physics.h"
#include "platform/render/Render.h"
#include "play/CurvedWorldController.h"
#include "play/ObjectGroupCreator.h"
#include "play/PlayerCamera.h"
#include "play/PostEffectOptionOnStart.h"
#include "play/RoadMaterialByStage.h"
#include "play/StageCubeMaterials.h"
#include "scenes/gameplay/StageLooks.h"
#include "support/StageBot.h"

namespace {
using tl::Color;

class StageDressing : public GameplayTest {
protected:
  // Switched-off objects too.
  tl::GameObject& object(const char* name) {
    // The walk has no early exit, so the null check keeps the first match when several objects
    // share the name; destroyed objects are passed over.
    tl::GameObject* o = nullptr;
    runtime->ForEachObject([&](tl::GameObject& g) {
      if (!o && !g.destroyed() && g.name() == name) o = &g;
    });
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
};

std::tuple<int, int, int> Rgb(Color c) {
  // Rounding to whole 0..255 steps hides float noise in the comparisons: 0.5 becomes 127.5 and
  // rounds to 128. A tuple also has the ordering that std::set needs.
  return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
          static_cast<int>(std::lround(c.b * 255))};
}

TEST_F(StageDressing, EachStageHasItsOwnFogAndPlaysItsBackgroundClips) {
  std::set<std::tuple<int, int, int>> fogs;
  for (int stage = 0; stage < 10; ++stage) {
    loadGameplay(stage);
    EXPECT_TRUE(tl::RenderSettings::fog());
    EXPECT_EQ(Rgb(tl::RenderSettings::fogColor()), Rgb(scenes::StageLookOf(stage).horizon)) << stage;
    fogs.insert(Rgb(tl::RenderSettings::fogColor()));

    auto* anim = object("Backdrop").GetComponent<tl::Animator>();
    ASSERT_NE(anim, nullptr);
    // State names carry two digits: stage 3 gives 03, so the states are Move03 and then Refeat03.
    const std::string n = (stage < 10 ? "0" : "") + std::to_string(stage);
    frames(1);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Move" + n)) << stage;
    seconds(3.2);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Refeat" + n)) << stage;
  }
  EXPECT_EQ(fogs.size(), 10u);
}

TEST_F(StageDressing, StageSevenSwingsTheBackdropAndTheCameraInTurn) {
  loadGameplay(7);
  CurvedWorldController* curved = CurvedWorldController::Static.get();
  ASSERT_NE(curved, nullptr);
  ASSERT_TRUE(curved->rotateRightScript && curved->rotateLeftScript);
  ASSERT_TRUE(curved->effectCameraRotateRightScript && curved->effectCameraRotateLeftScript);
  EXPECT_EQ(curved->rotateRightScript->gameObject().name(), "Backdrop");
  tl::GameObject& camera = curved->effectCameraRotateRightScript->gameObject();
  EXPECT_EQ(camera.name(), "Main Camera");

  // Just short of the first timed call at 4 s: nothing may turn yet, and the camera's rotation is
  // kept as the level to compare with.
  seconds(3.8);
  EXPECT_FALSE(curved->rotateRightScript->enabled());
  EXPECT_FALSE(curved->rotateLeftScript->enabled());
  const tl::Quat level = camera.transform().localRotation();
  seconds(0.4); // the first call, 4 s in
  EXPECT_TRUE(curved->rotateRightScript->enabled());
  EXPECT_TRUE(curved->effectCameraRotateRightScript->enabled());
  EXPECT_FALSE(curved->rotateLeftScript->enabled());
  EXPECT_FALSE(curved->effectCameraRotateLeftScript->enabled());
  seconds(1);
  EXPECT_NE(camera.transform().localRotation(), level); // the camera banks into the turn
  // 4.2 + 1 + 3 = 8.2 s, past the second call at 8 s, which swaps the right-hand pair for the
  // left-hand pair.
  seconds(3);
  EXPECT_FALSE(curved->rotateRightScript->enabled());
  EXPECT_TRUE(curved->rotateLeftScript->enabled());
  EXPECT_TRUE(curved->effectCameraRotateLeftScript->enabled());
  EXPECT_FLOAT_EQ(curved->TargetY, -0.002f);
}

TEST_F(StageDressing, TheEarlyStagesNeverTurn) {
  loadGameplay(2);
  CurvedWorldController* curved = CurvedWorldController::Static.get();
  ASSERT_NE(curved, nullptr);
  // Nine seconds cover the calls at 4 s and 8 s, the moments at which stage 7 starts one pair and
  // then the other.
  seconds(9);
  EXPECT_FALSE(curved->rotateRightScript->enabled());
  EXPECT_FALSE(curved->rotateLeftScript->enabled());
}

TEST_F(StageDressing, TheRunWritesTheBendAndTheCurvature) {
  loadGameplay(0);
  EXPECT_FLOAT_EQ(tl::Shader::GetGlobalFloat("_CurvatureY"), -0.001f);
  frames(59); // sixty frames since the scene started
  const tl::Vec4 offset = tl::Shader::GetGlobalVector("_Offset");
  // The offset moves 0.04 per frame, so sixty frames give a length of 2.4; the tolerance of 0.05
  // allows one frame more or less.
  EXPECT_NEAR(glm::length(offset), 60 * 0.04f, 0.05f);
  EXPECT_GT(offset.x, 0.0f); // heading for the right bend
  EXPECT_LT(offset.y, 0.0f);
  seconds(5); // stage 1 deepens the curve from 4 s on
  // Deeper means more negative, and the value moves gradually, so the test asks for a direction
  // and no exact number.
  EXPECT_LT(tl::Shader::GetGlobalFloat("_CurvatureY"), -0.001f);
}

TEST_F(StageDressing, CubeRoadPiecesAndPotsTakeTheStagesLook) {
  for (int stage : {0, 4, 9}) {
    loadGameplay(stage);
    const scenes::StageLook& look = scenes::StageLookOf(stage);
    frames(1);
    ASSERT_TRUE(player->originalCube);
    EXPECT_EQ(Rgb(player->originalCube->drawColor()), Rgb(look.cube)) << stage;

    auto* roads = runtime->FindObjectOfType<RoadMaterialByStage>();
    ASSERT_NE(roads, nullptr);
    ASSERT_FALSE(roads->plane00.empty());
    EXPECT_EQ(roads->plane00.size(), roads->plane01.size());
    for (std::size_t k = 0; k < roads->plane00.size(); ++k) {
      EXPECT_EQ(roads->plane00[k]->sharedMaterial(), roads->RoadMeterial[static_cast<std::size_t>(stage)]);
      EXPECT_EQ(roads->plane01[k]->sharedMaterial(), roads->RoadMeterial[static_cast<std::size_t>(stage)]);
    }
    EXPECT_NE(roads->RoadMeterial[static_cast<std::size_t>(stage)]->mainTexture, nullptr);

    auto* pieces = runtime->FindObjectOfType<StageCubeMaterials>();
    ASSERT_NE(pieces, nullptr);
    ASSERT_FALSE(pieces->obstacleCubeMeshRenderer.empty());
    ASSERT_FALSE(pieces->potCubeMeshRenderer.empty());
    EXPECT_EQ(Rgb(pieces->obstacleCubeMeshRenderer.front()->drawColor()), Rgb(look.obstacle)) << stage;
    EXPECT_EQ(Rgb(pieces->potCubeMeshRenderer.front()->drawColor()), Rgb(look.pot)) << stage;
  }
}

// Weighted RGB distance (0..~765): how far apart two colours look.
double Apart(Color a, Color b) {
  // Green weighs most, then blue, then red; alpha is left out. From black to white the result is
  // 255 * sqrt(2 + 4 + 3) = 765, from black to pure green 255 * 2 = 510.
  const double dr = (a.r - b.r) * 255, dg = (a.g - b.g) * 255, db = (a.b - b.b) * 255;
  return std::sqrt(2 * dr * dr + 4 * dg * dg + 3 * db * db);
}

TEST(StageLooks, PiecesStayReadableAgainstTheRoadAndTheHorizon) {
  // A grey shift of d steps in all three channels counts 3d: 66 steps give 198 and are too close,
  // 67 give 201 and pass.
  constexpr double kReadable = 200;
  for (int stage = 0; stage < 10; ++stage) {
    const scenes::StageLook& l = scenes::StageLookOf(stage);
    for (const auto& [what, c] :
         {std::pair{"obstacle", l.obstacle}, {"third piece", l.third}, {"pot", l.pot}, {"cube", l.cube}}) {
      EXPECT_GT(Apart(c, l.road), kReadable) << "stage " << stage << ": " << what << " on the road";
      EXPECT_GT(Apart(c, l.horizon), kReadable) << "stage " << stage << ": " << what << " on the horizon";
    }
    EXPECT_GT(Apart(l.obstacle, l.pot), kReadable) << "stage " << stage << ": obstacle and pot alike";
  }
}

TEST_F(StageDressing, NothingOfTheDressingCanBlockTheCourse) {
  for (int stage : {0, 6}) {
    loadGameplay(stage);
    for (const char* name : {"BackdropTilt", "PotBurst0", "PotBurst1", "WorldBend", "RoadLooks"})
      EXPECT_TRUE(object(name).GetComponentsInChildren<tl::Collider>(true).empty()) << name;
    // Several road pieces can share one name, and object() would return just the first, so these
    // are gathered by tag and filtered by name.
    for (tl::GameObject* piece : runtime->FindGameObjectsWithTag("Untagged")) {
      if (piece->name() == "RoadSurface") {
        EXPECT_EQ(piece->GetComponent<tl::Collider>(), nullptr);
      }
    }
  }
}

TEST_F(StageDressing, APotHitFlashesABurstOnThePlayer) {
  loadGameplay(3);
  testing_support::StageBot bot(*runtime);
  tl::GameObject& a = object("PotBurst0");
  tl::GameObject& b = object("PotBurst1");
  EXPECT_FALSE(a.activeSelf() || b.activeSelf());
  // Plays until the first diamond is counted, for at most 30 s at 60 frames per second; the limit
  // keeps a course without a hit from looping on.
  for (int frame = 0; frame < 60 * 30 && bot.result().diamonds == 0 && !bot.finished(); ++frame)
    bot.step();
  ASSERT_GT(bot.result().diamonds, 0);
  // The bursts take turns, so either one may be the lit one.
  EXPECT_TRUE(a.activeSelf() || b.activeSelf());
  seconds(0.6);
  EXPECT_FALSE(a.activeSelf() && b.activeSelf());
}

TEST_F(StageDressing, TheGraphicsSwitchReachesTheCamerasBloom) {
  for (int stored : {0, 1}) {
    // Stored before loading, because the start component reads the switch as the scene comes up. A
    // stored 0 means bloom on, 1 means off.
    runtime->settings().SetInt("graphicOnOff", stored);
    loadGameplay(5);
    frames(1);
    auto* start = runtime->FindObjectOfType<PostEffectOptionOnStart>();
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(start->optionMenu);
    auto* camera = runtime->FindObjectOfType<PlayerCamera>();
    ASSERT_NE(camera, nullptr);
    // The menu and the camera must hold the same bloom; otherwise the switch would act on one that
    // the camera does not use.
    EXPECT_EQ(start->optionMenu->postProcess.get(), camera->postProcessing.get());
    EXPECT_EQ(camera->postProcessing->enabled(), stored == 0) << "stored " << stored;
  }
}

} // namespace

namespace {

// The far end of the road laid so far (a ground piece reaches back from its slot).
float RoadEnd(tl::Runtime& runtime) {
  // Lower than any real road, so the first piece found replaces it; it comes back unchanged if
  // there is no road at all.
  float end = -1e9f;
  runtime.ForEachObject([&](tl::GameObject& g) {
    if (g.destroyed() || !g.activeInHierarchy()) return;
    // rfind with position 0 can match only at the start of the name, so this is a prefix test.
    if (g.name().rfind("GroundPiece", 0) == 0) end = std::max(end, g.transform().position().z);
    // The starting road's end is read from its boxes: centre 50 with size 100 would end at 100.
    // The box centre is local, so this holds while StartingWorld stands at the origin unscaled.
    if (g.name() == "StartingWorld")
      for (const tl::BoxCollider* box : g.GetComponents<tl::BoxCollider>())
        end = std::max(end, box->center.z + box->size.z * 0.5f);
  });
  return end;
}

TEST_F(StageDressing, TheFogIsWhollyTheHorizonBeforeTheRoadEnds) {
  for (int stage : {0, 5, 9}) {
    loadGameplay(stage);
    testing_support::StageBot bot(*runtime);
    const tl::Camera* camera = tl::Camera::main();
    ASSERT_NE(camera, nullptr);
    float nearest = 1e9f;
    for (int frame = 0; frame < 60 * 40 && !bot.finished(); ++frame) {
      bot.step();
      // The gap shrinks as the camera advances and grows when a piece is laid, so the smallest
      // value of the run is the one to hold against the fog.
      nearest = std::min(nearest, RoadEnd(*runtime) - camera->transform().position().z);
    }
    // Straight along the road is the shortest way there: the bend only adds to it.
    EXPECT_GE(nearest, tl::RenderSettings::fogEndDistance()) << "stage " << stage;
  }
}

// The bend curves a piece at each of its rows: a row longer than a few units shows as a
// kink where two pieces meet.
TEST_F(StageDressing, EveryStretchOfRoadBendsInShortRows) {
  loadGameplay(0);
  int stretches = 0;
  runtime->ForEachObject([&](tl::GameObject& g) {
    auto* r = g.GetComponent<tl::MeshRenderer>();
    if (g.destroyed() || !r || !r->sharedMaterial() || !r->sharedMaterial()->curved) return;
    const float length = g.transform().lossyScale().z;
    if (length < 10.0f) return;
    ++stretches;
    // ASSERT inside a lambda leaves just the lambda, so a wrong mesh ends the check of this piece
    // and the walk goes on to the next.
    ASSERT_TRUE(r->mesh == tl::MeshKind::LongBox || r->mesh == tl::MeshKind::LongPlane) << g.name();
    // Length over rows is the length of one row: a piece 100 long needs at least 20 rows to pass.
    EXPECT_LE(length / tl::kLongMeshRows, 5.0f) << g.name();
  });
  // Guards against an empty pass: with hardly any long pieces found, the checks above would prove
  // little.
  EXPECT_GT(stretches, 12 * 3);
}

} // namespace

namespace {

// A planet's ring stays on its planet while the planet rises over the horizon and while it
// breathes: one part of the backdrop, never a loose band in the sky.
TEST_F(StageDressing, APlanetsRingRisesAndBreathesWithItsPlanet) {
  for (int stage : {5, 6}) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    ASSERT_TRUE(scenes::StageLookOf(stage).ring);
    loadGameplay(stage);
    tl::GameObject& orb = object("Orb");
    tl::GameObject& ring = object("Ring");
    ASSERT_TRUE(ring.activeSelf());
    for (double t : {0.0, 0.8, 1.6, 3.4, 5.0}) {
      seconds(t == 0.0 ? 0.0 : 0.8);
      const tl::Vec3 o = orb.transform().localPosition(), r = ring.transform().localPosition();
      EXPECT_NEAR(r.x, o.x, 0.01f);
      EXPECT_NEAR(r.y, o.y, 0.01f);
      EXPECT_NEAR(r.z, o.z, 0.01f);
    }
  }
}

// The mark a split leaves shows while the split cube runs; once the cube has died a
// swipe that would split or join again shows no mark.
TEST_F(StageDressing, TheSplitsMarkShowsOnlyWhileTheCubeRuns) {
  loadGameplay(0);
  frames(10);
  // Counts a marker if it is active in the hierarchy and its renderer is enabled; either one
  // switched off hides it.
  auto shown = [this] {
    int n = 0;
    for (const auto& marker : player->landRemember)
      if (marker && marker->activeInHierarchy())
        if (const auto* r = marker->GetComponent<tl::MeshRenderer>(); r && r->enabled()) ++n;
    return n;
  };
  EXPECT_EQ(shown(), 0);
  swipe({0.0f, -150.0f}); // down: split
  frames(2);
  ASSERT_TRUE(PlayerController::iscubeThirdEnable);
  EXPECT_EQ(shown(), 1);

  // Left alone, the split cubes run into the course.
  for (int f = 0; f < 60 * 90 && player->CurrentState == PlayerState::PlayerAlive; ++f)
    frames(1);
  // The loop also ends after 90 s at 60 frames per second, so this tells a death from a timeout.
  ASSERT_NE(player->CurrentState, PlayerState::PlayerAlive);
  for (int n = 0; n < 2; ++n) {
    swipe({0.0f, -150.0f});
    frames(2);
    EXPECT_EQ(shown(), 0) << "swipe " << n;
  }
}

} // namespace
