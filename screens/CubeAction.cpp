/*
 * Runs one configured action when its configured source fires. The enable, disable, contact and
 * hub handlers compare their kind with SelectionState and lead to ProcessAction, which calls
 * perform at once or after the delay. From there the work goes either to runTask or through the
 * list of configured calls. Target is shared state: contacts write it, and findTarget may replace
 * it just before a task uses it.
 */
#include "screens/CubeAction.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Physics.h"
#include "play/GameEventHub.h"
#include "play/GameUtility.h"

using namespace tl;

// A control of the scene may start the action by name, as a contact or a hub text does.
TL_OPS_BEGIN(CubeAction, Component)
TL_OP(ProcessAction)
TL_OPS_END()

void CubeAction::OnValidate() {
  if (SelectionState == CubeActionSource::ScriptCall && selectedTask == CubeActionTask::CubeActionScriptCall)
    ScriptName = "Dual Script Call Wont Work";
}

void CubeAction::Awake() { OnValidate(); }

void CubeAction::OnEnable() {
  if (SelectionState == CubeActionSource::WhenEnabled) ProcessAction();
  // Subscribes whichever source is configured, since onHubCall does the filtering. The matching
  // Remove in OnDisable must stay, or the hub would keep calling a disabled component.
  GameEventHub::CubeActionCall.Add<&CubeAction::onHubCall>(*this);
}

void CubeAction::OnDisable() {
  if (SelectionState == CubeActionSource::WhenDisabled) ProcessAction();
  GameEventHub::CubeActionCall.Remove<&CubeAction::onHubCall>(*this);
}

// With ScriptName "OpenGate", the sender "Gate" starts the action and "OpenGateNow" does not. An
// empty sender is found in every name.
void CubeAction::onHubCall(std::string_view sender) {
  // The sender must stand inside the configured name, not the other way round.
  if (SelectionState == CubeActionSource::ScriptCall && ScriptName.find(sender) != std::string::npos)
    ProcessAction();
}

void CubeAction::OnTriggerEnter(Collider& other) {
  contact(other.gameObject(), CubeActionSource::TriggerEnter);
}
void CubeAction::OnTriggerExit(Collider& other) {
  contact(other.gameObject(), CubeActionSource::TriggerExit);
}
void CubeAction::OnCollisionEnter(const Collision& c) {
  contact(c.gameObject(), CubeActionSource::CollisionEnter);
}
void CubeAction::OnCollisionExit(const Collision& c) {
  contact(c.gameObject(), CubeActionSource::CollisionExit);
}

// Filters by substring: the other object's name or tag must contain otherObjectName, so "Cube"
// also accepts "Cube2", and an empty otherObjectName accepts everything.
void CubeAction::contact(GameObject& other, CubeActionSource kind) {
  if (SelectedObject == CubeActionFilter::SpecifiedName &&
      other.name().find(otherObjectName) == std::string::npos)
    return;
  if (SelectedObject == CubeActionFilter::SpecifiedTag &&
      other.tag().find(otherObjectName) == std::string::npos)
    return;
  // Stored before the kind is compared, so a contact that passes the filter becomes the target
  // even when it does not start the action. During a delay, a later contact replaces it.
  Target = Handle<GameObject>(other);
  if (SelectionState == kind) ProcessAction();
}

void CubeAction::ProcessAction() {
  if (DelayInAction == 0) {
    perform();
    return;
  }
  // The action is dropped here, not run early.
  if (!gameObject().activeInHierarchy()) return; // a switched-off object's wait would end at once
  // The component may be destroyed during the wait; the handle then gives null and nothing runs.
  const Handle<CubeAction> self(this);
  StartCoroutine(GameUtility::waitThenCallback(DelayInAction, [self] {
    if (CubeAction* a = self.get()) a->perform();
  }));
}

void CubeAction::perform() {
  switch (SelectionActionType) {
  case CubeActionMode::GameEvents: runTask(); break;
  case CubeActionMode::KestrelEvents:
    // The calls run in list order. A lost target or an unknown operation is logged, and the rest
    // still run.
    for (const KestrelCall& call : KestrelAction) {
      Component* target = call.target.get();
      if (!target) {
        Log::Warning(Str("CubeAction on ", name(), ": a configured call's target is gone"));
        continue;
      }
      if (!target->CallOp(call.op, OpArg{call.text, call.number}))
        Log::Warning(Str("CubeAction on ", name(), ": ", target->typeName(), " has no operation ", call.op));
    }
    break;
  }
}

// Looks the target up on each run, so a tag or name search sees the objects present at that
// moment, after any delay.
bool CubeAction::findTarget() {
  switch (findMethod) {
  case CubeActionTarget::thisObject: Target = Handle<GameObject>(gameObject()); break;
  case CubeActionTarget::byTag: Target = Handle<GameObject>(Runtime::Current().FindWithTag(value)); break;
  case CubeActionTarget::byName: Target = Handle<GameObject>(Runtime::Current().Find(value)); break;
  case CubeActionTarget::byCollision:
  case CubeActionTarget::byTriggered: break; // the last passing contact's object
  }
  // Also catches a remembered contact object that has since been destroyed.
  if (Target) return true;
  Log::Warning(Str("CubeAction on ", name(), ": no target object found; task skipped"));
  return false;
}

void CubeAction::runTask() {
  switch (selectedTask) {
  case CubeActionTask::Activate:
    if (findTarget()) Target->SetActive(true);
    break;
  case CubeActionTask::Deactivate:
    if (findTarget()) Target->SetActive(false);
    break;
  case CubeActionTask::SendMessage:
    if (findTarget()) Target->SendMessage(functionName, false);
    break;
  case CubeActionTask::BroadCastMessage:
    if (findTarget()) Target->BroadcastMessage(functionName, false);
    break;
  case CubeActionTask::CubeActionScriptCall:
    // Other CubeActions listen to this hub too, so one action can start another through its text.
    if (GameEventHub::CubeActionCall.subscriberCount() > 0) GameEventHub::CubeActionCall.Raise(ScriptName);
    break;
  case CubeActionTask::DestroyThisObject: Destroy(gameObject()); break;
  case CubeActionTask::DestroyTarget:
    if (findTarget()) Destroy(*Target);
    break;
  case CubeActionTask::PlaySingleShotSound:
  case CubeActionTask::PlayLoopSound:
  case CubeActionTask::StopLoopSound:
  case CubeActionTask::AddCoins:
  case CubeActionTask::AddScore: break;
  case CubeActionTask::SetPosition:
    if (!findTarget()) break;
    if (isLocal)
      Target->transform().setPosition(position);
    else
      Target->transform().setLocalPosition(position);
    break;
  case CubeActionTask::SetRotation:
    if (!findTarget()) break;
    if (isLocal)
      Target->transform().setEulerAngles(rotation);
    else
      Target->transform().setLocalEulerAngles(rotation);
    break;
  case CubeActionTask::SetScale:
    if (findTarget()) Target->transform().setLocalScale(Scale);
    break;
  case CubeActionTask::SetTransfrom:
    if (!findTarget()) break;
    if (isLocal) {
      Target->transform().setPosition(position);
      Target->transform().setEulerAngles(rotation);
    } else {
      Target->transform().setLocalPosition(position);
      Target->transform().setLocalEulerAngles(rotation);
    }
    // Scale is set relative to the parent in both cases; isLocal affects only position and
    // rotation.
    Target->transform().setLocalScale(Scale);
    break;
  case CubeActionTask::Translate:
    if (!findTarget()) break;
    // When isLocal is unset, the offset is first turned by the target's rotation, so it follows
    // the target's own axes.
    if (isLocal)
      Target->transform().Translate(position);
    else
      Target->transform().Translate(Target->transform().rotation() * position);
    break;
  case CubeActionTask::Rotate:
    if (!findTarget()) break;
    // Multiplying on the left turns the target about the world axes, on top of the rotation it
    // already has.
    if (isLocal)
      Target->transform().setRotation(Euler(rotation) * Target->transform().rotation());
    else
      Target->transform().Rotate(rotation);
    break;
  }
}
