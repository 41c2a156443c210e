/*
 * Turns the UI's draw list into quads on the 2D overlay, in list order, so later items cover
 * earlier ones. Each frame first ties the textures to the overlay it is given, then lays the
 * labels out once without drawing, which packs their glyphs, uploads the atlas, and lays them out
 * again to draw. Labels share the atlas texture, while a sprite has its own, found by id and
 * stamped with the frame that last drew it so that idle ones can be freed.
 */
#include "platform/ui/UiOverlayPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Renderer.h"

namespace tl {

UiOverlayPainter::UiOverlayPainter(Runtime& runtime) : runtime_(runtime) {
  sprites_.reserve(64);
  runtime_.Module<Renderer>().AddOverlayDrawer(*this);
}

// Only the runtime ends the painter, after the renderer's last frame; the textures belong
// to the overlay, which frees them with its backend.
UiOverlayPainter::~UiOverlayPainter() = default;

// The UI holds a bare pointer to the old rasterizer and the old atlas a reference to it, so both
// let go before it is destroyed. Passing null leaves the UI on its fallback metrics.
void UiOverlayPainter::setRasterizer(std::unique_ptr<UiGlyphRasterizer> rasterizer) {
  UiSystem& ui = UiSystem::Get();
  ui.setMetrics(nullptr);
  atlas_.reset();
  rasterizer_ = std::move(rasterizer);
  if (rasterizer_) {
    atlas_ = std::make_unique<UiGlyphAtlas>(*rasterizer_);
    ui.setMetrics(rasterizer_.get());
  }
  // The texture is kept from the old atlas. A new atlas starts at generation 0, so -1 makes the
  // next upload send the whole image.
  atlasGeneration_ = -1;
}

void UiOverlayPainter::bind(Render2D& overlay) {
  if (overlay_ == &overlay) return;
  // A new backend: what was uploaded lives in the old one.
  overlay_ = &overlay;
  atlasTexture_ = 0;
  atlasGeneration_ = -1;
  sprites_.clear();
}

void UiOverlayPainter::uploadAtlas() {
  if (!atlas_) return;
  const int size = atlas_->size();
  if (!atlasTexture_) atlasTexture_ = overlay_->CreateTexture(size, size);
  // Leaving before the dirty rows are taken keeps them marked, so a later call can try again.
  if (!atlasTexture_) return;
  int first = 0, last = 0;
  // Taken even when the whole image goes up below, or the next call would send these rows a second
  // time.
  const bool dirty = atlas_->TakeDirtyRows(first, last);
  if (atlasGeneration_ != atlas_->generation()) {
    atlasGeneration_ = atlas_->generation();
    first = 0;
    last = size;
  } else if (!dirty) {
    return;
  }
  const std::uint8_t* rows =
      atlas_->pixels().data() + static_cast<std::size_t>(first) * static_cast<std::size_t>(size) * 4;
  overlay_->UpdateTexture(atlasTexture_, 0, first, size, last - first, rows, size);
}

// A failed creation is remembered as texture 0 too, so it is not tried again each frame, just
// after the entry has been dropped.
OverlayTexture UiOverlayPainter::spriteTexture(const UiSprite& sprite) {
  if (auto it = sprites_.find(sprite.id); it != sprites_.end()) {
    it->second.drawn = frame_;
    return it->second.texture;
  }
  OverlayTexture t = overlay_->CreateTexture(sprite.width, sprite.height);
  if (t) overlay_->UpdateTexture(t, 0, 0, sprite.width, sprite.height, sprite.rgba.data(), sprite.width);
  sprites_.emplace(sprite.id, SpriteTexture{t, frame_});
  return t;
}

// Runs once every 600 frames, so an unused texture lives 600 to 1199 frames: one last drawn in
// frame 601 is kept at 1200 (599 frames) and freed at 1800.
void UiOverlayPainter::freeUnusedSprites() {
  for (auto it = sprites_.begin(); it != sprites_.end();) {
    if (frame_ - it->second.drawn < kSpriteKeepFrames) {
      ++it;
      continue;
    }
    if (it->second.texture) overlay_->DestroyTexture(it->second.texture);
    it = sprites_.erase(it);
  }
}

void UiOverlayPainter::drawImage(const UiDrawItem& item) {
  const UiSprite* sprite = item.sprite;
  const OverlayTexture t = sprite ? spriteTexture(*sprite) : 0;
  const UiRect& r = item.rect;
  if (!sprite || sprite->border <= 0 || sprite->width <= 0 || sprite->height <= 0) {
    overlay_->DrawRect(r.x, r.y, r.w, r.h, item.color, t);
    return;
  }
  const auto b = static_cast<float>(sprite->border);
  const auto tw = static_cast<float>(sprite->width), th = static_cast<float>(sprite->height);
  // Nine slices: corners keep their size while edges and middle stretch. A border of 8 at scale 2
  // gives 16 pixel corners, so a 100 pixel width is cut at 16 and 84. At 20 pixels wide the
  // corners shrink to 10 each and the empty middle column is skipped.
  const float cx = std::min(b * item.unitScale.x, r.w * 0.5f);
  const float cy = std::min(b * item.unitScale.y, r.h * 0.5f);
  const float xs[4] = {r.x, r.x + cx, r.x + r.w - cx, r.x + r.w};
  const float ys[4] = {r.y, r.y + cy, r.y + r.h - cy, r.y + r.h};
  const float us[4] = {0.0f, b / tw, (tw - b) / tw, 1.0f};
  const float vs[4] = {0.0f, b / th, (th - b) / th, 1.0f};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      const float w = xs[i + 1] - xs[i], h = ys[j + 1] - ys[j];
      if (w > 0 && h > 0)
        overlay_->DrawRect(xs[i], ys[j], w, h, item.color, t, {us[i], vs[j]}, {us[i + 1], vs[j + 1]});
    }
}

void UiOverlayPainter::layoutText(const UiDrawItem& item, bool draw) {
  const UiGlyphRasterizer& m = *rasterizer_;
  const int px = std::max(1, static_cast<int>(std::lround(item.pixelSize)));
  const float size = static_cast<float>(px);
  const float lineHeight = m.LineHeight(size, item.bold);
  const float step = lineHeight * item.lineSpacing;
  const float wrapWidth = item.wrap ? item.rect.w : 0.0f;

  int lines = 0;
  ForEachTextLine(item.text, wrapWidth, size, item.bold, m, [&](std::string_view) { ++lines; });
  // The last line adds its height without spacing: three lines of height 20 at spacing 1.5 make 20
  // + 2 * 30 = 80.
  const float blockHeight = lineHeight + static_cast<float>(std::max(lines - 1, 0)) * step;
  const int a = static_cast<int>(item.alignment);
  // The anchors are numbered row by row, so 5 gives column 2 and row 1, right and middle.
  const int column = a % 3, row = a / 3; // left/centre/right, upper/middle/lower
  float top = item.rect.y;
  if (row == 1)
    top += (item.rect.h - blockHeight) * 0.5f;
  else if (row == 2)
    top += item.rect.h - blockHeight;

  const float atlasSize = atlas_ ? static_cast<float>(atlas_->size()) : 1.0f;
  int index = 0;
  ForEachTextLine(item.text, wrapWidth, size, item.bold, m, [&](std::string_view line) {
    const float y = std::round(top + static_cast<float>(index++) * step);
    // Drops a whole line that would stick out below; the half pixel absorbs the rounding of y.
    if (item.clipVertical && y + lineHeight > item.rect.y + item.rect.h + 0.5f) return;
    float x = item.rect.x;
    if (column > 0) {
      const float slack = item.rect.w - m.TextWidth(line, size, item.bold);
      x += column == 1 ? slack * 0.5f : slack;
    }
    float pen = std::round(x);
    for (std::size_t i = 0; i < line.size();) {
      // DecodeUtf8 moves i on, so a character without a glyph is skipped and takes no width.
      const UiGlyphAtlas::Glyph* g = atlas_->Find(DecodeUtf8(line, i), px, item.bold);
      if (!g) continue;
      if (draw && g->width > 0) {
        const Vec2 uv0{static_cast<float>(g->x) / atlasSize, static_cast<float>(g->y) / atlasSize};
        const Vec2 uv1{static_cast<float>(g->x + g->width) / atlasSize,
                       static_cast<float>(g->y + g->height) / atlasSize};
        overlay_->DrawRect(pen + static_cast<float>(g->left), y + static_cast<float>(g->top),
                           static_cast<float>(g->width), static_cast<float>(g->height), item.color,
                           atlasTexture_, uv0, uv1);
      }
      pen += g->advance;
    }
  });
}

void UiOverlayPainter::DrawOverlay(Render2D& overlay) {
  bind(overlay);
  // Must follow bind(), since textures are destroyed through the bound overlay.
  if (++frame_ % kSpriteKeepFrames == 0) freeUnusedSprites();
  UiSystem* ui = runtime_.FindModule<UiSystem>();
  if (!ui) return;
  const UiDrawList& list = ui->CurrentDrawList();
  const bool text = rasterizer_ && atlas_;
  // Pack every glyph first, so the atlas is uploaded once before any quad uses it.
  if (text) {
    for (const UiDrawItem& item : list.items)
      if (item.kind == UiDrawItem::Kind::Text) layoutText(item, false);
    uploadAtlas();
  }
  for (const UiDrawItem& item : list.items) {
    if (item.kind == UiDrawItem::Kind::Rect) {
      drawImage(item);
    } else if (text) {
      layoutText(item, true);
    }
  }
  // Starting the atlas over in the second pass would leave stale rows for next frame.
  if (text) uploadAtlas();
}

} // namespace tl
