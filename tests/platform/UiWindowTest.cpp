// The UI drawn for real: a window (Xvfb and Mesa in CI), the GL backend, the overlay
// painter with DejaVu Sans. A label and a button must show up in the screenshot where
// the layout puts them, in their colours.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/render/Renderer.h"
#include "platform/ui/UiOverlayPainter.h"
#include "platform/ui/UiSystem.h"
#include "support/Harness.h"
#ifdef TRILANE_HAS_WINDOW
#include "platform/gl/PngWriter.h"
#include "platform/gl/TtfGlyphRasterizer.h"
#include "platform/sdl/SdlWindow.h"
#endif

namespace {

#ifdef TRILANE_HAS_WINDOW
// Tightly packed RGBA rows, so pixel (x, y) starts at byte (y * width + x) * 4: in a picture 540
// wide, (3, 2) is at 4332.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  // Does no bounds check; count stays inside by clamping its rectangle first.
  const std::uint8_t* at(int x, int y) const {
    return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)) *
                 4];
  }
  // Pixels in the rectangle whose colour is within tolerance of (r, g, b).
  int count(const tl::UiRect& r, int cr, int cg, int cb, int tolerance = 40) const {
    int n = 0;
    // A rectangle that hangs over an edge is counted for the part inside the picture. Float edges
    // are cut to whole pixels and the end is exclusive: y 10.6 with h 5 covers rows 10 to 14.
    for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(height, static_cast<int>(r.y + r.h)); ++y)
      for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(width, static_cast<int>(r.x + r.w));
           ++x) {
        const std::uint8_t* p = at(x, y);
        // The tolerance holds for each channel and is inclusive: with 40, a byte of 215 still
        // matches 255 and 214 does not. Alpha is ignored.
        if (std::abs(p[0] - cr) <= tolerance && std::abs(p[1] - cg) <= tolerance &&
            std::abs(p[2] - cb) <= tolerance)
          ++n;
      }
    return n;
  }
};

// A missing display, window or font skips the test, but a window whose render backend cannot be
// made fails it.
TEST(UiWindow, ALabelAndAButtonShowInTheScreenshot) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
  std::string error;
  tl::WindowConfig wc;
  wc.width = 540;
  wc.height = 960;
  wc.vsync = false;
  auto window = tl::SdlWindow::Open(wc, error);
  if (!window) GTEST_SKIP() << "no window: " << error;

  testing_support::TempDir dir;
  tl::RuntimeConfig config;
  config.dataDir = dir.path();
  config.headless = false;
  tl::Runtime runtime(config);
  window->Attach(runtime);
  auto backend = window->CreateRenderBackend(error);
  ASSERT_TRUE(backend) << error;
  tl::Renderer& renderer = runtime.Module<tl::Renderer>();
  renderer.setBackend(std::move(backend));
  auto font = std::make_unique<tl::TtfGlyphRasterizer>();
  // ok() has to be asked before the next statement moves the rasterizer into the painter.
  if (!font->ok()) GTEST_SKIP() << "DejaVu Sans is not installed";
  runtime.Module<tl::UiOverlayPainter>().setRasterizer(std::move(font));

  // The scene's builder does nothing; the objects are added by hand below, once the scene is
  // active.
  runtime.RegisterScene(0, "Ui", [](tl::Scene&) {});
  runtime.LoadScene(0);
  tl::Scene& scene = *runtime.activeScene();
  tl::GameObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<tl::Canvas>();
  tl::GameObject& background = scene.CreateObject("Background", &canvas);
  background.AddComponent<tl::RectTransform>().Fill();
  background.AddComponent<tl::Image>().color(tl::Color::Rgb(20, 20, 60));

  tl::GameObject& title = scene.CreateObject("Title", &canvas);
  title.AddComponent<tl::RectTransform>().Place({0.5f, 1}, {0, -200}, {900, 200});
  auto& label = title.AddComponent<tl::Text>();
  label.text("TRILANE");
  label.fontSize = 150;
  label.fontStyle = tl::FontStyle::Bold;
  label.alignment = tl::TextAnchor::MiddleCenter;
  label.color(tl::Color::Rgb(255, 255, 255));

  tl::GameObject& play = scene.CreateObject("PlayBtn", &canvas);
  play.AddComponent<tl::RectTransform>().Place({0.5f, 0.5f}, {0, -300}, {500, 180});
  // Only the radius sizes this sprite, 2 * 16 + 4 = 36 pixels a side, and its middle parts
  // stretch, so the 128 x 48 given here need not match the 500 x 180 button.
  play.AddComponent<tl::Image>().sprite = tl::UiSprite::RoundedRect(128, 48, 16);
  play.GetComponent<tl::Image>()->color(tl::Color::Rgb(230, 40, 40));
  play.AddComponent<tl::Button>();
  tl::GameObject& playLabel = scene.CreateObject("PlayLabel", &play);
  playLabel.AddComponent<tl::RectTransform>().Fill();
  auto& playText = playLabel.AddComponent<tl::Text>();
  playText.text("PLAY");
  playText.fontSize = 90;
  playText.alignment = tl::TextAnchor::MiddleCenter;
  playText.color(tl::Color::Rgb(255, 230, 0));

  const std::string shot = dir.path() + "/ui.png";
  runtime.Step(1.0 / 60.0);
  // A step that follows the request writes the file, so it can be read only after the second Step.
  renderer.RequestScreenshot(shot);
  runtime.Step(1.0 / 60.0);
  Picture pic;
  ASSERT_TRUE(tl::ReadPng(shot, pic.width, pic.height, pic.rgba, error)) << error;
  ASSERT_EQ(pic.width, runtime.screenWidth());

  tl::UiSystem& ui = tl::UiSystem::Get();
  // These rectangles are in window pixels and index the picture directly, which is why its width
  // was checked against the screen's first.
  const tl::UiRect titleRect = *ui.WindowRect(title);
  const tl::UiRect playRect = *ui.WindowRect(play);
  const tl::UiRect whole{0, 0, static_cast<float>(pic.width), static_cast<float>(pic.height)};
  // The background fills the window; white appears only where the title is.
  EXPECT_GT(pic.count(whole, 20, 20, 60, 8), pic.width * pic.height / 2);
  const int white = pic.count(titleRect, 255, 255, 255);
  EXPECT_GT(white, titleRect.w * titleRect.h * 0.05f) << "the title's letters";
  EXPECT_LT(white, titleRect.w * titleRect.h * 0.8f) << "letters, not a white box";
  // The strip spans the whole window at the button's height. Edges blended between red and yellow
  // cannot count as white: their blue stays at 40 or less, and white within 20 needs at least 235.
  EXPECT_EQ(pic.count({0, playRect.y, whole.w, playRect.h}, 255, 255, 255, 20), 0);
  // The button: red around its yellow label, all inside its rectangle.
  EXPECT_GT(pic.count(playRect, 230, 40, 40), playRect.w * playRect.h * 0.4f);
  // Blue and green tell the colours apart: yellow has 0 blue where white has 255, and 230 green
  // where the button's red has 40.
  const int yellow = pic.count(playRect, 255, 230, 0);
  EXPECT_GT(yellow, playRect.w * playRect.h * 0.03f);
  // The title's smoothed edges run from dark blue to white, so their blue never falls below 60 and
  // none of them passes for yellow.
  EXPECT_EQ(pic.count(titleRect, 255, 230, 0, 20), 0);
}
#endif

} // namespace
