/*
 * Keeps glyph bitmaps in one square RGBA texture, filled on demand, and finds font files on disk.
 * A lookup goes from the glyph table to the rasterizer, then to the shelf packer, and copies the
 * coverage into the texture. When the texture is full it is wiped and started over, which raises
 * the generation number, so positions taken earlier hold only while that number stays the same.
 */
#include "platform/ui/UiFont.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace tl {
namespace {
// Bit 0 is bold, bits 1 to 23 the size, and the code point starts at bit 24. The clamp keeps the
// size out of the code point's bits: 'A' (65) at 48 px bold gives 65 << 24 plus 97.
std::uint64_t Key(char32_t cp, int px, bool bold) {
  return (static_cast<std::uint64_t>(cp) << 24) |
         (static_cast<std::uint64_t>(std::clamp(px, 0, 0x7FFFFF)) << 1) | (bold ? 1u : 0u);
}
} // namespace

UiGlyphAtlas::UiGlyphAtlas(UiGlyphRasterizer& rasterizer, int size)
    : rasterizer_(rasterizer), size_(std::max(size, 64)),
      pixels_(static_cast<std::size_t>(size_) * static_cast<std::size_t>(size_) * 4, 0) {
  glyphs_.reserve(512);
  clear();
}

void UiGlyphAtlas::clear() {
  std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});
  // White everywhere, so the colour comes from the quad and only alpha differs.
  for (std::size_t i = 0; i < pixels_.size(); i += 4)
    pixels_[i] = pixels_[i + 1] = pixels_[i + 2] = 255;
  // missing_ is left alone, so glyphs that failed before are not tried again after a wipe.
  glyphs_.clear();
  shelfX_ = shelfY_ = 1;
  shelfHeight_ = 0;
  dirtyFirst_ = 0;
  dirtyLast_ = size_;
  ++generation_;
}

bool UiGlyphAtlas::pack(int w, int h, int& x, int& y) {
  // Shelves: left to right, a new shelf below when a row is full; a pixel of gap each
  // side keeps linear filtering from bleeding neighbours in.
  if (w + 2 > size_ || h + 2 > size_) return false;
  // In a 64 pixel atlas, glyphs 30 wide and 10 high land at x 1 and 32; a third would need 63 +
  // 31, so it opens a shelf at y 12.
  if (shelfX_ + w + 1 > size_) {
    shelfX_ = 1;
    shelfY_ += shelfHeight_ + 1;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h + 1 > size_) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + 1;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

const UiGlyphAtlas::Glyph* UiGlyphAtlas::Find(char32_t codePoint, int pixelSize, bool bold) {
  const std::uint64_t key = Key(codePoint, pixelSize, bold);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
  if (missing_.count(key)) return nullptr;
  if (!rasterizer_.Rasterize(codePoint, pixelSize, bold, scratch_)) {
    missing_.emplace(key, true);
    return nullptr;
  }
  Glyph g;
  g.width = scratch_.width;
  g.height = scratch_.height;
  g.left = scratch_.left;
  g.top = scratch_.top;
  g.advance = scratch_.advance;
  // A glyph without pixels takes no room but is still stored, so its advance is found next time.
  if (g.width > 0 && g.height > 0) {
    if (!pack(g.width, g.height, g.x, g.y)) {
      clear();
      if (!pack(g.width, g.height, g.x, g.y)) {
        missing_.emplace(key, true); // larger than the whole atlas
        return nullptr;
      }
    }
    for (int row = 0; row < g.height; ++row) {
      std::uint8_t* dst = &pixels_[(static_cast<std::size_t>(g.y + row) * static_cast<std::size_t>(size_) +
                                    static_cast<std::size_t>(g.x)) *
                                   4];
      const std::uint8_t* src =
          &scratch_.alpha[static_cast<std::size_t>(row) * static_cast<std::size_t>(g.width)];
      for (int col = 0; col < g.width; ++col)
        dst[col * 4 + 3] = src[col];
    }
    dirtyFirst_ = dirtyFirst_ < 0 ? g.y : std::min(dirtyFirst_, g.y);
    dirtyLast_ = std::max(dirtyLast_, g.y + g.height);
  }
  return &glyphs_.emplace(key, g).first->second;
}

// Hands over the changed rows as first up to, not including, last, and forgets them; false means
// nothing to upload.
bool UiGlyphAtlas::TakeDirtyRows(int& first, int& last) {
  if (dirtyFirst_ < 0) return false;
  first = dirtyFirst_;
  last = std::min(dirtyLast_, size_);
  dirtyFirst_ = dirtyLast_ = -1;
  return first < last;
}

std::string FindFontFile(std::string_view fileName, const std::string& configuredDir) {
  namespace fs = std::filesystem;
  auto in = [&](const fs::path& dir) -> std::string {
    std::error_code ec;
    const fs::path p = dir / fileName;
    return fs::is_regular_file(p, ec) ? p.string() : std::string();
  };
  // A configured directory is final: without the file there, the result is empty and no other
  // place is searched.
  if (!configuredDir.empty()) return in(configuredDir);
  if (const char* env = std::getenv("TRILANE_FONT_DIR"); env && *env) {
    if (auto p = in(env); !p.empty()) return p;
  }
  std::vector<fs::path> dirs = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                                "/usr/share/fonts/TTF", "/usr/share/fonts/truetype",
                                "/usr/local/share/fonts"};
  if (const char* home = std::getenv("HOME"); home && *home)
    dirs.push_back(fs::path(home) / ".local/share/fonts");
  for (const auto& d : dirs)
    if (auto p = in(d); !p.empty()) return p;
  return {};
}

} // namespace tl
