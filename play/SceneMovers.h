#pragma once
// Decoration movers and retirers of the play scene, driven by visibility and time.
#include "platform/core/Object.h"

// From the first time it is seen, drifts back along its own -z at 20 units a second.
class DriftWhenVisible : public tl::Component {
public:
  bool isVisible = false;
  void OnBecameVisible() override { isVisible = true; }
  void Update() override;
};

// Moves back along its own -z at 5 units a second while it is seen.
class VisibleBackwardMover : public tl::Component {
public:
  bool isMoving = false;
  void OnBecameVisible() override { isMoving = true; }
  void OnBecameInvisible() override { isMoving = false; }
  void Update() override;
};

// Once seen, goes 6 s after each time it leaves the screen.
class DestroyWhenOffscreen : public tl::Component {
public:
  TL_OPS()
  bool isObjDestoy = false;
  void OnBecameVisible() override { isObjDestoy = true; }
  void OnBecameInvisible() override;
  // The timed end; a timed call, so switching the object off in between does not save it.
  void DestroyObject();
};

// Goes 3 s after it starts.
class DestroyAfterDelay : public tl::Component {
public:
  TL_OPS()
  void Start() override;
  void DestroyObject();
};

// Hides its own object when an animation event asks.
class DeactivateOnEvent : public tl::Component {
public:
  TL_OPS()
  void SetDeactive() { gameObject().SetActive(false); }
};

// Gives the bend's exit animation event a receiver; it has nothing to do.
class BendExitReceiver : public tl::Component {
public:
  TL_OPS()
  void playerisNowOutOfBendDown() {}
};
