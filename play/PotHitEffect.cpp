/*
 * Shows an effect object for half a second when this object's trigger meets a pot. The second
 * object steps in while the first is still showing, or when the first slot is empty, and each has
 * its own timed call to hide it.
 */
#include "play/PotHitEffect.h"

#include "platform/physics/Physics.h"

TL_OPS_BEGIN(PotHitEffect, tl::Component)
TL_OP(DeActiveEffect)
TL_OP(DeActiveEffect2)
TL_OPS_END()

void PotHitEffect::OnTriggerEnter(tl::Collider& other) {
  if (!other.CompareTag("Pots")) return;
  if (potHitEffect1[0] && !potHitEffect1[0]->activeSelf()) {
    potHitEffect1[0]->SetActive(true);
    Invoke("DeActiveEffect", 0.5f);
  } else if (potHitEffect1[1]) {
    potHitEffect1[1]->SetActive(true);
    Invoke("DeActiveEffect2", 0.5f);
  }
}

void PotHitEffect::DeActiveEffect() {
  if (potHitEffect1[0]) potHitEffect1[0]->SetActive(false);
}

void PotHitEffect::DeActiveEffect2() {
  if (potHitEffect1[1]) potHitEffect1[1]->SetActive(false);
}
