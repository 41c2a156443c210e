/*
 * Turns rectangles into quads for whichever overlay is in use, and keeps the headless overlay's
 * table of textures. An id is its slot's index plus one, leaving 0 for no texture. Destroyed slots
 * stay in the table marked dead, so ids aren't reused and a stale one is recognised.
 */
#include "platform/render/Render2D.h"

namespace tl {

void Render2D::DrawRect(float x, float y, float w, float h, Color color, OverlayTexture texture, Vec2 uv0,
                        Vec2 uv1) {
  OverlayQuad q;
  q.corner[0] = Vec2(x, y);
  q.corner[1] = Vec2(x + w, y);
  q.corner[2] = Vec2(x + w, y + h);
  q.corner[3] = Vec2(x, y + h);
  q.uv[0] = uv0;
  // The top right corner takes u from uv1 and v from uv0.
  q.uv[1] = Vec2(uv1.x, uv0.y);
  q.uv[2] = uv1;
  q.uv[3] = Vec2(uv0.x, uv1.y);
  q.color = color;
  q.texture = texture;
  DrawQuad(q);
}

OverlayTexture NullRender2D::CreateTexture(int width, int height) {
  if (width <= 0 || height <= 0) return 0;
  textures_.push_back({width, height, true});
  // Read after the push: the first texture, at index 0, gets id 1.
  return static_cast<OverlayTexture>(textures_.size());
}

void NullRender2D::UpdateTexture(OverlayTexture texture, int, int, int, int, const void*, int) {
  if (texture == 0 || texture > textures_.size() || !textures_[texture - 1].live) return;
  // Counts calls on live textures; the rectangle isn't looked at.
  ++uploads_;
}

void NullRender2D::DestroyTexture(OverlayTexture texture) {
  if (texture == 0 || texture > textures_.size()) return;
  textures_[texture - 1].live = false;
}

Vec2 NullRender2D::textureSize(OverlayTexture texture) const {
  if (texture == 0 || texture > textures_.size() || !textures_[texture - 1].live) return Vec2(0.0f);
  const Slot& s = textures_[texture - 1];
  return Vec2(static_cast<float>(s.w), static_cast<float>(s.h));
}

int NullRender2D::liveTextures() const {
  int n = 0;
  for (const Slot& s : textures_)
    n += s.live;
  return n;
}

} // namespace tl
