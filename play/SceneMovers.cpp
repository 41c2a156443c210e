#include "play/SceneMovers.h"

#include "platform/Routine.h"
#include "platform/Time.h"

using namespace tl;

TL_OPS_BEGIN(DeactivateOnEvent, Component)
TL_OP(SetDeactive)
TL_OPS_END()

TL_OPS_BEGIN(BendExitReceiver, Component)
TL_OP(playerisNowOutOfBendDown)
TL_OPS_END()

namespace {
Routine DestroyAfter(Handle<GameObject> object, float seconds) {
  co_await WaitForSeconds{seconds};
  if (GameObject* o = object.get()) Destroy(*o);
}
} // namespace

void DriftWhenVisible::Update() {
  if (isVisible) transform().Translate(transform().forward() * (-20.0f * Time::deltaTime()));
}

void VisibleBackwardMover::Update() {
  if (isMoving) transform().Translate(transform().forward() * (-5.0f * Time::deltaTime()));
}

void DestroyWhenOffscreen::OnBecameInvisible() {
  if (isObjDestoy && gameObject().activeInHierarchy())
    StartCoroutine(DestroyAfter(Handle<GameObject>(gameObject()), 6.0f));
}

void DestroyAfterDelay::Start() { StartCoroutine(DestroyAfter(Handle<GameObject>(gameObject()), 3.0f)); }
