#include "screens/MoveToTarget.h"

#include <glm/geometric.hpp>

#include "platform/core/Time.h"

using namespace tl;

void MoveToTarget::Start() { thisTrans = &transform(); }

// Start always runs before the first Update, so the transform is set.
void MoveToTarget::Update() {
  const Vec3 from = thisTrans->localPosition();
  const Vec3 toTarget = targetPosition - from;
  const float distance = glm::length(toTarget);
  const float step = speed * Time::deltaTime();
  // Never past the target: the last step lands on it exactly.
  const Vec3 next = distance <= step || distance == 0.0f ? targetPosition : from + toTarget / distance * step;
  thisTrans->setLocalPosition(next);
  if (next == targetPosition) setEnabled(false);
}
