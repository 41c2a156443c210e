#include "platform/Scene.h"

#include <algorithm>

#include "platform/Runtime.h"

namespace tl {

Scene::~Scene() { destroyAll(); }

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  auto obj = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& ref = *obj;
  objects_.push_back(std::move(obj));
  if (parent) ref.setParentObject(parent);
  // An object made into a live scene wakes when its first component arrives; an empty
  // object has nothing to wake.
  return ref;
}

void Scene::wakeAll() {
  awake_ = true;
  // Roots in creation order; each wakes its tree. Objects created during waking wake
  // through AddComponent on their own.
  const std::size_t n = objects_.size();
  for (std::size_t i = 0; i < n && i < objects_.size(); ++i) {
    GameObject& o = *objects_[i];
    if (!o.parentObject() && o.activeSelf() && !o.destroyed()) o.activateTree();
  }
}

void Scene::adopt(std::unique_ptr<GameObject> object) {
  object->setScene(*this);
  objects_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::release(GameObject& object) {
  auto it = std::find_if(objects_.begin(), objects_.end(),
                         [&](const std::unique_ptr<GameObject>& o) { return o.get() == &object; });
  if (it == objects_.end()) return nullptr;
  std::unique_ptr<GameObject> out = std::move(*it);
  objects_.erase(it);
  return out;
}

void Scene::collectDestroyed() {
  for (auto& o : objects_) {
    if (o->destroyed()) {
      o->setParentObject(nullptr);
      for (GameObject* c : o->childrenList())
        c->setParentObject(nullptr);
    } else {
      o->removeDestroyedComponents();
    }
  }
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed(); });
}

void Scene::destroyAll() {
  for (auto& o : objects_)
    if (!o->parentObject() && !o->destroyed()) o->markDestroyed();
  for (auto& o : objects_)
    if (!o->destroyed()) o->markDestroyed();
  objects_.clear();
}

GameObject& Instantiate(const Prefab& prefab, const Vec3& position, GameObject* parent) {
  Scene* scene = parent ? &parent->scene() : Runtime::Current().activeScene();
  GameObject& root = prefab(*scene, parent);
  root.transform().setPosition(position);
  return root;
}

} // namespace tl
