#pragma once
// The course spawner: places the stage's course rows in front of the player on the stage's
// beat, one pooled course group per row, and returns the group placed five steps earlier
// to the pool. A death stops the beat and clears the pool; a continue resumes at the first
// row the player has not passed. Four steps after the last row it ends the stage.
#include <span>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "play/BlockOrder.h"

class ObjectGroupCreator;
class ObstacleOrderByIndex;
class PlayerController;

class ObstacleGenerator : public tl::Component {
public:
  TL_OPS()

  // Scene references.
  std::vector<tl::Handle<tl::GameObject>> obstaclesGroupPlayerIndex00;
  // Entry i is the placer of pool group i.
  std::vector<tl::Handle<ObjectGroupCreator>> ObjectgroupCreatorScript;
  tl::Handle<PlayerController> playerScript;
  tl::Handle<ObstacleOrderByIndex> obstacleOrderByIndexScript;

  // The pool in use and its last index.
  std::span<const tl::Handle<tl::GameObject>> obstaclesGroup;
  int obstaclesGroupLength = -1;
  std::string createNewObstacleString = "CreateNewObstacleCoroutine";
  std::string waitingForObstacleString = "WaitingForObstacle";

  // Class-wide, kept across scene loads.
  static inline tl::Handle<ObstacleGenerator> Static;
  // The row being placed; the placer of the group being switched on reads it.
  static inline BlockOrder presentBlockOrder;
  // Only the reduced placer reads it; always zero.
  static inline tl::Vec3 presentBlockOrderAdd{0.0f, 0.0f, 0.0f};
  // The next row to place; grows at every step, also past the last row.
  static inline int ObjCount = 0;
  static inline int ObjSetActiveNum = 0;
  static inline int ObjNumDeactiveCount = 0;
  static inline int countForDeactiveNum = 0;
  // The stage's first delay and beat, in game seconds.
  static inline float invokeStartTime = 0;
  static inline float invokeRepeatTime = 0;

  void Awake() override;
  void OnEnable() override;

  // Starts the run's spawn chain after the stage's first delay. A call that comes before
  // this spawner's setup is held until the setup has run.
  void CreateNewObstacle();
  // Stops the beat and pauses the music.
  void StopCreateNewObstacle();
  // Returns every group to the pool and starts the pool cycle over; ObjCount stays.
  void SetActiveFalseAllObstacle();
  // Resumes the course at the first row the player has not passed, after the first delay,
  // and rewinds the music a little.
  void ContinueGenerateObstacle();

private:
  tl::Routine WaitingForObstacle();
  tl::Routine CreateNewObstacleCoroutine();
  void step();
  tl::GameObject* group(int index) const;

  bool setUp_ = false;
  bool startPending_ = false;
};
