// The painter: draw list into overlay quads, labels through the glyph atlas; and the
// SDL2_ttf rasterizer (it needs no display).
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiOverlayPainter.h"
#include "tests/platform/UiTestSupport.h"
#ifdef TRILANE_HAS_WINDOW
#include "platform/gl/TtfGlyphRasterizer.h"
#endif

namespace {
using testing_support::UiTest;

// Every character is a 10 x 20 block at the pen, advancing 12; spaces are blank.
class BlockFont final : public tl::UiGlyphRasterizer {
public:
  int rasterized = 0;
  bool Rasterize(char32_t c, int, bool, tl::UiGlyphImage& out) override {
    ++rasterized;
    out.advance = 12;
    out.left = 0;
    out.top = 0;
    out.width = c == U' ' ? 0 : 10;
    out.height = c == U' ' ? 0 : 20;
    out.alpha.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 255);
    return true;
  }
  float TextWidth(std::string_view s, float, bool) const override {
    return 12.0f * static_cast<float>(s.size());
  }
  float LineHeight(float, bool) const override { return 20; }
};

class UiPaint : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    auto f = std::make_unique<BlockFont>();
    font = f.get();
    painter = &runtime->Module<tl::UiOverlayPainter>();
    painter->setRasterizer(std::move(f));
  }
  // One frame; the renderer's null backend keeps what the painter submitted.
  void paint() {
    frames(1);
    overlay = &runtime->Module<tl::Renderer>().nullBackend()->nullOverlay();
  }
  const std::vector<tl::OverlayQuad>& quads() { return overlay->quads(); }
  tl::NullRender2D* overlay = nullptr;
  tl::UiOverlayPainter* painter = nullptr;
  BlockFont* font = nullptr;
};

TEST_F(UiPaint, ImagesBecomeQuadsInDrawOrderAndSpritesAreUploadedOnce) {
  auto& back = image("Back", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 100});
  back.color(tl::Color{1, 0, 0, 1});
  auto& icon = image("Icon", nullptr, {0.5f, 0.5f}, {0, 0}, {50, 50});
  icon.sprite = tl::UiSprite::Circle(32);
  paint();
  ASSERT_EQ(quads().size(), 2u);
  const auto& q = quads()[0];
  EXPECT_EQ(q.texture, 0u);
  EXPECT_FLOAT_EQ(q.corner[0].x, 440);
  EXPECT_FLOAT_EQ(q.corner[0].y, 910);
  EXPECT_FLOAT_EQ(q.corner[2].x, 640);
  EXPECT_FLOAT_EQ(q.color.r, 1);
  EXPECT_NE(quads()[1].texture, 0u);
  EXPECT_EQ(overlay->textureSize(quads()[1].texture), tl::Vec2(32, 32));
  const long long uploads = overlay->uploads();
  paint();
  EXPECT_EQ(overlay->uploads(), uploads) << "nothing new to upload";
}

// A sprite that is no longer drawn (its screen or scene gone) has its texture freed after a
// while, and it is made again if it comes back.
TEST_F(UiPaint, ASpriteNotDrawnForAWhileHasItsTextureFreedAndComesBackWhenShown) {
  auto& icon = image("Icon", nullptr, {0.5f, 0.5f}, {0, 0}, {50, 50});
  icon.sprite = tl::UiSprite::Circle(32);
  auto& kept = image("Kept", nullptr, {0.5f, 0.5f}, {0, 100}, {50, 50});
  kept.sprite = tl::UiSprite::Circle(16);
  paint();
  const int both = overlay->liveTextures();
  icon.gameObject().SetActive(false);
  frames(static_cast<int>(2 * tl::UiOverlayPainter::kSpriteKeepFrames));
  EXPECT_EQ(overlay->liveTextures(), both - 1) << "the hidden sprite's texture is freed, the shown one kept";
  icon.gameObject().SetActive(true);
  paint();
  EXPECT_EQ(overlay->liveTextures(), both);
  ASSERT_EQ(quads().size(), 2u);
  EXPECT_EQ(overlay->textureSize(quads()[0].texture), tl::Vec2(32, 32)) << "drawn with a live texture again";
}

// A rounded box of any size is one small sprite that its radius alone sizes, drawn in nine
// parts: the corners keep the radius, the middle stretches. Nothing the size of the box is
// ever rasterised or uploaded, so a screen full of panels costs its menu's frame nothing.
TEST_F(UiPaint, RoundedBoxesAreNineSlicedFromASpriteTheirRadiusAloneSizes) {
  const auto big = tl::UiSprite::RoundedRect(1000, 1700, 48);
  EXPECT_EQ(big->width, 100);
  EXPECT_EQ(big->height, 100);
  EXPECT_EQ(big->border, 49);
  EXPECT_EQ(tl::UiSprite::RoundedRect(200, 60, 48)->width, 64) << "the radius is held to half the box";
  EXPECT_EQ(tl::UiSprite::RoundedRect(300, 100, 0)->width, 4) << "square corners";
  // The sprite's corner is round and its middle wholly inside.
  EXPECT_EQ(big->rgba[3], 0);
  EXPECT_EQ(big->rgba[(50u * 100u + 50u) * 4u + 3u], 255);

  auto& box = image("Box", nullptr, {0.5f, 0.5f}, {0, 0}, {600, 200});
  box.sprite = tl::UiSprite::RoundedRect(600, 200, 40);
  paint();
  ASSERT_EQ(quads().size(), 9u);
  EXPECT_EQ(overlay->textureSize(quads()[0].texture), tl::Vec2(84, 84));
  const auto& corner = quads()[0];
  EXPECT_FLOAT_EQ(corner.corner[0].x, 240);
  EXPECT_FLOAT_EQ(corner.corner[0].y, 860);
  EXPECT_FLOAT_EQ(corner.corner[2].x, 240 + 41);
  EXPECT_FLOAT_EQ(corner.corner[2].y, 860 + 41);
  EXPECT_FLOAT_EQ(corner.uv[2].x, 41.0f / 84.0f);
  const auto& middle = quads()[4];
  EXPECT_FLOAT_EQ(middle.corner[0].x, 281);
  EXPECT_FLOAT_EQ(middle.corner[2].x, 840 - 41);
  EXPECT_FLOAT_EQ(middle.corner[2].y, 1060 - 41);
  const auto& last = quads()[8];
  EXPECT_FLOAT_EQ(last.corner[2].x, 840);
  EXPECT_FLOAT_EQ(last.corner[2].y, 1060);
  EXPECT_FLOAT_EQ(last.uv[2].x, 1);
}

TEST_F(UiPaint, LabelsAreAlignedInTheirRectangleOneQuadPerVisibleCharacter) {
  struct Case {
    tl::TextAnchor anchor;
    float x, y; // top left of the first glyph in window pixels
  };
  // The label: 400 x 200 px centred on the 1080 x 1920 window; "AB C" is 48 px wide.
  const Case cases[] = {{tl::TextAnchor::UpperLeft, 340, 860},
                        {tl::TextAnchor::MiddleCenter, 540 - 24, 960 - 10},
                        {tl::TextAnchor::LowerRight, 740 - 48, 1060 - 20}};
  auto& label = element("Label", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 200}).AddComponent<tl::Text>();
  label.text("AB C");
  label.color(tl::Color{0, 1, 0, 1});
  for (const Case& c : cases) {
    label.alignment = c.anchor;
    paint();
    ASSERT_EQ(quads().size(), 3u) << "the space draws nothing";
    EXPECT_FLOAT_EQ(quads()[0].corner[0].x, c.x);
    EXPECT_FLOAT_EQ(quads()[0].corner[0].y, c.y);
    EXPECT_FLOAT_EQ(quads()[2].corner[0].x, c.x + 36);
    EXPECT_FLOAT_EQ(quads()[0].color.g, 1);
  }
  EXPECT_EQ(font->rasterized, 4) << "each character is rasterized once, then comes from the atlas";
}

TEST_F(UiPaint, LongLabelsWrapAndTruncatedOnesStopAtTheBottom) {
  auto& label = element("Label", nullptr, {0.5f, 0.5f}, {0, 0}, {60, 50}).AddComponent<tl::Text>();
  label.text("AAAA BBBB CCCC"); // 48 px words in a 60 px box: one a line
  paint();
  ASSERT_EQ(quads().size(), 12u);
  EXPECT_FLOAT_EQ(quads()[4].corner[0].y - quads()[0].corner[0].y, 20);
  label.verticalOverflow = tl::VerticalWrapMode::Truncate;
  paint();
  EXPECT_EQ(quads().size(), 8u) << "the third line does not fit in 50 px";
}

#ifdef TRILANE_HAS_WINDOW
TEST(TtfGlyphRasterizer, DrawsDejaVuGlyphsAndMeasuresWithTheRealFont) {
  tl::TtfGlyphRasterizer font;
  if (!font.ok()) GTEST_SKIP() << "DejaVu Sans is not installed";
  tl::UiGlyphImage a, space;
  ASSERT_TRUE(font.Rasterize(U'A', 40, false, a));
  EXPECT_GT(a.width, 10);
  EXPECT_GT(a.height, 20);
  EXPECT_GT(a.advance, 20);
  EXPECT_EQ(*std::max_element(a.alpha.begin(), a.alpha.end()), 255);
  ASSERT_TRUE(font.Rasterize(U' ', 40, false, space));
  EXPECT_EQ(space.width, 0);
  EXPECT_GT(space.advance, 5);

  const float regular = font.TextWidth("SQUARE", 40, false);
  EXPECT_GT(font.TextWidth("SQUARE", 40, true), regular);
  EXPECT_NEAR(font.TextWidth("SQUARE", 80, false), 2 * regular, regular * 0.1f);
  EXPECT_NEAR(font.LineHeight(40, false), 40 * 1.164f, 3);
}

TEST(TtfGlyphRasterizer, AFontFolderSettingWithoutTheFontDrawsNothingAndSaysSo) {
  tl::LogCapture log;
  tl::TtfGlyphRasterizer font("/nonexistent-font-dir");
  EXPECT_FALSE(font.ok());
  EXPECT_TRUE(log.contains("DejaVuSans.ttf not found in /nonexistent-font-dir"));
  tl::UiGlyphImage g;
  EXPECT_FALSE(font.Rasterize(U'A', 20, false, g));
}
#endif

} // namespace
