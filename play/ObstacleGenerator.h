#pragma once
// The course spawner. Only what the player cube calls for now; the course side fills in
// the pool of course groups and the beat.
#include "platform/Handle.h"
#include "platform/Object.h"

class ObstacleGenerator : public tl::Component {
public:
  TL_OPS()

  static inline tl::Handle<ObstacleGenerator> Static;
  // The next row to place; grows at every step, also past the last row.
  static inline int ObjCount = 0;

  void Awake() override;
  void OnEnable() override;

  // Stops the beat and pauses the music.
  void StopCreateNewObstacle();
  // Returns every group to the pool.
  void SetActiveFalseAllObstacle();
  // Resumes the course at the first row the player has not passed and rewinds the music.
  void ContinueGenerateObstacle();
};
