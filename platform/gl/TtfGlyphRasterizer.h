#pragma once
// UI text from DejaVu Sans (regular and bold) through SDL2_ttf. Needs no window: it only
// rasterizes into memory, the painter uploads the atlas.
#include <memory>
#include <string>

#include "platform/ui/UiFont.h"

namespace tl {

class TtfGlyphRasterizer final : public UiGlyphRasterizer {
public:
  // Looks for DejaVuSans.ttf and DejaVuSans-Bold.ttf (FindFontFile; fontDir is the
  // setting). Without the regular face ok() is false and it draws nothing; without the
  // bold one, bold text is emboldened from the regular face.
  explicit TtfGlyphRasterizer(const std::string& fontDir = {});
  ~TtfGlyphRasterizer() override;
  TtfGlyphRasterizer(const TtfGlyphRasterizer&) = delete;
  TtfGlyphRasterizer& operator=(const TtfGlyphRasterizer&) = delete;

  bool ok() const;
  const std::string& regularPath() const;

  bool Rasterize(char32_t codePoint, int pixelSize, bool bold, UiGlyphImage& out) override;
  float TextWidth(std::string_view utf8, float pixelSize, bool bold) const override;
  float LineHeight(float pixelSize, bool bold) const override;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

} // namespace tl
