#pragma once
// Draws the UI's draw list into the renderer's 2D overlay, after the 3D scene: images as
// (textured) quads, labels as one quad per character from a glyph atlas. Backend-free:
// the overlay may be the GL one or the null one; the rasterizer (SDL2_ttf in a window)
// is what makes text appear. Without a rasterizer labels are not drawn.
//
// It is a runtime module that joins the renderer's overlay drawers when it is made:
//   runtime.Module<tl::UiOverlayPainter>().setRasterizer(
//       std::make_unique<tl::TtfGlyphRasterizer>(fontDir));
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/core/Runtime.h"
#include "platform/render/Render2D.h"
#include "platform/ui/UiFont.h"
#include "platform/ui/UiSystem.h"

namespace tl {

class UiOverlayPainter final : public RuntimeModule, public OverlayDrawer {
public:
  explicit UiOverlayPainter(Runtime& runtime);
  ~UiOverlayPainter() override;
  UiOverlayPainter(const UiOverlayPainter&) = delete;
  UiOverlayPainter& operator=(const UiOverlayPainter&) = delete;

  // The font for labels; it also becomes the UI's measure of text for best fit.
  void setRasterizer(std::unique_ptr<UiGlyphRasterizer> rasterizer);
  UiGlyphRasterizer* rasterizer() const { return rasterizer_.get(); }

  void DrawOverlay(Render2D& overlay) override;

  // Frames a sprite's texture is kept without being drawn (and how often that is checked).
  static constexpr long long kSpriteKeepFrames = 600;

private:
  void bind(Render2D& overlay);
  void uploadAtlas();
  OverlayTexture spriteTexture(const UiSprite& sprite);
  void drawImage(const UiDrawItem& item);
  // Lays a label out line by line; draw false only makes sure its glyphs are packed.
  void layoutText(const UiDrawItem& item, bool draw);

  Runtime& runtime_;
  std::unique_ptr<UiGlyphRasterizer> rasterizer_;
  std::unique_ptr<UiGlyphAtlas> atlas_;
  Render2D* overlay_ = nullptr;
  OverlayTexture atlasTexture_ = 0;
  int atlasGeneration_ = -1;
  // Each sprite's texture and the last frame that drew it. Sprites of screens and scenes
  // gone for a while are freed: a long session of scene changes would otherwise keep
  // every box it ever showed.
  struct SpriteTexture {
    OverlayTexture texture = 0;
    long long drawn = 0;
  };
  std::unordered_map<std::uint64_t, SpriteTexture> sprites_;
  long long frame_ = 0;
  void freeUnusedSprites();
};

} // namespace tl
