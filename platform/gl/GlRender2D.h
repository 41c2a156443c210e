#pragma once
// The overlay in GL: quads gather through the frame and are drawn in submission order at
// its end, one call per run of quads that share a texture and a clip.
#include <cstdint>
#include <vector>

#include "platform/render/Render2D.h"

namespace tl {

class GlRender2D final : public Render2D {
public:
  // With the context current; program is the overlay shader.
  explicit GlRender2D(unsigned program);
  ~GlRender2D() override;

  OverlayTexture CreateTexture(int width, int height) override;
  void UpdateTexture(OverlayTexture texture, int x, int y, int w, int h, const void* rgba,
                     int rowLength = 0) override;
  void DestroyTexture(OverlayTexture texture) override;
  void DrawQuad(const OverlayQuad& quad) override;
  void SetClip(float x, float y, float w, float h) override;

  void begin();
  // Draws what was gathered into the bound framebuffer (window pixels), then forgets it.
  void flush(unsigned whiteTexture);
  int drawCalls() const { return lastDrawCalls_; }

private:
  struct Slot {
    unsigned id = 0;
    int w = 0, h = 0;
  };
  struct Run {
    int first, count;
    unsigned texture;
    bool clip;
    int cx, cy, cw, ch;
  };
  unsigned program_;
  int screenLoc_, textureLoc_;
  unsigned vao_ = 0, vbo_ = 0;
  std::vector<float> vertices_;
  std::vector<Run> runs_;
  std::vector<Slot> textures_; // index = id - 1
  std::vector<std::uint8_t> zeros_;
  bool clip_ = false;
  int clipRect_[4] = {0, 0, 0, 0};
  int lastDrawCalls_ = 0;
};

} // namespace tl
