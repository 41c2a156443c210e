#pragma once
// The player's cube: runs forward on three lanes by itself, slides toward its lane, jumps,
// splits into two cubes, collects diamond pots, dies at obstacles, respawns after a
// continue and coasts out at the stage end. Its physics step also drives the speed ramp
// of the whole run through the global time scale.
#include <array>
#include <memory>
#include <string>

#include "data/StageTable.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "play/PlayerState.h"

namespace tl {
class Animator;
class CharacterController;
class MeshRenderer;
class Material;
} // namespace tl

class IngameUIControl;
class GameController;
class InputController;
class ObstacleGenerator;
class PlayerCamera;

class PlayerController : public tl::Component {
public:
  TL_OPS()

  enum class Lane { one, two, three };

  PlayerController();

  // Scene references.
  tl::Handle<tl::Animator> playerAnimator;
  tl::Handle<tl::CharacterController> controller;
  tl::Handle<IngameUIControl> ingameUIControlScript;
  tl::Handle<GameController> gameControllerScript;
  tl::Handle<InputController> inputControllerScript;
  tl::Handle<ObstacleGenerator> obstacleGeneratorScript;
  tl::Handle<PlayerCamera> playerCameraScript;
  // One per stage.
  std::array<std::shared_ptr<tl::Material>, kStageCount> cubeMaterial;
  tl::Handle<tl::MeshRenderer> originalCube;
  tl::Handle<tl::MeshRenderer> thirdCube;
  // The second cube, a child of the player placed relative to it.
  tl::Handle<tl::GameObject> cubeThird;
  // One marker for each lane a split can be made from.
  std::array<tl::Handle<tl::GameObject>, 3> landRemember;
  // World x of lanes one, two, three.
  std::array<float, 3> LanesPositions{-2.5f, 0.0f, 2.5f};

  // Tuning; speed, jump speed and gravity are replaced by the loader's values on enable.
  float speed = 18;
  float jumpSpeed = 24;
  float gravity = 28;
  float laneShiftSpeed = 0.6f;
  tl::Vec3 originalPositionThirdCube{5.0f, 0.0f, 0.0f};
  tl::Vec3 doubleleftSideMovingCube{-5.0f, 0.0f, 0.0f};
  // The lane the current split was made from, as 1, 2 or 3.
  int rememberdPlayerLaneNum = 2;
  std::string endTriggerString = "End";
  std::string deadTriggerString = "Dead";
  std::string rollTriggerString = "Roll";
  std::string downTriggerString = "Down";
  std::string runTriggerString = "Run";
  int runState = 0;
  std::string potsTag = "Pots";
  std::string obstacleTag = "Obstacle";

  PlayerState CurrentState = PlayerState::PlayerAlive;
  Lane currentLane = Lane::two;
  float targetLanePosition = 0;
  float lanePosition = 0;
  bool isEnd = false;
  float lastDownAnimPlayTime = 0;
  tl::Handle<tl::GameObject> incomingObj;
  tl::Transform* thisTranfrom = nullptr;
  // Raised for two seconds after a respawn; nothing consults it yet.
  bool IgnoreCollisions = false;

  // Class-wide: kept across scene loads, reset when the play scene's player is enabled.
  static inline tl::Vec3 moveDirection{0.0f, 0.0f, 0.0f};
  static inline tl::Vec3 thisPosition{0.0f, 0.0f, 0.0f};
  static inline bool isStageClear = false;
  static inline bool isRandomBoxSetActive = false;
  static inline bool iscubeThirdEnable = false;

  void OnEnable() override;
  void FixedUpdate() override;
  void OnTriggerEnter(tl::Collider& other) override;

  // Lane requests; refused while dead or split, otherwise they only pick the lane to slide to.
  void LeftSideMoving();
  void RightSideMoving();
  void LeftSideLongMoving();
  void RightSideLongMoving();
  // Splits the cube onto the two outer lanes, or joins it again; acts in every state.
  void ChangeCubeState();
  // Continue after a death: the cube waits a second, then runs on and spawning resumes.
  void RespwanPlayer();
  void latePlayerAliveOnRespwan();
  tl::Routine ShowStageClearRandomBox();

  // Animation events and controls.
  // Triggers "Down" once the cube is high enough over the ground while running.
  void isPlayerOnGround();
  void Slide_Roll();
  void PlayJumpSound();
  void ShowEndMenuInStageClear();
  void GameEnd();

private:
  void resetCube();
  void hideMarkers();
  void laneSlide();
  void onObstacle();
  void deathStep();
  void stageEndStep(float dt);
  void setTrigger(const std::string& name);
};
