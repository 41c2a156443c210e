/*
 * Flies a spinning object forward and ends it by whichever comes first: the timed call set in
 * Start, an obstacle hit or leaving the screen. An obstacle hit also puts down a break effect,
 * which gets its own timer component because the projectile is destroyed straight after.
 */
#include "play/ShurikenProjectile.h"

#include "platform/core/Time.h"
#include "platform/physics/Physics.h"

using namespace tl;

namespace {
// Carries the break effect's own half-second clock.
class BreakEffectTimer : public Component {
public:
  TL_OPS()
  void Start() override { Invoke("DestroyObject", 0.5f); }
  void DestroyObject() { Destroy(gameObject()); }
};

TL_OPS_BEGIN(BreakEffectTimer, Component)
TL_OP(DestroyObject)
TL_OPS_END()
} // namespace

TL_OPS_BEGIN(ShurikenProjectile, Component)
TL_OP(DestroyObject)
TL_OPS_END()

void ShurikenProjectile::Start() { Invoke("DestroyObject", 2.0f); }

void ShurikenProjectile::DestroyObject() { Destroy(gameObject()); }

void ShurikenProjectile::Update() {
  transform().Translate(transform().forward() * (speed * Time::deltaTime()));
  transform().Rotate(Vec3(0, 0, 60)); // per frame: the spin goes on in a pause
}

void ShurikenProjectile::OnCollisionEnter(const Collision& contact) {
  // The tag only has to contain the word, so "Obstacle2" would count too; other contacts do
  // nothing here.
  if (contact.tag().find("Obstacle") == std::string::npos) return;
  if (particalEffect) {
    GameObject& effect = Instantiate(particalEffect, transform().position() + Vec3(0, 0, -2.5f));
    // Resets the rotation so that the effect stands upright to the world axes.
    effect.transform().setRotation(IdentityQuat());
    effect.AddComponent<BreakEffectTimer>();
  }
  Destroy(gameObject());
}

void ShurikenProjectile::OnBecameInvisible() { Destroy(gameObject()); }
