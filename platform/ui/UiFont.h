#pragma once
// Text for the UI painter: a rasterizer turns one character at one pixel size into an
// alpha bitmap (the window backend does it with SDL2_ttf), and the glyph atlas keeps
// every glyph drawn so far in one RGBA texture image, white with the coverage in alpha,
// so a label is one textured quad per character tinted by its colour.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ui/Ui.h"

namespace tl {

struct UiGlyphImage {
  int width = 0, height = 0;       // 0 x 0 for blank characters (a space)
  int left = 0, top = 0;           // where the bitmap's top left lies from the pen at the line's top
  float advance = 0;               // pen step in pixels
  std::vector<std::uint8_t> alpha; // width * height coverage values, rows top to bottom
};

class UiGlyphRasterizer : public UiTextMetrics {
public:
  // False when the character cannot be drawn at all (the atlas then draws nothing).
  virtual bool Rasterize(char32_t codePoint, int pixelSize, bool bold, UiGlyphImage& out) = 0;
};

class UiGlyphAtlas {
public:
  struct Glyph {
    int x = 0, y = 0, width = 0, height = 0; // in the atlas image
    int left = 0, top = 0;
    float advance = 0;
  };

  explicit UiGlyphAtlas(UiGlyphRasterizer& rasterizer, int size = 1024);

  // The glyph, rasterized and packed on first use; null when it cannot be drawn. When
  // the image is full it starts over (every glyph is packed again as it is asked for).
  const Glyph* Find(char32_t codePoint, int pixelSize, bool bold);

  int size() const { return size_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; } // RGBA, size x size
  // Rows changed since the last TakeDirtyRows(), as [first, last); empty when none.
  bool TakeDirtyRows(int& first, int& last);
  // Bumped whenever the atlas starts over, so users re-upload all of it.
  int generation() const { return generation_; }

private:
  bool pack(int w, int h, int& x, int& y);
  void clear();

  UiGlyphRasterizer& rasterizer_;
  int size_;
  std::vector<std::uint8_t> pixels_;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  std::unordered_map<std::uint64_t, bool> missing_;
  UiGlyphImage scratch_;
  int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
  int dirtyFirst_ = -1, dirtyLast_ = -1;
  int generation_ = 0;
};

// The path of a font file: in configuredDir when given (and nowhere else, so a wrong
// setting shows), else in $TRILANE_FONT_DIR, else in the usual system font folders.
// Empty when it is not found.
std::string FindFontFile(std::string_view fileName, const std::string& configuredDir = {});

} // namespace tl
