/*
 * Drives the input controller in the real gameplay scene and checks what each gesture or jump
 * button does to the cube. Swipes enter as queued pointer events, one per frame, while the button
 * tests call the controller's named operations directly. The outcome is read back from the
 * player's lane, the pending jump flag and the split flag. A table covers the thresholds of slope
 * and length; the single tests cover presses and releases that do not pair up, and jumps asked for
 * in the air.
 */
#include <cmath>
#include <string>

#include "tests/play/GameplayFixture.h"

namespace {

using Lane = PlayerController::Lane;

struct SwipeCase {
  std::string name;
  Lane from;
  tl::Vec2 delta; // pixels, y up the screen
  bool inAir;
  // A split from lane two ends in lane one, while a split from lane one or three keeps its lane.
  Lane lane;  // expected lane afterwards
  bool jump;  // a jump request is pending
  bool split; // the cube is split afterwards
};

// GoogleTest prints a parameter through this operator, so a failure shows the case's name.
std::ostream& operator<<(std::ostream& out, const SwipeCase& c) { return out << c.name; }

class SwipeTable : public GameplayTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeTable, OneGestureGivesOneMove) {
  const SwipeCase& c = GetParam();
  loadGameplay();
  settleOnLane(c.from);
  if (c.inAir) {
    // Only the height changes, so the cube keeps its lane and its place on the course. At 6 it is
    // off the ground when the gesture arrives.
    tl::Vec3 p = player->transform().position();
    p.y = 6.0f;
    player->transform().setPosition(p);
  }
  // The gesture takes three frames, and the checks read the state straight after the frame of the
  // release, while a jump request is still pending.
  swipe(c.delta);
  EXPECT_EQ(player->currentLane, c.lane);
  EXPECT_EQ(input->isJump, c.jump);
  EXPECT_EQ(PlayerController::iscubeThirdEnable, c.split);
}

// On the 1080-pixel-wide test screen a third of the width is 360 pixels.
INSTANTIATE_TEST_SUITE_P(
    Gestures, SwipeTable,
    ::testing::Values(
        SwipeCase{"OnePixelRightIsOneLane", Lane::one, {1, 0}, false, Lane::two, false, false},
        SwipeCase{"OnePixelLeftIsOneLane", Lane::two, {-1, 0}, false, Lane::one, false, false},
        SwipeCase{"TapDoesNothing", Lane::two, {0, 0}, false, Lane::two, false, false},
        SwipeCase{"Right359IsShort", Lane::one, {359, 0}, false, Lane::two, false, false},
        SwipeCase{"Right360IsLong", Lane::one, {360, 0}, false, Lane::three, false, false},
        SwipeCase{"Left359IsShort", Lane::three, {-359, 0}, false, Lane::two, false, false},
        SwipeCase{"Left360IsLong", Lane::three, {-360, 0}, false, Lane::one, false, false},
        SwipeCase{"SlopeTwoOnGroundJumps", Lane::two, {10, 20}, false, Lane::two, true, false},
        SwipeCase{"SlopeTwoInAirDoesNothing", Lane::two, {10, 20}, true, Lane::two, false, false},
        SwipeCase{"SlopeOnePointOneMovesRight", Lane::one, {10, 11}, false, Lane::two, false, false},
        SwipeCase{
            "SlopeOnePointSixUpIsStillFlatLeft", Lane::three, {-10, 15.9f}, false, Lane::two, false, false},
        SwipeCase{"StraightDownSplits", Lane::three, {0, -200}, false, Lane::three, false, true},
        SwipeCase{"SteepDownRightSplits", Lane::one, {10, -40}, false, Lane::one, false, true},
        SwipeCase{"SteepUpFiveSplits", Lane::two, {0, 5}, false, Lane::one, false, true},
        SwipeCase{"SteepUpExactlyTenDoesNothing", Lane::two, {0, 10}, false, Lane::two, false, false},
        SwipeCase{"SteepUpInAirDoesNothing", Lane::two, {0, 50}, true, Lane::two, false, false}),
    [](const auto& testCase) { return testCase.param.name; });

TEST_F(GameplayTest, SlopeExactlyAtTheFloatNearestOnePointSixCountsAsSteep) {
  // 16 / 10 in single precision is a hair above 1.6, so this is a jump, not a lane move.
  loadGameplay();
  settleOnLane(Lane::one);
  swipe({10, 16});
  EXPECT_TRUE(input->isJump);
  EXPECT_EQ(player->currentLane, Lane::one);
}

TEST_F(GameplayTest, SecondPressBeforeReleaseIsIgnored) {
  loadGameplay();
  settleOnLane(Lane::one);
  runtime->input().queue({tl::InputEvent::Kind::PointerDown, {100, 1000}, {}});
  frames(1);
  // A second press with the first still held is not a new gesture.
  runtime->input().queue({tl::InputEvent::Kind::PointerDown, {900, 1000}, {}});
  frames(1);
  // The gesture still starts at 100. Had the second press replaced it, the release at 500 would
  // measure 400 px to the left and leave the cube in lane one.
  EXPECT_EQ(input->swipe_Initial_X, 100.0f);
  runtime->input().queue({tl::InputEvent::Kind::PointerUp, {500, 1000}, {}});
  frames(1);
  // 400 px from the first press: a long move from lane one.
  EXPECT_EQ(player->currentLane, Lane::three);
  // The ignored press must not be counted either, or the count would stay above zero after the
  // release.
  EXPECT_EQ(input->toucheCount, 0);
}

TEST_F(GameplayTest, ReleaseWithoutPressIsIgnored) {
  loadGameplay();
  settleOnLane(Lane::one);
  // With the cube in lane one, a release wrongly taken as a swipe to the right would show as a
  // lane change.
  runtime->input().queue({tl::InputEvent::Kind::PointerUp, {900, 1000}, {}});
  frames(2);
  EXPECT_EQ(player->currentLane, Lane::one);
  // The count must not drop below zero, which would upset the pairing of the next press.
  EXPECT_EQ(input->toucheCount, 0);
}

TEST_F(GameplayTest, PressKeptWhileSwitchedOffCompletesAfterwards) {
  loadGameplay();
  settleOnLane(Lane::one);
  runtime->input().queue({tl::InputEvent::Kind::PointerDown, {100, 1000}, {}});
  frames(1);
  // Disabling the controller drops the release below but keeps the press at 100. If the release
  // were handled, 700 - 100 = 600 px would be a long move to lane three.
  input->setEnabled(false);
  runtime->input().queue({tl::InputEvent::Kind::PointerUp, {700, 1000}, {}});
  frames(1);
  EXPECT_EQ(player->currentLane, Lane::one);
  input->setEnabled(true);
  // The controller still holds the old press, so this one is ignored. If it counted, the release
  // at 200 would be 500 px to the left and the cube would stay in lane one.
  runtime->input().queue({tl::InputEvent::Kind::PointerDown, {700, 1000}, {}});
  frames(1);
  runtime->input().queue({tl::InputEvent::Kind::PointerUp, {200, 1000}, {}});
  frames(1);
  // The old press at 100 pairs with this release: 100 px to the right, one lane.
  EXPECT_EQ(player->currentLane, Lane::two);
}

TEST_F(GameplayTest, JumpButtonReleasedInTheAirCancelsTheRequest) {
  loadGameplay();
  tl::Vec3 p = player->transform().position();
  p.y = 6.0f;
  player->transform().setPosition(p);
  // No frame runs between the button calls, so the flag shows what each call does by itself, with
  // no physics step in between.
  input->CallOp("Down_Button_Action_Perfrom", tl::OpArg{"Jump"});
  EXPECT_TRUE(input->isJump);
  input->CallOp("UP_Button_Action_Perfrom", tl::OpArg{"Jump"});
  EXPECT_FALSE(input->isJump);
  // Names bound to the other buttons change nothing.
  for (const char* name : {"Left", "Right", "Down", "", "jump"})
    input->CallOp("Down_Button_Action_Perfrom", tl::OpArg{name});
  // The names are matched exactly, case included: "jump" does not ask for a jump.
  EXPECT_FALSE(input->isJump);
  EXPECT_EQ(player->currentLane, Lane::two);
}

TEST_F(GameplayTest, JumpRequestedInTheAirFiresOnLanding) {
  loadGameplay();
  // The cube needs time to come to rest, and the height check below confirms that it is on the
  // ground before it is lifted.
  frames(30);
  tl::Vec3 p = player->transform().position();
  ASSERT_LT(p.y, 1.0f);
  p.y = 5.0f;
  player->transform().setPosition(p);
  input->CallOp("Down_Button_Action_Perfrom", tl::OpArg{"Jump"});
  frames(2);
  EXPECT_TRUE(input->isJump) << "still waiting for the ground";
  // The cube starts at 5, already above the height that counts as rising, so a rise only counts
  // once it has been seen below 1. The loop ends at the first such rise or after 120 frames.
  bool landed = false, rose = false;
  for (int i = 0; i < 120 && !rose; ++i) {
    frames(1);
    const float y = player->transform().position().y;
    if (y < 1.0f) landed = true;
    if (landed && y > 2.0f) rose = true;
  }
  EXPECT_TRUE(landed);
  EXPECT_TRUE(rose);
  // The jump uses up the request, so one press gives one jump.
  EXPECT_FALSE(input->isJump);
}

} // namespace
