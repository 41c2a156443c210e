#pragma once
// The 2D overlay: textured and coloured quads in window pixels (origin top left, y down),
// drawn after the 3D scene and bloom, in the order they were submitted. The UI draws
// through this; the renderer hands it to every OverlayDrawer once per frame.
//
// Textures are RGBA8 with bytes in R, G, B, A order (SDL_PIXELFORMAT_RGBA32). Uploads
// take a row length in pixels, so a surface whose pitch is wider than width × 4 (SDL_ttf
// does that) uploads without a copy: rowLength = pitch / 4.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace tl {

// 0 is "no texture": the quad is plain colour.
using OverlayTexture = std::uint32_t;

struct OverlayQuad {
  // Corners in window pixels: top left, top right, bottom right, bottom left.
  Vec2 corner[4] = {Vec2(0.0f), Vec2(0.0f), Vec2(0.0f), Vec2(0.0f)};
  // Texture coordinates of the same corners, (0, 0) = the texture's first pixel.
  Vec2 uv[4] = {Vec2(0.0f, 0.0f), Vec2(1.0f, 0.0f), Vec2(1.0f, 1.0f), Vec2(0.0f, 1.0f)};
  Color color;
  OverlayTexture texture = 0;
};

class Render2D {
public:
  virtual ~Render2D() = default;

  // A texture of that size, cleared to transparent. 0 when it cannot be made.
  virtual OverlayTexture CreateTexture(int width, int height) = 0;
  // Replaces a rectangle of a texture. rowLength is the source's pixels per row (0: w).
  // Rectangles outside the texture are clipped; a bad texture does nothing.
  virtual void UpdateTexture(OverlayTexture texture, int x, int y, int w, int h, const void* rgba,
                             int rowLength = 0) = 0;
  virtual void DestroyTexture(OverlayTexture texture) = 0;
  virtual void DrawQuad(const OverlayQuad& quad) = 0;
  // Limits the following quads to a window-pixel rectangle; w or h below 0 lifts it.
  virtual void SetClip(float x, float y, float w, float h) = 0;

  // An axis-aligned rectangle with its top left corner at (x, y); uv0 and uv1 are the
  // texture coordinates of the top left and bottom right corners.
  void DrawRect(float x, float y, float w, float h, Color color, OverlayTexture texture = 0,
                Vec2 uv0 = Vec2(0.0f, 0.0f), Vec2 uv1 = Vec2(1.0f, 1.0f));

  // The window in pixels this frame.
  int width() const { return width_; }
  int height() const { return height_; }
  void setSize(int w, int h) {
    width_ = w;
    height_ = h;
  }

private:
  int width_ = 0, height_ = 0;
};

// Whoever draws into the overlay (the UI): called once per frame after the 3D scene.
class OverlayDrawer {
public:
  virtual ~OverlayDrawer() = default;
  virtual void DrawOverlay(Render2D& overlay) = 0;
};

// Headless overlay: keeps texture sizes and what was submitted this frame, draws nothing.
class NullRender2D final : public Render2D {
public:
  NullRender2D() {
    quads_.reserve(1024);
    textures_.reserve(64);
  }
  OverlayTexture CreateTexture(int width, int height) override;
  void UpdateTexture(OverlayTexture texture, int x, int y, int w, int h, const void* rgba,
                     int rowLength = 0) override;
  void DestroyTexture(OverlayTexture texture) override;
  void DrawQuad(const OverlayQuad& quad) override { quads_.push_back(quad); }
  void SetClip(float, float, float, float) override {}

  void beginFrame() { quads_.clear(); }
  const std::vector<OverlayQuad>& quads() const { return quads_; }
  // Width and height of a live texture; (0, 0) for none.
  Vec2 textureSize(OverlayTexture texture) const;
  int liveTextures() const;
  long long uploads() const { return uploads_; }

private:
  struct Slot {
    int w = 0, h = 0;
    bool live = false;
  };
  std::vector<OverlayQuad> quads_;
  std::vector<Slot> textures_; // index = id - 1
  long long uploads_ = 0;
};

} // namespace tl
