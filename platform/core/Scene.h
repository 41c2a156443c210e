#pragma once
// A scene owns its objects. Scenes are built by code in scenes/ and registered with a
// build index and a name.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace tl {

class Scene {
public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }

  // A new object, active, at the origin. Objects made while the scene is being built
  // wake together when the build is done; afterwards they wake at once.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);

  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  bool awake() const { return awake_; }

  // Runtime internals.
  void wakeAll();
  void adopt(std::unique_ptr<GameObject> object);
  // Moves root and everything under it from its scene into this one.
  void adoptTree(GameObject& root);
  std::unique_ptr<GameObject> release(GameObject& object);
  void collectDestroyed();
  void destroyAll();

private:
  std::string name_;
  int buildIndex_;
  bool awake_ = false;
  std::vector<std::unique_ptr<GameObject>> objects_;
};

using SceneBuilder = std::function<void(Scene&)>;

// A prefab is scene data in code: it builds an object tree into a scene and returns its root.
using Prefab = std::function<GameObject&(Scene&, GameObject* parent)>;
GameObject& Instantiate(const Prefab& prefab, const Vec3& position, GameObject* parent = nullptr);

struct AsyncOperation : std::enable_shared_from_this<AsyncOperation> {
  bool isDone = false;
  float progress = 0;
  bool allowSceneActivation = true;
};

} // namespace tl
