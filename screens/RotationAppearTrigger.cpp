/*
 * Each enabling fires "RotationAppear" on the animator, if one is set.
 */
#include "screens/RotationAppearTrigger.h"

void RotationAppearTrigger::OnEnable() {
  if (rotationAnim) rotationAnim->SetTrigger("RotationAppear");
}
