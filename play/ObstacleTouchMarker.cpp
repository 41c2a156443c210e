/*
 * Paints the object's material red when an obstacle enters its trigger and white again later,
 * either by a timed call or when the obstacle leaves.
 */
#include "play/ObstacleTouchMarker.h"

#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/render/Render.h"

using namespace tl;

TL_OPS_BEGIN(ObstacleTouchMarker, Component)
TL_OP(lateDeactive)
TL_OPS_END()

void ObstacleTouchMarker::OnEnable() {
  if (auto* r = GetComponent<MeshRenderer>()) r->setEnabled(false);
}

void ObstacleTouchMarker::paint(const Color& c) {
  if (auto* r = GetComponent<MeshRenderer>()) r->material().color = c;
}

void ObstacleTouchMarker::OnTriggerEnter(Collider& other) {
  if (other.tag().find("Obstacle") == std::string::npos) return;
  paint(Color{1, 0, 0, 1});
  lastTime = Time::timeSinceLevelLoad();
  Invoke("lateDeactive", 0.8f);
}

void ObstacleTouchMarker::OnTriggerExit(Collider& other) {
  if (other.tag().find("Obstacle") == std::string::npos) return;
  // An exit 0.5 seconds after the touch leaves the red to the 0.8 second call; one after 1.2
  // seconds paints white itself.
  if (Time::timeSinceLevelLoad() - lastTime > 1.0f) paint(Color{1, 1, 1, 1});
}

void ObstacleTouchMarker::lateDeactive() { paint(Color{1, 1, 1, 1}); }
