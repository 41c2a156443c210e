/*
 * Each call of tweenPunch shows image i and moves i on; the fifth call hides the renderer and
 * schedules the object's removal. The run is started from OnDisable, so it begins as the countdown
 * goes away.
 */
#include "screens/StartCountdown.h"

#include "platform/core/Runtime.h"
#include "platform/render/Render.h"
#include "play/GameController.h"

using namespace tl;

TL_OPS_BEGIN(StartCountdown, Component)
TL_OP(tweenPunch)
TL_OP(RemoveCountdown)
TL_OPS_END()

void StartCountdown::Start() {
  if (GameObject* run = FindWithTag("GameController"))
    gameControllerScript = run->GetComponent<GameController>();
  tweenPunch();
}

void StartCountdown::tweenPunch() {
  // The last image ("GO") is wider than the digits, so it punches at half the size.
  const float size = i == 3 ? 3.0f : 6.0f;
  transform().setLocalScale(Vec3(size, size, size));
  auto* look = gameObject().GetComponent<MeshRenderer>();
  // Images exist for i from 0 to 3 only; the fifth call comes with i at 4 and must not index the
  // array.
  if (i < 4) {
    if (look) look->material().mainTexture = CountDownTextures[static_cast<std::size_t>(i)];
  } else {
    if (look) look->setEnabled(false);
    Invoke("RemoveCountdown", 0.1f);
  }
  ++i;
}

void StartCountdown::OnDisable() {
  if (hudParent) hudParent->SetActive(true);
  if (gameControllerScript) gameControllerScript->ON_GAME_Start();
}

void StartCountdown::RemoveCountdown() { Destroy(gameObject()); }
