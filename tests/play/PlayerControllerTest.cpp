/*
 * Drives the cube through the loaded gameplay scene: lanes, split and join, speed ramp, contacts,
 * death and continue, air probe and stage end. Each test loads the scene, brings the cube or the
 * UI into a state, often by writing public fields, lets frames or game time pass, and reads the
 * result from the player, the UI and static counters. Touchable supplies pots and obstacles at
 * chosen places, while settleOnLane and swipe put the cube where a case needs it. The counters are
 * shared with the running game, so a test that needs a certain value writes it after the load.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "data/MainData.h"
#include "platform/animation/Animation.h"
#include "platform/audio/Audio.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/render/Render.h"
#include "play/GameEventHub.h"
#include "play/ObstacleGenerator.h"
#include "play/PlayerCamera.h"
#include "play/ProgressCheckCounter.h"
#include "play/SoundManager.h"
#include "services/ContinueRewardAd.h"
#include "tests/play/GameplayFixture.h"

namespace {

using Lane = PlayerController::Lane;

// Something for the cube to touch, where the course would put it.
tl::GameObject& Touchable(tl::Scene& scene, const char* tag, const tl::Vec3& at, const tl::Vec3& size) {
  tl::GameObject& o = scene.CreateObject(tag);
  o.setTag(tag);
  o.transform().setPosition(at);
  auto& box = o.AddComponent<tl::BoxCollider>();
  box.size = size;
  // A trigger reports the touch without pushing the cube, so any change of position after a hit
  // comes from the game's own code.
  box.isTrigger = true;
  return o;
}

// ---- Looks and singletons ----------------------------------------------------------------

TEST_F(GameplayTest, BothCubesWearTheStagesMaterial) {
  loadGameplay(3);
  ASSERT_TRUE(player->cubeMaterial[3]);
  EXPECT_EQ(player->originalCube->sharedMaterial(), player->cubeMaterial[3]);
  EXPECT_EQ(player->thirdCube->sharedMaterial(), player->cubeMaterial[3]);
  // If all slots held the same look, the checks above would pass even with a wrong index.
  EXPECT_NE(player->cubeMaterial[3]->color, player->cubeMaterial[4]->color);
}

TEST_F(GameplayTest, StageIndexOutsideTheTenStagesKeepsTheCubeAsItIs) {
  loadGameplay(12);
  EXPECT_EQ(player->CurrentState, PlayerState::PlayerAlive);
  EXPECT_FLOAT_EQ(player->speed, 36.0f);
  // Neither cube wears a stage's material: both keep the one the scene gave them.
  ASSERT_FALSE(player->cubeMaterial.empty());
  // The loop would check nothing on an empty list, hence the assertion before it.
  for (const auto& stageLook : player->cubeMaterial) {
    EXPECT_NE(player->originalCube->sharedMaterial(), stageLook);
    EXPECT_NE(player->thirdCube->sharedMaterial(), stageLook);
  }
}

TEST_F(GameplayTest, SecondInGameUiRemovesItselfAndTheFirstStays) {
  loadGameplay();
  tl::GameObject& extra = scene().CreateObject("ExtraUi");
  // The duplicate gives way while it is being added: its object already counts as destroyed on the
  // next line, with no frame in between.
  extra.AddComponent<IngameUIControl>();
  EXPECT_TRUE(extra.destroyed());
  EXPECT_EQ(IngameUIControl::Static.get(), ui);
}

// ---- Lanes --------------------------------------------------------------------------------

struct LaneCase {
  const char* op;
  Lane from;
  Lane to;
};

std::string LaneName(Lane l) { return l == Lane::one ? "One" : l == Lane::two ? "Two" : "Three"; }

class LaneTable : public GameplayTest, public ::testing::WithParamInterface<LaneCase> {};

TEST_P(LaneTable, RequestPicksTheLaneAndTheCubeSlidesThere) {
  const LaneCase& c = GetParam();
  loadGameplay();
  settleOnLane(c.from);
  ASSERT_TRUE(player->CallOp(c.op));
  EXPECT_EQ(player->currentLane, c.to);
  // Twelve frames hold about ten steps of 0.02 s. Each step leaves 40 % of the distance, so even
  // the 5 units between the outer lanes shrink to about 0.0005, well inside the tolerance.
  frames(12);
  EXPECT_NEAR(player->transform().position().x, player->LanesPositions[static_cast<std::size_t>(c.to)],
              0.01f);
}

// A short move goes one lane over and a long one goes straight to the outer lane. At the edge both
// stay where they are; nothing wraps round.
INSTANTIATE_TEST_SUITE_P(Requests, LaneTable,
                         ::testing::Values(LaneCase{"LeftSideMoving", Lane::one, Lane::one},
                                           LaneCase{"LeftSideMoving", Lane::two, Lane::one},
                                           LaneCase{"LeftSideMoving", Lane::three, Lane::two},
                                           LaneCase{"RightSideMoving", Lane::one, Lane::two},
                                           LaneCase{"RightSideMoving", Lane::two, Lane::three},
                                           LaneCase{"RightSideMoving", Lane::three, Lane::three},
                                           LaneCase{"LeftSideLongMoving", Lane::one, Lane::one},
                                           LaneCase{"LeftSideLongMoving", Lane::two, Lane::one},
                                           LaneCase{"LeftSideLongMoving", Lane::three, Lane::one},
                                           LaneCase{"RightSideLongMoving", Lane::one, Lane::three},
                                           LaneCase{"RightSideLongMoving", Lane::two, Lane::three},
                                           LaneCase{"RightSideLongMoving", Lane::three, Lane::three}),
                         [](const auto& testCase) {
                           // Test names must be unique and free of punctuation. The operation and
                           // the starting lane are enough, since each pair occurs once in the
                           // table.
                           return std::string(testCase.param.op) + "From" + LaneName(testCase.param.from);
                         });

TEST_F(GameplayTest, LaneSlideCoversSixtyPercentPerStep) {
  loadGameplay();
  player->currentLane = Lane::three;
  const float before = player->lanePosition;
  // Called directly so that exactly one step is measured, whatever the frame timing. From x 0, for
  // example, the cube gets to 2.5 * 0.6 = 1.5.
  player->FixedUpdate();
  EXPECT_NEAR(player->lanePosition, before + (2.5f - before) * 0.6f, 1e-5f);
  EXPECT_NEAR(player->transform().position().x, player->lanePosition, 1e-5f);
}

TEST_F(GameplayTest, LaneRequestsAreRefusedWhileDeadOrSplit) {
  loadGameplay();
  player->CurrentState = PlayerState::PlayerDead;
  player->RightSideMoving();
  player->LeftSideLongMoving();
  EXPECT_EQ(player->currentLane, Lane::two);

  player->CurrentState = PlayerState::PlayerAlive;
  player->ChangeCubeState(); // split from the middle: now on lane one
  ASSERT_TRUE(PlayerController::iscubeThirdEnable);
  // From lane one both requests would change the lane if they got through, so staying there proves
  // the refusal.
  player->RightSideMoving();
  player->RightSideLongMoving();
  EXPECT_EQ(player->currentLane, Lane::one);
}

TEST_F(GameplayTest, LaneChosenWhileIdleOnlySlidesOnceAliveAgain) {
  loadGameplay();
  settleOnLane(Lane::two);
  player->CurrentState = PlayerState::Idle;
  // Idle accepts the request, unlike the dead state: the lane is chosen now and only the slide
  // waits.
  player->RightSideMoving();
  EXPECT_EQ(player->currentLane, Lane::three);
  const tl::Vec3 before = player->transform().position();
  frames(10);
  EXPECT_EQ(player->transform().position(), before) << "an idle cube does not move";
  player->CurrentState = PlayerState::PlayerAlive;
  frames(10);
  EXPECT_NEAR(player->transform().position().x, 2.5f, 0.01f);
}

// ---- Split and join -----------------------------------------------------------------------

struct SplitCase {
  Lane from;
  // The player's own cube has to stand on an outer lane while split, so a split from the middle
  // moves it to lane one.
  Lane splitLane;
  // The outer lanes lie 5 units apart, so the offset points across the course: -2.5 + 5 = 2.5 from
  // lane one, and 2.5 - 5 = -2.5 from lane three.
  float thirdX; // the second cube's local x while split
  // Index of the one landRemember marker that shows during the split. It stands for the lane the
  // split began on, not the one the cube moved to.
  int marker;
  // The join returns to the starting lane, so a split from the middle ends on two again although
  // the cube was on one meanwhile.
  Lane joinedLane;
};

class SplitTable : public GameplayTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(SplitTable, SplitPutsTheCubesOnTheOuterLanesAndJoinUndoesIt) {
  const SplitCase& c = GetParam();
  loadGameplay();
  settleOnLane(c.from);
  tl::GameObject& third = *player->cubeThird;

  swipe({0, -100}); // a straight drag down
  EXPECT_TRUE(PlayerController::iscubeThirdEnable);
  EXPECT_EQ(player->currentLane, c.splitLane);
  EXPECT_TRUE(third.activeSelf());
  EXPECT_FLOAT_EQ(third.transform().localPosition().x, c.thirdX);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(player->landRemember[static_cast<std::size_t>(i)]->activeSelf(), i == c.marker)
        << "marker " << i;
  frames(12);
  // Both cubes sit on lanes, one of them on each outer lane.
  const float x = player->transform().position().x;
  const float x2 = third.transform().position().x;
  // Which cube is on the left depends on the starting lane, so the pair is compared by its smaller
  // and larger x.
  EXPECT_NEAR(std::min(x, x2), -2.5f, 0.02f);
  EXPECT_NEAR(std::max(x, x2), 2.5f, 0.02f);

  swipe({0, -100});
  EXPECT_FALSE(PlayerController::iscubeThirdEnable);
  EXPECT_EQ(player->currentLane, c.joinedLane);
  EXPECT_FALSE(third.activeSelf());
  // Joining puts the offset back to 5 even after a split from lane three, which had set it to -5.
  EXPECT_FLOAT_EQ(third.transform().localPosition().x, 5.0f);
  for (int i = 0; i < 3; ++i)
    EXPECT_FALSE(player->landRemember[static_cast<std::size_t>(i)]->activeSelf()) << "marker " << i;
}

INSTANTIATE_TEST_SUITE_P(FromEachLane, SplitTable,
                         ::testing::Values(SplitCase{Lane::one, Lane::one, 5.0f, 0, Lane::one},
                                           SplitCase{Lane::two, Lane::one, 5.0f, 1, Lane::two},
                                           SplitCase{Lane::three, Lane::three, -5.0f, 2, Lane::three}),
                         [](const auto& testCase) { return "FromLane" + LaneName(testCase.param.from); });

TEST_F(GameplayTest, SecondCubeTouchesForThePlayer) {
  loadGameplay();
  // Contacts stay off for the first 20 frames so that nothing on the course interferes, and go on
  // again before the pot is placed.
  ui->isGameEnd = true;
  frames(20);
  ui->isGameEnd = false;
  swipe({0, -100}); // split from the middle: cubes on lanes one and three
  frames(10);
  const float z = player->transform().position().z;
  // The pot lies on lane three while the player's own cube is on lane one, so the count can only
  // come from the second cube. At 21.6 units per second, 4 units take less than 0.2 s.
  tl::GameObject& pot = Touchable(scene(), "Pots", {2.5f, 0.5f, z + 4.0f}, {1, 1, 1});
  seconds(0.5);
  EXPECT_FALSE(pot.activeSelf());
  EXPECT_EQ(MainData::tmpInGameDiamondCount, 1);
  Touchable(scene(), "Obstacle", {2.5f, 0.5f, player->transform().position().z + 4.0f}, {1, 1, 1});
  seconds(0.5);
  EXPECT_EQ(player->CurrentState, PlayerState::Idle) << "an obstacle on the second cube's lane ends the run";
}

TEST_F(GameplayTest, SplitAndJoinActInEveryState) {
  loadGameplay();
  // The split table covers the alive state. Each pass toggles twice, so the next state starts with
  // the cubes joined again.
  for (PlayerState s : {PlayerState::Idle, PlayerState::PlayerDead, PlayerState::EndPoint}) {
    player->CurrentState = s;
    player->ChangeCubeState();
    EXPECT_TRUE(PlayerController::iscubeThirdEnable);
    EXPECT_TRUE(player->cubeThird->activeSelf());
    player->ChangeCubeState();
    EXPECT_FALSE(PlayerController::iscubeThirdEnable);
  }
}

// ---- Speed ramp ---------------------------------------------------------------------------

TEST_F(GameplayTest, SpeedRampRaisesTheTimeScaleToOnePointFourAndARespawnResetsIt) {
  loadGameplay();
  ui->isGameEnd = true; // nothing on the course may stop this cube
  EXPECT_FLOAT_EQ(tl::Time::timeScale(), 1.0f);
  const double t0 = runtime->time().fixedTime;
  frames(300);
  // The ramp grows per fixed step, and frames and steps don't match one to one, so the steps are
  // derived from the fixed clock. About 250 steps in 300 frames raise the scale by roughly 0.005.
  const double steps = (runtime->time().fixedTime - t0) / 0.02;
  EXPECT_NEAR(tl::Time::timeScale(), 1.0 + steps * 0.02 * 0.001, 1e-4);

  // This is five steps of 0.00002 below the cap. The first 60 frames reach it with ease, and the
  // next 60 show that the scale doesn't climb past it.
  tl::Time::setTimeScale(1.3999f);
  frames(60);
  EXPECT_FLOAT_EQ(tl::Time::timeScale(), 1.4f);
  frames(60);
  EXPECT_FLOAT_EQ(tl::Time::timeScale(), 1.4f);

  player->RespwanPlayer();
  EXPECT_FLOAT_EQ(tl::Time::timeScale(), 1.0f);
}

TEST_F(GameplayTest, CubeRunsAtTwentyOnePointSixUnitsPerGameSecond) {
  loadGameplay();
  ui->isGameEnd = true;
  frames(30);
  const float z0 = player->transform().position().z;
  const double t0 = runtime->time().fixedTime;
  frames(60);
  const double steps = (runtime->time().fixedTime - t0) / 0.02;
  // The distance per fixed step stays the same while the ramp speeds up the clock: 0.432 / 0.02 =
  // 21.6 units per game second.
  EXPECT_NEAR(player->transform().position().z - z0, steps * 0.432, 0.01);
  EXPECT_LT(player->transform().position().y, 1.0f) << "rests on the ground";
}

// ---- Contacts ------------------------------------------------------------------------------

struct SnapCase {
  float y;
  // Equal bounds demand one exact height, such as 1.28 after a hit at 2.5. The hit at 4.0 has a
  // range instead, which allows a drop of up to 0.1.
  float low, high; // the height after the hit
};

class DeathHeight : public GameplayTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(DeathHeight, ObstacleHitSnapsTheCubeToAPoseHeight) {
  const SnapCase& c = GetParam();
  loadGameplay();
  tl::Vec3 p = player->transform().position();
  p.y = c.y;
  player->transform().setPosition(p);
  // The box reaches from 0.5 units behind the cube's centre to 2.5 ahead of it at the same height,
  // so contact comes at once, before the cube can fall far from the height under test.
  Touchable(scene(), "Obstacle", p + tl::Vec3(0, 0, 1), {2, 2, 3});
  frames(2);
  EXPECT_NE(player->CurrentState, PlayerState::PlayerAlive);
  EXPECT_GE(player->transform().position().y, c.low);
  EXPECT_LE(player->transform().position().y, c.high);
}

INSTANTIATE_TEST_SUITE_P(Heights, DeathHeight,
                         ::testing::Values(SnapCase{2.5f, 1.28f, 1.28f}, SnapCase{4.0f, 3.9f, 4.0f},
                                           SnapCase{7.0f, 4.4f, 4.4f}),
                         [](const auto& testCase) {
                           // A decimal point isn't allowed in a test name, so the height is given
                           // in tenths: 2.5 becomes 25.
                           return "HitAtTenths" + std::to_string(int(testCase.param.y * 10));
                         });

struct PotCase {
  const char* name;
  PlayerState state;
};

class PotInEveryState : public GameplayTest, public ::testing::WithParamInterface<PotCase> {};

class TweenListener : public tl::Component {
public:
  std::vector<std::string> senders;
  // Keeps a copy of the text, because a string_view owns nothing and may not be valid after the
  // call.
  void Listen(std::string_view s) { senders.emplace_back(s); }
};

TEST_P(PotInEveryState, PotCounts) {
  loadGameplay();
  auto& listener = scene().CreateObject("Listener").AddComponent<TweenListener>();
  // The hub is static and outlives the scene, so the listener is removed again at the end of the
  // test.
  GameEventHub::CubeActionCall.Add<&TweenListener::Listen>(listener);
  player->CurrentState = GetParam().state;
  // The pot is placed right on the cube because an idle or dead cube doesn't move and would never
  // reach one further ahead.
  tl::GameObject& pot = Touchable(scene(), "Pots", player->transform().position(), {2, 2, 2});
  frames(2);
  EXPECT_EQ(MainData::tmpInGameDiamondCount, 1);
  EXPECT_EQ(MainData::tmpIngameHitDiaCount, 1);
  EXPECT_FALSE(pot.activeSelf());
  // Comparing the whole list also proves that the event was sent just once.
  EXPECT_EQ(listener.senders, std::vector<std::string>{"DiamondTween"});
  // Only the three-digit count and the slash are compared; the total behind them is left open.
  EXPECT_EQ(ui->diamondsCountText->text().substr(0, 4), "001/");
  GameEventHub::CubeActionCall.Remove<&TweenListener::Listen>(listener);
}

INSTANTIATE_TEST_SUITE_P(States, PotInEveryState,
                         ::testing::Values(PotCase{"Alive", PlayerState::PlayerAlive},
                                           PotCase{"Idle", PlayerState::Idle},
                                           PotCase{"Dead", PlayerState::PlayerDead},
                                           PotCase{"EndPoint", PlayerState::EndPoint}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(GameplayTest, NoContactCountsWhileTheRunIsDecided) {
  loadGameplay();
  ui->isGameEnd = true;
  tl::GameObject& pot = Touchable(scene(), "Pots", player->transform().position(), {2, 2, 2});
  Touchable(scene(), "Obstacle", player->transform().position(), {2, 2, 2});
  frames(2);
  EXPECT_EQ(MainData::tmpInGameDiamondCount, 0);
  EXPECT_TRUE(pot.activeSelf());
  EXPECT_EQ(player->CurrentState, PlayerState::PlayerAlive);
}

// ---- Death and continue --------------------------------------------------------------------

struct DeathCase {
  const char* name;
  int placed; // ObstacleGenerator.ObjCount at the hit
  bool continueAccepted;
  bool continueScreen; // else the result panel
};

class DeathDecision : public GameplayTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(DeathDecision, DeathOpensTheContinueScreenOrTheResultPanel) {
  const DeathCase& c = GetParam();
  loadGameplay();
  ui->isWatchedRewordAd = c.continueAccepted;
  // Overwrites the spawner's count just before the hit. Four placed groups give the result panel
  // and five the continue screen, but an accepted continue gives the result panel even at nine.
  ObstacleGenerator::ObjCount = c.placed;
  Touchable(scene(), "Obstacle", player->transform().position() + tl::Vec3(0, 0, 1), {2, 2, 2});
  frames(2);
  // Two frames are enough to decide the hit, after which the cube rests in Idle rather than in
  // PlayerDead.
  EXPECT_EQ(player->CurrentState, PlayerState::Idle);
  EXPECT_EQ(ui->continueScreen->activeSelf(), c.continueScreen);
  EXPECT_EQ(ui->GameEndMenuParent->activeSelf(), !c.continueScreen);
  EXPECT_FALSE(ui->pauseParent->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Cases, DeathDecision,
                         ::testing::Values(DeathCase{"FourGroupsPlaced", 4, false, false},
                                           DeathCase{"FiveGroupsPlaced", 5, false, true},
                                           DeathCase{"ContinueAlreadyAccepted", 9, true, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(GameplayTest, DeathIsCountedAndStoredAndTheSpawnerStops) {
  loadGameplay();
  Touchable(scene(), "Obstacle", player->transform().position() + tl::Vec3(0, 0, 1), {2, 2, 2});
  frames(2);
  EXPECT_EQ(player->CurrentState, PlayerState::Idle);
  EXPECT_EQ(MainData::tmpIngameDieCount, 1);
  // Whatever the key's name suggests, its value goes up with the death counter.
  EXPECT_EQ(runtime->settings().GetInt("IngameJumpCount", 0), 1);
  EXPECT_EQ(runtime->services().device.vibrations, 1);
  const tl::Vec3 at = player->transform().position();
  frames(60);
  EXPECT_EQ(player->transform().position(), at) << "a dead cube stays put";
}

TEST_F(GameplayTest, ContinueRespawnsTheCubeAndTheRunResumes) {
  loadGameplay();
  ui->isGameEnd = true;
  seconds(5);
  ui->isGameEnd = false;
  settleOnLane(Lane::three);
  // Far enough into the course for a continue.
  ObstacleGenerator::ObjCount = std::max(ObstacleGenerator::ObjCount, 5);
  tl::GameObject& block =
      Touchable(scene(), "Obstacle", player->transform().position() + tl::Vec3(0, 0, 1), {2, 2, 2});
  frames(2);
  // The obstacle has served its purpose; left standing, it could meet the cube again after the
  // respawn.
  tl::Destroy(block);
  ASSERT_TRUE(ui->continueScreen->activeSelf());
  tl::AudioSource& music = *SoundManager::Static->bgSound;
  EXPECT_TRUE(music.isPaused()) << "the music stops at the death";
  const double diedAt = music.time();
  // The music is later set back by 2.7 s, so it must have played long enough. A death at 4.0 s
  // would still leave 4.0 + 1.1 - 2.7 = 2.4 s.
  ASSERT_GT(diedAt, 4.0);
  frames(30);
  EXPECT_DOUBLE_EQ(music.time(), diedAt);
  EXPECT_TRUE(ui->isGameEnd);
  EXPECT_EQ(PlayerCamera::Static->currentCam, CameraMode::openUI);

  // Read before the respawn, because the spawner's count must be set back to this number once the
  // cube runs on.
  const int passed = ProgressCheckCounter::progressCount;
  ContinueRewardAd::isOneMoreCheck = true; // as a completed continue video sets it
  ui->OnRespwan();
  // False means the continue is spent. The last step of this test relies on it when it asks again
  // with a completed video.
  ASSERT_FALSE(IngameUIControl::isRespwanAvailable);
  EXPECT_FALSE(ui->continueScreen->activeSelf());
  EXPECT_EQ(PlayerCamera::Static->currentCam, CameraMode::NormalCam);
  EXPECT_FLOAT_EQ(tl::Time::timeScale(), 1.0f);
  EXPECT_EQ(player->currentLane, Lane::two);
  EXPECT_TRUE(ui->pauseParent->activeSelf());
  const tl::Vec3 at = player->transform().position();
  // The checks at 0.9 s and 1.1 s enclose the one-second wait from both sides.
  seconds(0.9);
  EXPECT_EQ(player->CurrentState, PlayerState::Idle) << "waits a second before running on";
  EXPECT_EQ(player->transform().position(), at);
  seconds(0.2);
  EXPECT_EQ(player->CurrentState, PlayerState::PlayerAlive);
  EXPECT_EQ(ObstacleGenerator::ObjCount, passed);
  EXPECT_FALSE(ui->isGameEnd);
  // Resumed at the respawn, then taken back 2.7 s when the cube runs on a second later.
  EXPECT_TRUE(music.isPlaying());
  EXPECT_NEAR(music.time(), diedAt + 1.1 - 2.7, 0.05);
  seconds(0.5);
  EXPECT_GT(player->transform().position().z, at.z + 5.0f);
  EXPECT_NEAR(player->transform().position().x, 0.0f, 0.05f);

  // The one continue is spent: a second respawn request does nothing.
  ContinueRewardAd::isOneMoreCheck = true; // as a completed continue video sets it
  ui->OnRespwan();
  EXPECT_EQ(player->CurrentState, PlayerState::PlayerAlive);
}

// ---- Air probe ----------------------------------------------------------------------------

TEST_F(GameplayTest, AirProbeFlipsARunningCubeHighAboveTheGroundAtMostOncePerSecond) {
  loadGameplay();
  tl::GameObject& ground = scene().CreateObject("TestGround");
  // A box 1 unit high centred at -0.5 has its top face at y 0, which gives the probe a known
  // surface along the whole run.
  ground.AddComponent<tl::BoxCollider>().size = {20.0f, 1.0f, 2000.0f};
  ground.transform().setPosition({0.0f, -0.5f, 500.0f});
  ui->isGameEnd = true;
  seconds(1.5);
  tl::Animator& anim = *player->playerAnimator;
  ASSERT_TRUE(anim.GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Run"));

  player->isPlayerOnGround(); // on the ground: nothing
  EXPECT_FALSE(anim.GetBool("Down"));

  tl::Vec3 p = player->transform().position();
  // Lifts the cube without stepping a frame, so gravity can't pull it back before the probe is
  // called.
  player->transform().setPosition({p.x, 4.5f, p.z});
  player->CurrentState = PlayerState::Idle;
  player->isPlayerOnGround();
  EXPECT_FALSE(anim.GetBool("Down")) << "only while alive";
  player->CurrentState = PlayerState::PlayerAlive;
  player->isPlayerOnGround();
  EXPECT_TRUE(anim.GetBool("Down"));
  // No frame runs between the two calls, so the animator can't use the trigger up. Cleared by
  // hand, it shows whether the second call sets it again.
  anim.ResetTrigger("Down");
  player->isPlayerOnGround();
  EXPECT_FALSE(anim.GetBool("Down")) << "less than a second since the last flip";
}

// ---- Stage end -----------------------------------------------------------------------------

TEST_F(GameplayTest, RespawnWithoutAPendingContinueIsIgnored) {
  loadGameplay();
  ui->OnRespwan();
  // An ignored request must not use up the continue, nor queue the delayed call that brings the
  // cube back to life.
  EXPECT_TRUE(IngameUIControl::isRespwanAvailable);
  EXPECT_FALSE(player->IsInvoking("latePlayerAliveOnRespwan"));
}

TEST_F(GameplayTest, StageClearSequenceRunsOnceHoweverOftenTheEndIsReached) {
  loadGameplay();
  ui->isGameEnd = true;
  // The cube has to be moving first: with a speed of zero, the factor of 0.98 below would prove
  // nothing.
  frames(30);
  const float z = PlayerController::moveDirection.z;
  ASSERT_GT(z, 0.0f);
  player->CurrentState = PlayerState::EndPoint;
  frames(2);
  EXPECT_EQ(player->CurrentState, PlayerState::Idle);
  EXPECT_TRUE(PlayerController::isStageClear);
  EXPECT_TRUE(ui->stageClearParent->activeSelf());
  EXPECT_FALSE(ui->randomBoxParent->activeSelf());
  EXPECT_FALSE(ui->pauseParent->activeSelf());
  // Two frames pass but the factor applies once, because the state has already gone from EndPoint
  // to Idle.
  EXPECT_NEAR(PlayerController::moveDirection.z, z * 0.98f, 1e-4f);
  // The random box was still hidden after two frames and must open about a second later.
  seconds(1.1);
  EXPECT_TRUE(ui->randomBoxParent->activeSelf());

  // The spawner reaches its end step again later: one more coast, no second sequence.
  ui->stageClearParent->SetActive(false);
  ui->randomBoxParent->SetActive(false);
  player->CurrentState = PlayerState::EndPoint;
  seconds(1.5);
  EXPECT_NEAR(PlayerController::moveDirection.z, z * 0.98f * 0.98f, 1e-4f);
  EXPECT_FALSE(ui->stageClearParent->activeSelf());
  EXPECT_FALSE(ui->randomBoxParent->activeSelf());
}

TEST_F(GameplayTest, StageClearClosesIntoTheResultPanel) {
  loadGameplay();
  player->CurrentState = PlayerState::EndPoint;
  frames(2);
  player->CallOp("ShowEndMenuInStageClear");
  EXPECT_FALSE(ui->stageClearParent->activeSelf());
  EXPECT_TRUE(ui->GameEndMenuParent->activeSelf());
  EXPECT_FALSE(ui->HUD->activeSelf());
  EXPECT_TRUE(PlayerController::isStageClear);
}

TEST_F(GameplayTest, NewPlaySceneStartsWithFreshFlagsAndNoStaleSingletons) {
  loadGameplay();
  player->CurrentState = PlayerState::EndPoint;
  frames(2);
  ASSERT_TRUE(PlayerController::isStageClear);
  ASSERT_TRUE(runtime->LoadScene("IngameLoading"));
  // After this frame the old scene is gone, and the singletons must be empty. The stage-clear flag
  // is kept on purpose and only goes back with the next play scene.
  frames(1);
  EXPECT_FALSE(PlayerCamera::Static);
  EXPECT_FALSE(IngameUIControl::Static);
  EXPECT_FALSE(SoundManager::Static);
  EXPECT_FALSE(ObstacleGenerator::Static);
  EXPECT_TRUE(PlayerController::isStageClear) << "the result panel still reads it";
  loadGameplay();
  EXPECT_FALSE(PlayerController::isStageClear);
  EXPECT_EQ(player->CurrentState, PlayerState::PlayerAlive);
}

TEST_F(GameplayTest, CubeThatNeverSteersMeetsTheCourseAndTheRunStops) {
  loadGameplay();
  // The limit keeps the wait finite, so a run that never ends fails the test instead of hanging
  // it.
  ASSERT_TRUE(runtime->RunUntil([&] { return player->CurrentState != PlayerState::PlayerAlive; }, 60 * 60));
  frames(2);
  EXPECT_EQ(player->CurrentState, PlayerState::Idle);
  EXPECT_EQ(MainData::tmpIngameDieCount, 1);
  EXPECT_TRUE(ui->continueScreen->activeSelf() || ui->GameEndMenuParent->activeSelf());
  // Where the cube gets hit depends on the course, so the expected screen follows from the count,
  // with the same threshold of five as in the death cases.
  EXPECT_EQ(ui->continueScreen->activeSelf(), ObstacleGenerator::ObjCount >= 5);
  const int placed = ObstacleGenerator::ObjCount;
  const tl::Vec3 at = player->transform().position();
  seconds(3);
  EXPECT_EQ(ObstacleGenerator::ObjCount, placed) << "spawning stopped at the death";
  EXPECT_EQ(player->transform().position(), at);
}

} // namespace
