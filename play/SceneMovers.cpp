/*
 * Moves and retires scene objects. The movers shift their transform each frame by an amount scaled
 * with frame time while their flag is up, and the retirers leave their end to a timed call of
 * DestroyObject, named by a string that must match the method.
 */
#include "play/SceneMovers.h"

#include "platform/core/Time.h"

using namespace tl;

TL_OPS_BEGIN(DeactivateOnEvent, Component)
TL_OP(SetDeactive)
TL_OPS_END()

TL_OPS_BEGIN(BendExitReceiver, Component)
TL_OP(playerisNowOutOfBendDown)
TL_OPS_END()

TL_OPS_BEGIN(DestroyWhenOffscreen, Component)
TL_OP(DestroyObject)
TL_OPS_END()

TL_OPS_BEGIN(DestroyAfterDelay, Component)
TL_OP(DestroyObject)
TL_OPS_END()

void DriftWhenVisible::Update() {
  // A frame of 0.02 s gives a step of 0.4 units.
  if (isVisible) transform().Translate(transform().forward() * (-20.0f * Time::deltaTime()));
}

void VisibleBackwardMover::Update() {
  if (isMoving) transform().Translate(transform().forward() * (-5.0f * Time::deltaTime()));
}

void DestroyWhenOffscreen::OnBecameInvisible() {
  // The flag keeps an object that was never seen from starting its countdown.
  if (isObjDestoy) Invoke("DestroyObject", 6.0f);
}

void DestroyWhenOffscreen::DestroyObject() { Destroy(gameObject()); }

void DestroyAfterDelay::Start() { Invoke("DestroyObject", 3.0f); }

void DestroyAfterDelay::DestroyObject() { Destroy(gameObject()); }
