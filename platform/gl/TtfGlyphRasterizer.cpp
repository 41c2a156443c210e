/*
 * Turns code points into trimmed 8-bit coverage images and measures text, using SDL_ttf faces
 * opened on first use. The constructor finds the font files and starts SDL_ttf; an empty regular
 * path afterwards means there is no usable font, and ok() reports just that. Drawing and line
 * height share one cache of open faces, while text width goes through a second cache of advances
 * that falls back on the first. Without a font, drawing fails and measuring uses the base class's
 * estimates.
 */
#include "platform/gl/TtfGlyphRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "platform/core/Log.h"

namespace tl {

struct TtfGlyphRasterizer::Impl {
  std::string regular, bold;
  bool ttfUp = false;
  // One open face per (pixel size, bold): SDL_ttf drops its glyph cache on every size
  // change, and a screen uses only a handful of sizes.
  std::map<std::pair<int, bool>, TTF_Font*> fonts;
  // Advances per (code point, size, bold), so measuring a label costs no rasterizing.
  mutable std::unordered_map<std::uint64_t, float> advances;

  TTF_Font* font(int px, bool wantBold) {
    // Clamped before the key is built, so sizes 0 and 1 share one face.
    px = std::clamp(px, 1, 1000);
    const auto key = std::make_pair(px, wantBold);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    const std::string& path = wantBold && !bold.empty() ? bold : regular;
    TTF_Font* f = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), px);
    if (!f) {
      Log::Warning(Str("Cannot open the font ", path, " at ", px, " px: ", TTF_GetError()));
    } else {
      if (wantBold && bold.empty()) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
      TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    }
    // A failed open is stored as null too, so the warning appears once per size and weight rather
    // than on each glyph.
    fonts[key] = f;
    return f;
  }

  float advance(char32_t cp, int px, bool wantBold) {
    // Size and weight fill the low 24 bits, the code point the bits above: 'A' (65) at 16 px bold
    // gives 65 * 2^24 + 32 + 1. A size must stay below 2^23 to keep clear of the code point.
    const std::uint64_t key =
        (static_cast<std::uint64_t>(cp) << 24) | (static_cast<std::uint64_t>(px) << 1) | (wantBold ? 1u : 0u);
    if (auto it = advances.find(key); it != advances.end()) return it->second;
    float a = 0;
    if (TTF_Font* f = font(px, wantBold)) {
      int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
      if (TTF_GlyphMetrics32(f, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &adv) == 0)
        a = static_cast<float>(adv);
    }
    // A failed lookup is kept as well, as width 0.
    advances.emplace(key, a);
    return a;
  }
};

TtfGlyphRasterizer::TtfGlyphRasterizer(const std::string& fontDir) : impl_(std::make_unique<Impl>()) {
  impl_->regular = FindFontFile("DejaVuSans.ttf", fontDir);
  impl_->bold = FindFontFile("DejaVuSans-Bold.ttf", fontDir);
  if (impl_->regular.empty()) {
    Log::Warning(fontDir.empty()
                     ? std::string("DejaVuSans.ttf not found: UI text will not be drawn")
                     : Str("DejaVuSans.ttf not found in ", fontDir, ": UI text will not be drawn"));
    return;
  }
  if (TTF_Init() != 0) {
    Log::Warning(Str("SDL_ttf does not start: ", TTF_GetError()));
    // Clearing the path makes ok() false, so later calls do not use a library that failed to
    // start.
    impl_->regular.clear();
    return;
  }
  impl_->ttfUp = true;
}

TtfGlyphRasterizer::~TtfGlyphRasterizer() {
  // Faces must be closed before TTF_Quit, which shuts down the library they belong to.
  for (auto& [key, f] : impl_->fonts)
    if (f) TTF_CloseFont(f);
  if (impl_->ttfUp) TTF_Quit();
}

bool TtfGlyphRasterizer::ok() const { return !impl_->regular.empty(); }
const std::string& TtfGlyphRasterizer::regularPath() const { return impl_->regular; }

bool TtfGlyphRasterizer::Rasterize(char32_t codePoint, int pixelSize, bool bold, UiGlyphImage& out) {
  out.width = out.height = out.left = out.top = 0;
  out.alpha.clear();
  TTF_Font* f = ok() ? impl_->font(pixelSize, bold) : nullptr;
  if (!f) return false;
  // From here on the metrics, the advance and the picture are all those of the question mark.
  if (!TTF_GlyphIsProvided32(f, static_cast<Uint32>(codePoint))) codePoint = U'?';
  int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
  if (TTF_GlyphMetrics32(f, static_cast<Uint32>(codePoint), &minx, &maxx, &miny, &maxy, &adv) != 0)
    return false;
  out.advance = static_cast<float>(adv);
  if (maxx <= minx || maxy <= miny) return true; // blank, like a space

  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* raw = TTF_RenderGlyph32_Blended(f, static_cast<Uint32>(codePoint), white);
  // From here a failure still returns true: the image stays empty, but the advance is set and the
  // text keeps its spacing.
  if (!raw) return true;
  // Read coverage from a known layout whatever the surface came as; its pitch may be
  // wider than width * 4.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s) return true;
  SDL_LockSurface(s);
  const auto* bytes = static_cast<const std::uint8_t*>(s->pixels);
  auto alphaAt = [&](int x, int y) {
    // RGBA32 means bytes in the order R, G, B, A on any machine, so alpha is the fourth.
    return bytes[static_cast<std::size_t>(y) * static_cast<std::size_t>(s->pitch) +
                 static_cast<std::size_t>(x) * 4 + 3];
  };
  // Trim to the covered pixels; the surface spans the whole line height.
  int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (alphaAt(x, y)) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  // With no covered pixel x1 and y1 stay at -1, and the image is left empty.
  if (x1 >= x0 && y1 >= y0) {
    // Both edges are inclusive: columns 3 to 7 make a width of 5.
    out.width = x1 - x0 + 1;
    out.height = y1 - y0 + 1;
    // The surface's left edge is the pen, moved left by a negative bearing.
    out.left = x0 + std::min(0, minx);
    // Counted down from the top of the rendered surface, not from the baseline.
    out.top = y0;
    out.alpha.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x)
        out.alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) +
                  static_cast<std::size_t>(x)] = alphaAt(x0 + x, y0 + y);
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return true;
}

float TtfGlyphRasterizer::TextWidth(std::string_view utf8, float pixelSize, bool bold) const {
  if (!ok()) return UiTextMetrics::TextWidth(utf8, pixelSize, bold);
  // Faces exist only at whole pixel sizes, so 13.5 is measured as 14.
  const int px = static_cast<int>(std::lround(pixelSize));
  float w = 0;
  // DecodeUtf8 moves i forward itself. The width is a plain sum of advances, without kerning.
  for (std::size_t i = 0; i < utf8.size();)
    w += impl_->advance(DecodeUtf8(utf8, i), px, bold);
  return w;
}

float TtfGlyphRasterizer::LineHeight(float pixelSize, bool bold) const {
  TTF_Font* f = ok() ? impl_->font(static_cast<int>(std::lround(pixelSize)), bold) : nullptr;
  // Also falls back to the base estimate when the face cannot be opened at this size.
  return f ? static_cast<float>(TTF_FontHeight(f)) : UiTextMetrics::LineHeight(pixelSize, bold);
}

} // namespace tl
