/*
 * Saves the field of view at Start, widens it before culling and puts the saved value back before
 * drawing.
 */
#include "play/CameraCullingFix.h"

#include "platform/render/Render.h"

using namespace tl;

void CameraCullingFix::Start() {
  if (auto* cam = GetComponent<Camera>()) originalValue = cam->fieldOfView();
}

void CameraCullingFix::OnPreCull() {
  if (auto* cam = GetComponent<Camera>()) cam->fieldOfView(179.0f);
}

void CameraCullingFix::OnPreRender() {
  if (auto* cam = GetComponent<Camera>()) cam->fieldOfView(originalValue);
}
