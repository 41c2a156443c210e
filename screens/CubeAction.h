#pragma once
// A scene-configured behaviour: one source (enable, disable, a contact or a hub text)
// starts one action, optionally after a delay: a task from a fixed list, or a list of
// calls to public operations of scene objects.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"

enum class CubeActionSource {
  WhenEnabled,
  WhenDisabled,
  TriggerEnter,
  TriggerExit,
  CollisionEnter,
  CollisionExit,
  ScriptCall
};
enum class CubeActionMode { GameEvents, KestrelEvents };
enum class CubeActionFilter { AnyOne, SpecifiedName, SpecifiedTag };
enum class CubeActionTarget { thisObject, byCollision, byTriggered, byTag, byName };
enum class CubeActionTask {
  Activate,
  Deactivate,
  SendMessage,
  BroadCastMessage,
  CubeActionScriptCall,
  DestroyThisObject,
  DestroyTarget,
  PlaySingleShotSound,
  PlayLoopSound,
  StopLoopSound,
  AddCoins,
  AddScore,
  SetPosition,
  SetRotation,
  SetScale,
  SetTransfrom,
  Translate,
  Rotate,
};

// One configured call: the target component's operation by name, with a text or number for
// operations that take one.
struct KestrelCall {
  tl::Handle<tl::Component> target;
  std::string op;
  std::string text;
  int number = 0;
};

class CubeAction : public tl::Component {
public:
  TL_OPS()

  tl::Handle<tl::GameObject> Target;
  CubeActionSource SelectionState = CubeActionSource::WhenEnabled;
  CubeActionMode SelectionActionType = CubeActionMode::GameEvents;
  CubeActionFilter SelectedObject = CubeActionFilter::AnyOne;
  std::string ScriptName = "Empty";
  CubeActionTask selectedTask = CubeActionTask::Activate;
  float DelayInAction = 0;
  CubeActionTarget findMethod = CubeActionTarget::thisObject;
  std::string value;
  std::string functionName;
  std::string otherObjectName;
  std::vector<KestrelCall> KestrelAction;
  // Set: the transform tasks work in world space (the name reads the other way round).
  bool isLocal = false;
  tl::Vec3 position{0.0f, 0.0f, 0.0f};
  tl::Vec3 rotation{0.0f, 0.0f, 0.0f};
  tl::Vec3 Scale{1.0f, 1.0f, 1.0f};

  // The settings check a scene editor runs: a component that raises its own hub text
  // must never answer to it. Scenes are built in code here, so it also runs on waking.
  void OnValidate();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(tl::Collider& other) override;
  void OnTriggerExit(tl::Collider& other) override;
  void OnCollisionEnter(const tl::Collision& contact) override;
  void OnCollisionExit(const tl::Collision& contact) override;

  // Starts the action now, or after DelayInAction seconds of game time.
  void ProcessAction();

private:
  void onHubCall(std::string_view sender);
  void contact(tl::GameObject& other, CubeActionSource kind);
  void perform();
  void runTask();
  // Finds Target; false (with a log line) when there is none to work on.
  bool findTarget();
};
