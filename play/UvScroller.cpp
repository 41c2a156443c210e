#include "play/UvScroller.h"

#include "platform/core/Time.h"
#include "platform/render/Render.h"

void UvScroller::LateUpdate() {
  uvOffset += uvAnimationRate * tl::Time::deltaTime();
  auto* r = GetComponent<tl::MeshRenderer>();
  if (!r || !r->enabled()) return; // the offset keeps growing while the renderer is off
  if (tl::Material* m = r->materialAt(materialIndex)) m->SetTextureOffset(textureName, uvOffset);
}
