#include "play/ShurikenProjectile.h"

#include "platform/Physics.h"
#include "platform/Routine.h"
#include "platform/Time.h"

using namespace tl;

namespace {
// Destroys the object when the wait is over; started on a component of that object.
Routine DestroyLater(Handle<GameObject> object, float seconds) {
  co_await WaitForSeconds{seconds};
  if (GameObject* o = object.get()) Destroy(*o);
}

// Carries the break effect's own half-second clock.
class BreakEffectTimer : public Component {
public:
  void Start() override { StartCoroutine(DestroyLater(Handle<GameObject>(gameObject()), 0.5f)); }
};
} // namespace

void ShurikenProjectile::Start() { StartCoroutine(DestroyLater(Handle<GameObject>(gameObject()), 2.0f)); }

void ShurikenProjectile::Update() {
  transform().Translate(transform().forward() * (speed * Time::deltaTime()));
  transform().Rotate(Vec3(0, 0, 60)); // per frame: the spin goes on in a pause
}

void ShurikenProjectile::OnCollisionEnter(const Collision& contact) {
  if (contact.tag().find("Obstacle") == std::string::npos) return;
  if (particalEffect) {
    GameObject& effect = Instantiate(particalEffect, transform().position() + Vec3(0, 0, -2.5f));
    effect.transform().setRotation(IdentityQuat());
    effect.AddComponent<BreakEffectTimer>();
  }
  Destroy(gameObject());
}

void ShurikenProjectile::OnBecameInvisible() { Destroy(gameObject()); }
