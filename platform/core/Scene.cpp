#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Runtime.h"

namespace tl {

Scene::~Scene() { destroyAll(); }

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  // A tree lives in one scene: a child always joins its parent's.
  if (parent && &parent->scene() != this) return parent->scene().CreateObject(std::move(name), parent);
  auto obj = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& ref = *obj;
  objects_.push_back(std::move(obj));
  if (Runtime::HasCurrent()) Runtime::Current().joinedScene(ref);
  if (parent) ref.setParentObject(parent);
  // Under a parent that is already gone the child is gone too.
  if (parent && parent->destroyed()) ref.markDestroyed();
  // An object made into a live scene wakes when its first component arrives; an empty
  // object has nothing to wake.
  return ref;
}

void Scene::wakeAll() {
  awake_ = true;
  // Roots in creation order; each wakes its tree. Objects created during waking wake
  // through AddComponent on their own. A hook may move objects out of this scene (keep
  // across loads), so the roots are taken first and checked again one by one.
  std::vector<Handle<GameObject>> roots;
  roots.reserve(objects_.size());
  for (const auto& o : objects_)
    if (!o->parentObject()) roots.emplace_back(o.get());
  for (const Handle<GameObject>& h : roots) {
    GameObject* o = h.get();
    if (o && !o->parentObject() && o->activeSelf()) o->activateTree();
  }
}

void Scene::adoptTree(GameObject& root) {
  Scene& from = root.scene();
  if (&from == this) return;
  std::vector<GameObject*> tree{&root};
  for (std::size_t i = 0; i < tree.size(); ++i)
    for (GameObject* c : tree[i]->childrenList())
      tree.push_back(c);
  for (GameObject* o : tree)
    if (auto owned = from.release(*o)) adopt(std::move(owned));
}

void Scene::adopt(std::unique_ptr<GameObject> object) {
  object->setScene(*this);
  GameObject& ref = *object;
  objects_.push_back(std::move(object));
  if (Runtime::HasCurrent()) Runtime::Current().joinedScene(ref);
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
  // A destroyed object takes its whole tree along, so only links up to a surviving
  // parent need undoing before the memory goes.
  for (auto& o : objects_) {
    if (o->destroyed()) {
      GameObject* p = o->parentObject();
      if (p && !p->destroyed()) o->setParentObject(nullptr);
    } else {
      o->removeDestroyedComponents();
    }
  }
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed(); });
}

void Scene::destroyAll() {
  // Teardown hooks may create objects here or move them away; go round until nothing
  // living is left, roots first so each tree goes in one piece. The list may grow under
  // the walk, so it goes by index.
  // NOLINTBEGIN(modernize-loop-convert)
  for (bool again = true; again;) {
    again = false;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
      GameObject* o = objects_[i].get();
      if (o->destroyed() || o->parentObject()) continue;
      o->markDestroyed();
      again = true;
    }
    for (std::size_t i = 0; i < objects_.size(); ++i) {
      GameObject* o = objects_[i].get();
      if (o->destroyed()) continue;
      o->markDestroyed();
      again = true;
    }
  }
  // NOLINTEND(modernize-loop-convert)
  objects_.clear();
}

GameObject& Instantiate(const Prefab& prefab, const Vec3& position, GameObject* parent) {
  Scene* scene = parent ? &parent->scene() : Runtime::Current().activeScene();
  if (!scene) scene = &Runtime::Current().persistentScene();
  GameObject& root = prefab(*scene, parent);
  root.transform().setPosition(position);
  return root;
}

} // namespace tl
