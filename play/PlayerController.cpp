/*
 * Runs the player as a small state machine stepped by physics. While alive, it slides to its lane,
 * runs, jumps and falls; input calls only change the lane or split and join the cube, and the next
 * steps carry that out. An obstacle contact sets PlayerDead and the spawner sets EndPoint; the
 * next physics step handles either and drops to Idle. A respawn resets the cube at once but
 * restarts the spawner and the Alive state a second later.
 */
#include "play/PlayerController.h"

#include <algorithm>

#include "data/MainData.h"
#include "data/SelectedStage.h"
#include "platform/animation/Animation.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/render/Render.h"
#include "platform/services/Services.h"
#include "play/GameController.h"
#include "play/GameEventHub.h"
#include "play/GameUtility.h"
#include "play/InputController.h"
#include "play/ObstacleGenerator.h"
#include "play/PlayerCamera.h"
#include "play/SoundManager.h"
#include "screens/GameplayLoader.h"
#include "screens/IngameUIControl.h"

using namespace tl;

TL_OPS_BEGIN(PlayerController, Component)
TL_OP(LeftSideMoving)
TL_OP(RightSideMoving)
TL_OP(LeftSideLongMoving)
TL_OP(RightSideLongMoving)
TL_OP(ChangeCubeState)
TL_OP(RespwanPlayer)
TL_OP(latePlayerAliveOnRespwan)
TL_ROUTINE(ShowStageClearRandomBox)
TL_OP(isPlayerOnGround)
TL_OP(Slide_Roll)
TL_OP(PlayJumpSound)
TL_OP(ShowEndMenuInStageClear)
TL_OP(GameEnd)
TL_OPS_END()

TL_STATIC_RESET(PlayerController) {
  PlayerController::moveDirection = Vec3(0.0f);
  PlayerController::thisPosition = Vec3(0.0f);
  PlayerController::isStageClear = false;
  PlayerController::isRandomBoxSetActive = false;
  PlayerController::iscubeThirdEnable = false;
}

// Hashed once, so the landing check compares numbers rather than state names.
PlayerController::PlayerController() : runState(Animator::StringToHash("Base Layer.Run")) {}

void PlayerController::OnEnable() {
  isStageClear = false;
  isRandomBoxSetActive = false;
  resetCube();
  MainData::tmpIngameHitDiaCount = 0;
  MainData::tmpIngameDieCount = 0;
  speed = GameplayLoader::SetSpeed();
  jumpSpeed = GameplayLoader::SetJumpSpeed();
  gravity = GameplayLoader::SetGravity();
  // PlayerIndex is used as an array index below, so it must name a stage; otherwise the cubes keep
  // their materials. Each stage needs its entry in cubeMaterial.
  if (SelectedStage::Find()) {
    const auto& look = cubeMaterial[static_cast<std::size_t>(SelectedStage::PlayerIndex)];
    if (originalCube) originalCube->sharedMaterial(look);
    if (thirdCube) thirdCube->sharedMaterial(look);
  }
  thisTranfrom = &transform();
  CurrentState = PlayerState::PlayerAlive;
  Time::setTimeScale(1.0f);
  if (ingameUIControlScript) ingameUIControlScript->Diamonds_IngameCount();
}

// Puts the cube back together in the middle lane. The remembered lane may stay as it is, because
// it is read only while the cube is split.
void PlayerController::resetCube() {
  currentLane = Lane::two;
  if (cubeThird) {
    cubeThird->transform().setLocalPosition(originalPositionThirdCube);
    cubeThird->SetActive(false);
  }
  iscubeThirdEnable = false;
}

void PlayerController::hideMarkers() {
  for (auto& marker : landRemember)
    if (marker) marker->SetActive(false);
}

void PlayerController::setTrigger(const std::string& name) {
  if (playerAnimator) playerAnimator->SetTrigger(name);
}

// ---- Physics step ------------------------------------------------------------------------

void PlayerController::FixedUpdate() {
  if (!thisTranfrom) thisTranfrom = &transform();
  const float dt = Time::fixedDeltaTime();
  thisPosition = thisTranfrom->position();
  // EndPoint and PlayerDead each last one step, since their handlers set Idle. Idle falls to the
  // default case, which leaves the body where it is.
  switch (CurrentState) {
  case PlayerState::EndPoint: stageEndStep(dt); return;
  case PlayerState::PlayerDead: deathStep(); return;
  case PlayerState::PlayerAlive: break;
  default: return;
  }

  laneSlide();

  // The whole run speeds up with the cube: spawn beat, timed calls and animations too.
  Time::setTimeScale(std::clamp(Time::timeScale() + dt * 0.001f, 0.0f, 1.4f));

  // Below height 1 the player counts as grounded and its velocity is built anew. Above it the last
  // velocity carries on and only gravity changes it. The jump flag is cleared only here, so a jump
  // asked for in the air waits for the landing.
  if (thisTranfrom->position().y < 1.0f) {
    moveDirection = thisTranfrom->rotation() * Vec3(0.0f, 0.0f, dt * 30.0f) * speed;
    if (inputControllerScript && inputControllerScript->isJump) {
      inputControllerScript->isJump = false;
      moveDirection.y = jumpSpeed;
    }
  }
  // A 0.02 second step takes off 0.06 times gravity. On the ground this does not pile up, because
  // the velocity was just rebuilt.
  moveDirection.y -= gravity * dt * 3.0f;
  if (controller) controller->Move(moveDirection * dt);

  Vec3 p = thisTranfrom->position();
  // Sideways position belongs to the lane slide alone, so whatever x the move produced is
  // overwritten.
  p.x = lanePosition;
  thisTranfrom->setPosition(p);
}

void PlayerController::laneSlide() {
  const int lane = static_cast<int>(currentLane);
  if (lane >= 0 && lane < static_cast<int>(LanesPositions.size()))
    targetLanePosition = LanesPositions[static_cast<std::size_t>(lane)];
  // The slide takes the same share of the remaining gap in each step. With a share of 0.2 and
  // lanes 2.5 apart, the first step moves 0.5 and the second 0.4.
  const float t = std::clamp(laneShiftSpeed, 0.0f, 1.0f);
  lanePosition = lanePosition + (targetLanePosition - lanePosition) * t;
}

// ---- Lanes, split and join ---------------------------------------------------------------

void PlayerController::LeftSideMoving() {
  // A split cube already covers two lanes, so lane moves are refused until it is joined.
  if (CurrentState == PlayerState::PlayerDead || iscubeThirdEnable) return;
  if (currentLane == Lane::two)
    currentLane = Lane::one;
  else if (currentLane == Lane::three)
    currentLane = Lane::two;
}

void PlayerController::RightSideMoving() {
  if (CurrentState == PlayerState::PlayerDead || iscubeThirdEnable) return;
  if (currentLane == Lane::one)
    currentLane = Lane::two;
  else if (currentLane == Lane::two)
    currentLane = Lane::three;
}

void PlayerController::LeftSideLongMoving() {
  if (CurrentState == PlayerState::PlayerDead || iscubeThirdEnable) return;
  // Goes straight to the outer lane, so from lane three it crosses two lanes in one call.
  if (currentLane == Lane::two || currentLane == Lane::three) currentLane = Lane::one;
}

void PlayerController::RightSideLongMoving() {
  if (CurrentState == PlayerState::PlayerDead || iscubeThirdEnable) return;
  if (currentLane == Lane::one || currentLane == Lane::two) currentLane = Lane::three;
}

// Each call toggles between split and joined. From lane two the player steps to lane one and the
// third cube appears at its usual offset; the next call steps back to two. From lane one the
// player stays, and from lane three the third cube takes the other offset instead.
void PlayerController::ChangeCubeState() {
  auto showMarker = [this](int i, bool on) {
    const auto& marker = landRemember[static_cast<std::size_t>(i)];
    if (marker) marker->SetActive(on);
  };
  if (!iscubeThirdEnable) {
    hideMarkers();
    switch (currentLane) {
    case Lane::one:
      rememberdPlayerLaneNum = 1;
      showMarker(0, true);
      break;
    case Lane::two:
      rememberdPlayerLaneNum = 2;
      // Before the split flag goes up, or the move would be refused.
      LeftSideMoving();
      showMarker(1, true);
      break;
    case Lane::three:
      rememberdPlayerLaneNum = 3;
      if (cubeThird) cubeThird->transform().setLocalPosition(doubleleftSideMovingCube);
      showMarker(2, true);
      break;
    }
    if (cubeThird) cubeThird->SetActive(true);
    iscubeThirdEnable = true;
    return;
  }
  switch (rememberdPlayerLaneNum) {
  case 3:
    if (cubeThird) {
      // The other two cases never set the offset themselves, so it has to be put back here.
      cubeThird->transform().setLocalPosition(originalPositionThirdCube);
      cubeThird->SetActive(false);
    }
    iscubeThirdEnable = false;
    showMarker(2, false);
    break;
  case 2:
    if (cubeThird) cubeThird->SetActive(false);
    // The flag must drop before the move back to lane two, which would be refused while it is up.
    iscubeThirdEnable = false;
    RightSideMoving();
    showMarker(1, false);
    break;
  case 1:
    if (cubeThird) cubeThird->SetActive(false);
    iscubeThirdEnable = false;
    showMarker(0, false);
    break;
  default: break;
  }
}

// ---- Contacts and death ------------------------------------------------------------------

void PlayerController::OnTriggerEnter(Collider& other) {
  GameObject& obj = other.gameObject();
  incomingObj = &obj;
  // Once the UI has marked the game as ended, contacts neither collect nor kill.
  if (ingameUIControlScript && ingameUIControlScript->isGameEnd) return;
  if (obj.CompareTag(potsTag)) {
    if (playerCameraScript) playerCameraScript->potCubeHitEffect();
    MainData::tmpInGameDiamondCount += 1;
    // Runs after the count has gone up, so the display is refreshed from the new total.
    if (ingameUIControlScript) ingameUIControlScript->Diamonds_IngameCount();
    GameEventHub::CubeActionCall.Raise("DiamondTween");
    MainData::Instance().CountHitDia();
    // Switching the pot off keeps it from being collected twice.
    obj.SetActive(false);
  } else if (obj.CompareTag(obstacleTag) && CurrentState == PlayerState::PlayerAlive) {
    onObstacle();
  }
}

void PlayerController::onObstacle() {
  if (ingameUIControlScript) ingameUIControlScript->SetDeactivePauseMenu();
  // The death pose reads best at one of two heights: on the ground or on top of a block.
  Vec3 p = thisTranfrom->position();
  // Height 2 becomes 1.28 and height 7 becomes 4.4; from 3 up to 6 the height stays as it is.
  if (p.y < 3.0f)
    p.y = 1.28f;
  else if (p.y >= 6.0f)
    p.y = 4.4f;
  thisTranfrom->setPosition(p);
  if (gameControllerScript) gameControllerScript->ONGameEnd();
  // The spawner is not touched here: the next physics step sees this state and runs deathStep. It
  // also stops a second obstacle contact from counting as another death.
  CurrentState = PlayerState::PlayerDead;
  setTrigger(deadTriggerString);
  IngameUIControl* ui = ingameUIControlScript.get();
  if (!ui) return;
  // With four rows placed the run ends at once, while with five a continue is offered, unless
  // isWatchedRewordAd is already set.
  const int placed = obstacleGeneratorScript ? obstacleGeneratorScript->ObjCount : 0;
  if (ui->isWatchedRewordAd || placed < 5)
    ui->GameEnd();
  else
    ui->ContinueScreen();
}

void PlayerController::deathStep() {
  // Set first so that the death is counted, saved and felt once.
  CurrentState = PlayerState::Idle;
  if (obstacleGeneratorScript) {
    // The beat stops before the pool is cleared, or a later beat could place groups again.
    obstacleGeneratorScript->StopCreateNewObstacle();
    obstacleGeneratorScript->SetActiveFalseAllObstacle();
  }
  MainData& data = MainData::Instance();
  data.CountDie();
  data.SaveDieCount();
  DeviceServices().Vibrate();
}

void PlayerController::RespwanPlayer() {
  resetCube();
  if (ingameUIControlScript) ingameUIControlScript->SetActivePauseMenu();
  Invoke("latePlayerAliveOnRespwan", 1.0f);
  // Drops the speed gained before the death; it builds up again only in steps where the player is
  // alive.
  Time::setTimeScale(1.0f);
  hideMarkers();
  IgnoreCollisions = true;
  // The wait is this component's own routine, so it never outlives the player.
  StartCoroutine(GameUtility::waitThenCallback(2.0f, [this] { IgnoreCollisions = false; }));
}

void PlayerController::latePlayerAliveOnRespwan() {
  setTrigger(runTriggerString);
  // Needed a second time: Idle does not refuse lane moves or a split, so input during the
  // one-second wait may have changed both.
  resetCube();
  if (obstacleGeneratorScript) obstacleGeneratorScript->ContinueGenerateObstacle();
  CurrentState = PlayerState::PlayerAlive;
  if (gameControllerScript) gameControllerScript->ON_GAME_Start_Continue();
  // Until this is cleared, OnTriggerEnter ignores pots and obstacles.
  if (ingameUIControlScript) ingameUIControlScript->isGameEnd = false;
}

// ---- Stage end ---------------------------------------------------------------------------

void PlayerController::stageEndStep(float dt) {
  // Each EndPoint gives one step of movement. The spawner may set EndPoint again on later beats,
  // so the two flags below keep the end animation and the reward routine from starting again.
  CurrentState = PlayerState::Idle;
  if (ingameUIControlScript) ingameUIControlScript->SetDeactivePauseMenu();
  moveDirection *= 0.98f;
  if (controller) controller->Move(moveDirection * dt);
  if (moveDirection.z < 0.1f) moveDirection.z = 0.0f;
  if (!isEnd) {
    isEnd = true;
    setTrigger(endTriggerString);
  }
  if (!isRandomBoxSetActive) {
    isRandomBoxSetActive = true;
    isStageClear = true;
    StartCoroutine("ShowStageClearRandomBox");
  }
}

Routine PlayerController::ShowStageClearRandomBox() {
  if (ingameUIControlScript && ingameUIControlScript->stageClearParent)
    ingameUIControlScript->stageClearParent->SetActive(true);
  co_await WaitForSeconds{1.0};
  // The handles are tested again because the UI may have gone during the wait.
  if (ingameUIControlScript && ingameUIControlScript->randomBoxParent)
    ingameUIControlScript->randomBoxParent->SetActive(true);
}

// ---- Animation events --------------------------------------------------------------------

void PlayerController::isPlayerOnGround() {
  if (CurrentState != PlayerState::PlayerAlive) return;
  RaycastHit hit;
  RaycastOptions options;
  // Without this the ray could report the player's own colliders as the ground.
  options.ignore = &gameObject();
  if (!Physics::Raycast(transform().position(), -transform().up(), hit, 5.0f, options)) return;
  // Plays the landing animation only when the ground is between 2.8 and 5 units below: at 3.5 it
  // may play, at 2 the player is too low, and beyond 5 the ray finds nothing.
  if (hit.distance <= 2.8f || !playerAnimator) return;
  if (playerAnimator->GetCurrentAnimatorStateInfo(0).fullPathHash != runState) return;
  const float now = Time::timeSinceLevelLoad();
  // The check can succeed many times in one fall, so a second must pass between two triggers.
  if (now - lastDownAnimPlayTime > 1.0f) {
    setTrigger(downTriggerString);
    lastDownAnimPlayTime = now;
  }
}

void PlayerController::Slide_Roll() {
  if (SoundManager::Static) SoundManager::Static->playSoundFromName("roll");
  // The roll still plays when the scene has no sound manager.
  setTrigger(rollTriggerString);
}

void PlayerController::PlayJumpSound() {
  if (SoundManager::Static) SoundManager::Static->playSoundFromName("Jump");
}

void PlayerController::ShowEndMenuInStageClear() {
  if (!ingameUIControlScript) return;
  ingameUIControlScript->HideStageClearParent();
  // Set before the end screen is asked for, so that code run by GameEnd already sees a cleared
  // stage.
  isStageClear = true;
  ingameUIControlScript->GameEnd();
}

// Only swaps the HUD for the end menu; the player's state and the spawner are left alone.
void PlayerController::GameEnd() {
  if (!ingameUIControlScript) return;
  if (ingameUIControlScript->HUD) ingameUIControlScript->HUD->SetActive(false);
  if (ingameUIControlScript->GameEndMenuParent) ingameUIControlScript->GameEndMenuParent->SetActive(true);
}
