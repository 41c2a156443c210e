#pragma once
// The run controller of the play scene: starts the run (course spawning and ground), lets
// the ground resume after a continue and stops it at a death, applies the graphics switch
// to the post-processing pass, forwards the split button, and keeps ground pieces under the
// cube by moving pieces of a fixed pool to the next slot ahead of the player.
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace tl {
class Bloom;
}

class GroundDestroyer;
class ObstacleGenerator;
class PlayerController;
class TutorialController;

class GameController : public tl::Component {
public:
  TL_OPS()

  // Class-wide: true lets ground pieces be placed.
  static inline bool isStopCreateNewWay = true;
  // Player travel between two ground placements.
  static inline float distancePositionZ = 20;

  // Scene data.
  std::vector<tl::Handle<tl::GameObject>> World1;
  // Entry i belongs to piece i of World1.
  std::vector<tl::Handle<GroundDestroyer>> groundDestroyerScript;
  float NewWayDistance = 30;
  int newWay_Index = 3;
  tl::Handle<tl::GameObject> player;
  tl::Handle<PlayerController> playerScript;
  tl::Handle<ObstacleGenerator> obstacleGen;
  tl::Handle<TutorialController> tutorials;
  // The camera's full-screen post-processing pass.
  tl::Handle<tl::Bloom> postProcessing;
  tl::Handle<tl::GameObject> StartingWorldGroup;
  std::vector<tl::Handle<tl::GameObject>> potHitEffect;

  // Working state.
  tl::Transform* playerTransform = nullptr;
  float lastPlayerPosition = 0;
  tl::Vec3 lastObjPosition{0.0f, 0.0f, 0.0f};
  int selectedGroundIndex = 0;

  void Awake() override;
  // Applies the stored graphics switch: 0 post-processing on, 1 off, others leave it.
  void OnEnable() override;
  void Start() override;

  // Starts the run: ground placement on, and the spawn chain of course groups. Only the
  // first call of a play scene counts, whichever of the scene's starters makes it.
  void ON_GAME_Start();
  // Ground placement on again after a continue.
  void ON_GAME_Start_Continue();
  // At an obstacle hit: "GameOver", music paused, ground placement off.
  void ONGameEnd();
  void ClickSplitBtn();
  void DestroyStartingWorld();
  void DeActiveHitEffect();
  // Places one ground piece in the next slot ahead.
  void CreateNewWay();

  bool runStarted() const { return runStarted_; }

private:
  tl::Routine NewWayRoutine();
  // False when every drawable piece is in use: the placement waits for the next step.
  bool placeGroundPiece();

  bool runStarted_ = false;
};
