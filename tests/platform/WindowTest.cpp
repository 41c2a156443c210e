// Windowed tests: a real SDL window and the GL backend, under Xvfb with Mesa when there
// is no display of our own (scripts/test does that). Without a display they skip.
#if TRILANE_HAS_WINDOW

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <gtest/gtest.h>

#include "platform/core/Input.h"
#include "platform/gl/GlRenderBackend.h"
#include "platform/gl/PngWriter.h"
#include "platform/render/Render.h"
#include "platform/render/Renderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/services/Settings.h"
#include "platform/services/StoredFile.h"
#include "support/Harness.h"
#include "support/WindowedRuntimeTest.h"

namespace {
using tl::Color;

using tl::Vec3;

// A screenshot read back from its PNG as tightly packed RGBA rows: pixel (x, y) starts at byte (y
// * w + x) * 4, so in a picture 180 wide (10, 2) is at 1480.
struct Picture {
  int w = 0, h = 0;
  std::vector<std::uint8_t> px;
  // Does no bounds check, and count and brightness pass their ranges on unclamped, so the caller
  // must stay inside the picture.
  const std::uint8_t* at(int x, int y) const {
    return &px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
  }
  // Pixels whose colour is near c, in a window-pixel rectangle (whole picture by default).
  int count(Color c, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1, int tolerance = 60) const {
    // A negative end means the picture's edge. Ends are exclusive, so count(c, x, y, x + 1, y + 1)
    // tests a single pixel.
    if (x1 < 0) x1 = w;
    if (y1 < 0) y1 = h;
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const std::uint8_t* p = at(x, y);
        // Colour channels run from 0 to 1 and bytes from 0 to 255, hence the scaling. The
        // comparison is strict: with a tolerance of 60, a wanted 0 takes the bytes 0 to 59.
        const auto near = [&](std::uint8_t v, float want) {
          return std::abs(static_cast<float>(v) - want * 255) < static_cast<float>(tolerance);
        };
        if (near(p[0], c.r) && near(p[1], c.g) && near(p[2], c.b)) ++n;
      }
    return n;
  }
  // Mean x of the pixels near c, or -1.
  double meanX(Color c) const {
    // The limit of 60 used below is fixed and equals count's default, so both pick the same
    // pixels.
    const auto off = [](std::uint8_t v, float unit) { return std::abs(static_cast<float>(v) - unit * 255); };
    double sum = 0;
    int n = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const std::uint8_t* p = at(x, y);
        if (off(p[0], c.r) < 60 && off(p[1], c.g) < 60 && off(p[2], c.b) < 60) {
          sum += x;
          ++n;
        }
      }
    // -1 is less than any real column, so a colour that is missing reads as lying left of
    // everything.
    return n ? sum / n : -1;
  }
  // Sums red, green and blue, at most 765 a pixel, so a white patch of 20 x 10 gives 153000. Only
  // sums over rectangles of equal size can be compared.
  long long brightness(int x0, int y0, int x1, int y1) const {
    long long s = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        s += at(x, y)[0] + at(x, y)[1] + at(x, y)[2];
    return s;
  }
};

// These three lie more than twice the default tolerance of 60 apart in some channel, so no pixel
// counts as two of them: red and green differ by 190 in red, red and sky by 200 in red, green and
// sky by 176 in green.
const Color kRed = Color::Rgb(220, 30, 30);
const Color kGreen = Color::Rgb(30, 200, 40);
const Color kSky = Color::Rgb(20, 24, 60);

// Builds small scenes from a camera and plain shapes and turns a frame into a Picture whose
// colours can be counted. Each test places its own camera before it shoots.
class WindowTest : public testing_support::WindowedRuntimeTest {
protected:
  // Stands at (0, 3, -8) and sees objects at positive z near x = 0. Its background is kSky, so
  // counting that colour finds the pixels nothing was drawn on.
  tl::Camera& camera() {
    auto& o = scene().CreateObject("Camera");
    o.transform().setPosition({0, 3, -8});
    o.transform().setEulerAngles({12, 0, 0});
    auto& cam = o.AddComponent<tl::Camera>();
    cam.backgroundColor = kSky;
    return cam;
  }
  // Unlit unless asked, so the colour on the screen is the one passed in and count can look for
  // it. Tests that need several objects in one batch share a material instead of calling this.
  tl::MeshRenderer& shape(tl::MeshKind kind, Vec3 at, Color c, bool lit = false) {
    auto& o = scene().CreateObject("Shape");
    o.transform().setPosition(at);
    auto& r = o.AddComponent<tl::MeshRenderer>(kind, tl::Material::Create(c, lit));
    return r;
  }
  // The request has to come before the frame that writes the file. One frame is run, so whatever
  // the test changed just before shows in the picture. A failed read is an EXPECT because ASSERT
  // cannot be used in a method that returns a value; the test then goes on with whatever was read.
  Picture shoot() {
    // A new name for each shot keeps an earlier file from being read in place of one that was not
    // written.
    const std::string path = dir.path() + "/shot" + std::to_string(shots++) + ".png";
    renderer().RequestScreenshot(path);
    frames(1);
    Picture p;
    std::string error;
    EXPECT_TRUE(tl::ReadPng(path, p.w, p.h, p.px, error)) << error;
    return p;
  }

  int shots = 0;
};

TEST_F(WindowTest, ColouredBoxesShowInTheirLanes) {
  camera();
  shape(tl::MeshKind::Box, {-2.5f, 0, 4}, kRed);
  shape(tl::MeshKind::Box, {2.5f, 0, 4}, kGreen);
  // Red and green are equal in this grey, which keeps the road from counting as either box.
  auto& road = shape(tl::MeshKind::Plane, {0, -0.5f, 20}, Color::Rgb(120, 120, 130), true);
  road.transform().setLocalScale({8, 1, 60});
  frames(2);
  const Picture p = shoot();
  ASSERT_EQ(p.w, window->drawableWidth());
  ASSERT_EQ(p.h, window->drawableHeight());
  const int reds = p.count(kRed), greens = p.count(kGreen);
  EXPECT_GT(reds, 500);
  EXPECT_GT(greens, 500);
  EXPECT_GT(p.count(kSky), 1000);
  // World -x is the left lane: the red box stands left of the screen's middle.
  EXPECT_LT(p.meanX(kRed), p.w / 2.0);
  EXPECT_GT(p.meanX(kGreen), p.w / 2.0);
  // The two boxes may share a call, but the plane is another mesh and needs its own.
  EXPECT_GE(renderer().stats().drawCalls, 2);
}

TEST_F(WindowTest, EveryMeshKindDrawsInOneCallPerKind) {
  camera();
  const tl::MeshKind kinds[] = {tl::MeshKind::Box,     tl::MeshKind::Plane,   tl::MeshKind::Quad,
                                tl::MeshKind::Diamond, tl::MeshKind::Pyramid, tl::MeshKind::Cylinder,
                                tl::MeshKind::Sphere};
  // One material for all leaves only the mesh kind to separate the batches: 7 kinds with 3 copies
  // each give 7 calls for 21 instances.
  auto shared = tl::Material::Create(kRed, true);
  for (int i = 0; i < 7; ++i)
    for (int j = 0; j < 3; ++j) {
      auto& o = scene().CreateObject("S");
      // Kind i stands in column x = i - 3 and copy j in row y = j - 1, so the grid reaches from -3
      // to 3 across and from -1 to 1 upwards.
      o.transform().setPosition({-3.0f + static_cast<float>(i), static_cast<float>(j) - 1.0f, 6});
      o.transform().setEulerAngles({-60, 20, 0}); // planes face the camera enough to be seen
      o.AddComponent<tl::MeshRenderer>(kinds[i], shared);
    }
  const Picture p = shoot();
  EXPECT_EQ(renderer().stats().drawCalls, 7);
  EXPECT_EQ(renderer().stats().instances, 21);
  EXPECT_GT(p.count(kSky), 1000);
  EXPECT_LT(p.count(kSky), p.w * p.h); // not one flat colour
}

// Solid meshes drop the faces turned away from the camera, whichever way a negative scale
// turns them: a solid alone in its batch (culled) looks as it does in a batch with one of
// the other turn beside it (which draws both faces, as every mesh once did).
TEST_F(WindowTest, SolidsShowTheirOutsidesMirroredOrNot) {
  camera();
  auto shared = tl::Material::Create(kRed, true);
  const tl::MeshKind kinds[] = {tl::MeshKind::Box,      tl::MeshKind::Diamond, tl::MeshKind::Pyramid,
                                tl::MeshKind::Cylinder, tl::MeshKind::Sphere,  tl::MeshKind::LongBox};
  const auto place = [&](tl::MeshKind kind, float x, float mirror) -> tl::GameObject& {
    auto& o = scene().CreateObject("Solid");
    o.transform().setPosition({x, 2, 6});
    o.transform().setEulerAngles({-35, 40, 10});
    // Only x takes the sign: a scale of -1.4 on one axis reverses the winding of the triangles and
    // leaves the size alone.
    o.transform().setLocalScale({1.4f * mirror, 1.4f, 1.4f});
    o.AddComponent<tl::MeshRenderer>(kind, shared);
    return o;
  };
  for (const tl::MeshKind kind : kinds)
    for (const float mirror : {1.0f, -1.0f}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(kind)) + (mirror < 0 ? " mirrored" : ""));
      tl::GameObject& solid = place(kind, 1.3f, mirror);
      const Picture alone = shoot();
      // The partner has the opposite sign, so the batch now holds both turns. It stands at x =
      // -1.3, in the half of the picture that is not compared.
      tl::GameObject& other = place(kind, -1.3f, -mirror);
      const Picture mixed = shoot();
      ASSERT_EQ(renderer().stats().drawCalls, 1) << "both in one batch";
      // Only the right half is compared, where the solid at x = 1.3 stands; the 4 pixels keep
      // clear of the middle.
      const int x0 = alone.w / 2 + 4;
      int shown = 0, changed = 0;
      for (int y = 0; y < alone.h; ++y)
        for (int x = x0; x < alone.w; ++x) {
          const std::uint8_t *p = alone.at(x, y), *q = mixed.at(x, y);
          // A count of 0 in a one-pixel rectangle means the pixel is not sky, so this adds 1 for
          // each pixel the solid covers.
          shown += alone.count(kSky, x, y, x + 1, y + 1) == 0;
          // A pixel has changed when its most different channel moved by more than 24, so slight
          // differences in shade do not count.
          changed += std::max({std::abs(p[0] - q[0]), std::abs(p[1] - q[1]), std::abs(p[2] - q[2])}) > 24;
        }
      // This guards the next check, whose limit depends on shown: at 301 pixels, 301 / 50 allows
      // at most 5 changed ones.
      ASSERT_GT(shown, 300) << "the solid is in the picture";
      EXPECT_LT(changed, shown / 50) << "of " << shown << " pixels";
      tl::Destroy(solid);
      tl::Destroy(other);
      // The frame lets both solids go before the next pair is placed, or they would show in its
      // pictures and batch.
      frames(1);
    }
}

TEST_F(WindowTest, TheRoadCurvesWithTheGlobalValues) {
  camera();
  // The boxes run from z = 10 to z = 105, so the mean x follows a length of road and not one near
  // box.
  for (int i = 0; i < 20; ++i)
    shape(tl::MeshKind::Box, {0, 0, 10.0f + 5.0f * static_cast<float>(i)}, kRed);
  const double straight = shoot().meanX(kRed);
  tl::Shader::SetGlobalFloat("_CurvatureX", 0.002f);
  const double right = shoot().meanX(kRed);
  // Back to zero before the offset is tried, so each picture shows the effect of one global alone.
  tl::Shader::SetGlobalFloat("_CurvatureX", 0.0f);
  tl::Shader::SetGlobalVector("_Offset", tl::Vec4(-18, 0, 0, 0));
  const double left = shoot().meanX(kRed);
  EXPECT_GT(right, straight + 5);
  EXPECT_LT(left, straight - 5);

  // A straight material ignores the bend.
  tl::Shader::SetGlobalVector("_Offset", tl::Vec4(0.0f));
  for (auto* r : runtime->FindObjectsOfType<tl::MeshRenderer>())
    r->material().curved = false;
  // The curve that moved the mean before is on again, so only the materials' flag can bring it
  // back to within a pixel of the first picture.
  tl::Shader::SetGlobalFloat("_CurvatureX", 0.002f);
  EXPECT_NEAR(shoot().meanX(kRed), straight, 1.0);
}

TEST_F(WindowTest, FogHidesTheFarRoad) {
  camera();
  shape(tl::MeshKind::Box, {0, 0, 200}, kRed).transform().setLocalScale({20, 20, 1});
  // Shows that the box is in view without fog; otherwise the zero below could come from an empty
  // picture.
  EXPECT_GT(shoot().count(kRed), 100);
  tl::RenderSettings::fog(true);
  // With fog in the sky's colour, a box that is wholly fogged cannot be told from the background.
  tl::RenderSettings::fogColor(kSky);
  tl::RenderSettings::fogDensity(0.03f);
  EXPECT_EQ(shoot().count(kRed), 0);
}

TEST_F(WindowTest, BloomSpillsLightAroundBrightThings) {
  auto& cam = camera();
  auto& glow = shape(tl::MeshKind::Box, {0, 2, 6}, Color::Rgb(255, 255, 255));
  glow.transform().setLocalScale({0.6f, 0.6f, 0.6f});
  // Taken before the bloom component exists, as the picture to compare with.
  const Picture plain = shoot();
  auto& bloom = cam.gameObject().AddComponent<tl::Bloom>();
  (void)bloom;
  // The window is small: without the override the pass switches itself off.
  EXPECT_FALSE(bloom.enabled());
  // The component turned itself off when it was added, before overRide could be set. Both flags
  // are set while the camera object is inactive, so that switching it on again activates the
  // component with the override in place.
  cam.gameObject().SetActive(false);
  bloom.overRide = true;
  bloom.setEnabled(true);
  cam.gameObject().SetActive(true);
  ASSERT_TRUE(bloom.isActiveAndEnabled());
  const Picture glowing = shoot();
  // Around the box (not on it), the glow is brighter than the plain sky.
  const int cx = plain.w / 2;
  // Start values the wrong way round: if no row matches, top stays at the height and bottom at 0,
  // and the ASSERT_LT below fails. The sky's red is 20, so in the middle column a red above 200
  // marks the white box.
  int top = plain.h, bottom = 0;
  for (int y = 0; y < plain.h; ++y)
    if (plain.at(cx, y)[0] > 200) {
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  ASSERT_LT(top, bottom);
  // The strip is 20 pixels wide and at most 10 rows high, and it ends two rows above the box so
  // that the box's own edge is left out. Over those 200 pixels, a gain of 500 is 2.5 for each.
  const int y0 = std::max(0, top - 12);
  EXPECT_GT(glowing.brightness(cx - 10, y0, cx + 10, top - 2),
            plain.brightness(cx - 10, y0, cx + 10, top - 2) + 500);
}

TEST_F(WindowTest, OverlayQuadsDrawOnTopWithTexturesOfWidePitch) {
  camera();
  // A large red box gives the overlay something to be drawn over.
  shape(tl::MeshKind::Box, {0, 0, 3}, kRed).transform().setLocalScale({10, 10, 1});
  struct Hud : tl::OverlayDrawer {
    tl::OverlayTexture tex = 0;
    void DrawOverlay(tl::Render2D& o) override {
      // The texture can only be made here, where a Render2D is at hand. 0 means there is none yet,
      // so later frames reuse the first one.
      if (!tex) {
        // 8x2 pixels stored with 12 pixels a row, as a font surface would come: left half
        // yellow, right half blue, the padding garbage white.
        std::vector<std::uint8_t> rows(std::size_t{12} * 2 * 4, 255);
        for (int y = 0; y < 2; ++y)
          for (int x = 0; x < 8; ++x) {
            // Row 1 starts at pixel 12, not 8. Columns 8 to 11 keep the 255 the vector was filled
            // with, and so does the alpha of every pixel, since only three bytes are written.
            std::uint8_t* p = &rows[static_cast<std::size_t>(y * 12 + x) * 4];
            p[0] = x < 4 ? 250 : 0;
            p[1] = x < 4 ? 230 : 0;
            p[2] = x < 4 ? 0 : 250;
          }
        tex = o.CreateTexture(8, 2);
        // The last argument is the row length in pixels, not bytes. If it were taken as 8, row 1
        // would begin with the white padding of row 0.
        o.UpdateTexture(tex, 0, 0, 8, 2, rows.data(), 12);
      }
      o.DrawRect(20, 20, 80, 40, Color{1, 1, 1, 1}, tex);
      o.DrawRect(150, 20, 40, 40, kGreen);
    }
  } hud;
  renderer().AddOverlayDrawer(hud);
  const Picture p = shoot();
  // hud lives on this test's stack, so the renderer must let go of it before the test returns.
  renderer().RemoveOverlayDrawer(hud);
  // The rectangle spans x 20 to 100 and its halves meet at 60. Columns 30 and 90 lie well away
  // from that seam, where filtering may blend the two colours.
  const std::uint8_t* left = p.at(30, 40);
  const std::uint8_t* right = p.at(90, 40);
  EXPECT_GT(left[0], 200);
  EXPECT_GT(left[1], 180);
  EXPECT_LT(left[2], 60);
  EXPECT_LT(right[0], 60);
  EXPECT_GT(right[2], 200);
  // The quad covers 40 x 40 = 1600 pixels; 1400 leaves some room at its edges.
  EXPECT_GT(p.count(kGreen, 150, 20, 190, 60), 1400);
}

TEST_F(WindowTest, MaterialTexturesAndTheirOffsetShow) {
  camera();
  // White, so that the texture's own colours reach the screen.
  auto& r = shape(tl::MeshKind::Quad, {0, 3, 2}, Color{1, 1, 1, 1});
  r.transform().setLocalScale({6, 6, 1});
  // Left half red, right half green.
  auto tex = tl::Texture::Create(2, 1, kRed);
  tex->SetPixel(1, 0, kGreen);
  // With linear filtering the two texels would run into each other instead of showing as two solid
  // halves.
  tex->filterLinear = false;
  r.material().mainTexture = tex;
  Picture p = shoot();
  EXPECT_LT(p.meanX(kRed), p.meanX(kGreen));
  // Half a texture further, the halves swap.
  r.material().SetTextureOffset("_MainTex", {0.5f, 0});
  p = shoot();
  EXPECT_GT(p.meanX(kRed), p.meanX(kGreen));
}

// A fine red and green checker seen from far away blends into their mean, as mipmaps
// make it: with a short chain GL would draw it black, with none it would flicker in
// single red and green pixels.
TEST_F(WindowTest, AFineTextureFarAwayShowsItsMeanColour) {
  camera();
  auto& r = shape(tl::MeshKind::Quad, {0, 3, 2}, Color{1, 1, 1, 1});
  r.transform().setLocalScale({6, 6, 1});
  auto tex = tl::Texture::Checker(64, 64, kRed, kGreen);
  r.material().mainTexture = tex;
  // Repeating the pattern 16 times each way makes its checks too fine for the screen to show one
  // by one.
  r.material().SetTextureScale("_MainTex", {16, 16});
  const Picture p = shoot();
  // The plain mean of the two colours, (125, 115, 35) in bytes.
  const Color mean{(kRed.r + kGreen.r) / 2, (kRed.g + kGreen.g) / 2, (kRed.b + kGreen.b) / 2, 1};
  // A tolerance of 30 keeps the three colours apart, since the mean is 85 away from both red and
  // green in the green channel.
  const int blended = p.count(mean, 0, 0, -1, -1, 30);
  EXPECT_GT(blended, 2000);
  EXPECT_LT(p.count(kRed, 0, 0, -1, -1, 30) + p.count(kGreen, 0, 0, -1, -1, 30), blended / 20);
}

TEST_F(WindowTest, ScreenCaptureHookWritesThisFrameAtScale) {
  camera();
  const std::string path = dir.path() + "/capture.png";
  // This only places the request; the file is there after the next frame. The 2 doubles each side,
  // so the picture has four times the window's pixels.
  ASSERT_TRUE(tl::CaptureScreenshot(path, 2));
  frames(1);
  Picture p;
  std::string error;
  ASSERT_TRUE(tl::ReadPng(path, p.w, p.h, p.px, error)) << error;
  EXPECT_EQ(p.w, 2 * window->drawableWidth());
  EXPECT_EQ(p.h, 2 * window->drawableHeight());
}

// What a phone runs: the same shaders as GLSL ES 3.00 on an ES 3.0 context.
TEST(GlesWindowTest, TheShadersCompileAndDrawAsGlslEs) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: windowed tests run under xvfb-run (scripts/test)";
  testing_support::TempDir dir;
  std::string error;
  tl::WindowConfig wc;
  wc.width = 180;
  wc.height = 320;
  wc.vsync = false;
  wc.gles = true;
  auto window = tl::SdlWindow::Open(wc, error);
  // Whether an ES context can be had depends on the machine, so this skips and does not fail.
  if (!window) GTEST_SKIP() << "no OpenGL ES context here: " << error;
  Picture p;
  {
    // The runtime and the backend it takes over live in this inner block, so they are gone before
    // the window they draw to.
    tl::Runtime runtime;
    window->Attach(runtime);
    auto backend = window->CreateRenderBackend(error);
    ASSERT_TRUE(backend) << error;
    runtime.Module<tl::Renderer>().setBackend(std::move(backend));
    runtime.RegisterScene(0, "Test", [](tl::Scene&) {});
    runtime.LoadScene(0);
    auto& cam = tl::CreateObject("Camera");
    cam.AddComponent<tl::Camera>().backgroundColor = kSky;
    cam.AddComponent<tl::Bloom>().overRide = true;
    auto& box = tl::CreateObject("Box");
    box.transform().setPosition({0, 0, 5});
    box.AddComponent<tl::MeshRenderer>(tl::MeshKind::Box, tl::Material::Create(kRed, false));
    tl::RenderSettings::fog(true);
    const std::string path = dir.path() + "/es.png";
    // Requested before any frame has run, so two frames are enough for the file to be there.
    runtime.Module<tl::Renderer>().RequestScreenshot(path);
    runtime.RunFrames(2);
    ASSERT_TRUE(tl::ReadPng(path, p.w, p.h, p.px, error)) << error;
  }
  EXPECT_GT(p.count(kRed), 200);
  EXPECT_GT(p.count(kSky), 200);
}

// Each way of smoothing edges, on GL and on ES: a tilted box of one flat colour on a sky of
// another leaves pixels of both mixed along its edges, and none with smoothing off. Auto
// picks the post pass on a software rasteriser (Xvfb's llvmpipe) and 4 samples elsewhere.
TEST(EdgeSmoothingWindowTest, EveryModeSmoothsTheEdgesItPromises) {
  // Skipping here, before the loops, leaves a window that will not open as a real failure for the
  // GL modes.
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: windowed tests run under xvfb-run (scripts/test)";
  using tl::EdgeSmoothing;
  for (const bool gles : {false, true})
    for (const EdgeSmoothing mode :
         {EdgeSmoothing::Auto, EdgeSmoothing::Multisample, EdgeSmoothing::PostPass, EdgeSmoothing::Off}) {
      SCOPED_TRACE(std::string(gles ? "ES " : "GL ") + std::string(tl::NameOf(mode)));
      testing_support::TempDir dir;
      std::string error;
      tl::WindowConfig wc;
      wc.width = 180;
      wc.height = 320;
      wc.vsync = false;
      wc.gles = gles;
      wc.edges = mode;
      auto window = tl::SdlWindow::Open(wc, error);
      if (!window) {
        if (gles) continue; // no ES context here: the desktop modes were shown
        FAIL() << error;
      }
      Picture p;
      EdgeSmoothing used{};
      std::string renderer;
      {
        tl::Runtime runtime;
        window->Attach(runtime);
        auto backend = window->CreateRenderBackend(error);
        ASSERT_TRUE(backend) << error;
        // gl is a plain pointer into the backend, which is moved away a few lines on and ends with
        // this block. The mode and the description are therefore copied to variables outside it
        // for the checks that follow.
        auto* gl = dynamic_cast<tl::GlRenderBackend*>(backend.get());
        ASSERT_TRUE(gl);
        used = gl->edgeSmoothing();
        renderer = gl->description();
        runtime.Module<tl::Renderer>().setBackend(std::move(backend));
        runtime.RegisterScene(0, "Test", [](tl::Scene&) {});
        runtime.LoadScene(0);
        tl::CreateObject("Camera").AddComponent<tl::Camera>().backgroundColor = kSky;
        auto& box = tl::CreateObject("Box");
        box.transform().setPosition({0, 0, 5});
        // An upright box would have edges along the pixel rows and columns and could leave nothing
        // to smooth.
        box.transform().setEulerAngles({0, 0, 20});
        box.transform().setLocalScale({1.6f, 1.6f, 1.6f});
        box.AddComponent<tl::MeshRenderer>(tl::MeshKind::Box, tl::Material::Create(kRed, false));
        const std::string path = dir.path() + "/edges.png";
        runtime.Module<tl::Renderer>().RequestScreenshot(path);
        runtime.RunFrames(2);
        ASSERT_TRUE(tl::ReadPng(path, p.w, p.h, p.px, error)) << error;
      }
      if (mode == EdgeSmoothing::Auto) {
        EXPECT_EQ(used,
                  tl::IsSoftwareRenderer(renderer) ? EdgeSmoothing::PostPass : EdgeSmoothing::Multisample)
            << renderer;
      } else if (mode != EdgeSmoothing::Multisample) { // a context may refuse samples: then the post pass
        // Only PostPass and Off get here, and for them the backend must use exactly the mode asked
        // for.
        EXPECT_EQ(used, mode);
      }
      ASSERT_GT(p.count(kRed, 0, 0, -1, -1, 40), 2000) << "the box is drawn";
      int mixed = 0;
      for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
          const std::uint8_t* px = p.at(x, y);
          // True when some channel is more than 40 away from c. A pixel far from both box and sky
          // is a blend of the two: halfway is (120, 27, 45), which is 100 from each in red.
          const auto far = [&](Color c) {
            const auto off = [](std::uint8_t v, float unit) {
              return std::abs(static_cast<float>(v) - unit * 255);
            };
            return std::max({off(px[0], c.r), off(px[1], c.g), off(px[2], c.b)}) > 40.0f;
          };
          mixed += far(kRed) && far(kSky);
        }
      // Judged by the mode in use, not the one asked for, since Auto and Multisample may end up as
      // another.
      if (used == EdgeSmoothing::Off)
        EXPECT_LT(mixed, 5);
      else
        EXPECT_GT(mixed, 80) << "the box's edges are not smoothed";
    }
}

TEST(EdgeSmoothingWindowTest, SoftwareRenderersAreToldApart) {
  for (const char* soft : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer",
                           "SwiftShader Device (Subzero)", "D3D12 (Microsoft Basic Render Driver)"})
    EXPECT_TRUE(tl::IsSoftwareRenderer(soft)) << soft;
  // One of these hardware names contains LLVM just as the llvmpipe one does, so that word alone
  // must not mark a renderer as software.
  for (const char* gpu :
       {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "NVIDIA GeForce RTX 3060/PCIe/SSE2",
        "AMD Radeon RX 580 Series (radeonsi, polaris10, LLVM 15.0.6, DRM 3.49)", "Apple M1", ""})
    EXPECT_FALSE(tl::IsSoftwareRenderer(gpu)) << gpu;
}

// The program itself: a window with --screenshot-at, and the same flag headless.
class AppTest : public ::testing::Test {
protected:
  void SetUp() override {
    exe = std::getenv("TRILANE_EXE") ? std::getenv("TRILANE_EXE") : "";
    // A skip in SetUp keeps the test body from running, so run never starts with an empty path.
    if (exe.empty()) GTEST_SKIP() << "TRILANE_EXE is not set";
  }
  // Runs the program to its end through the shell and gives its exit code, or -1 if the command
  // did not exit normally. The args string goes in unquoted so that it can carry several options.
  // Each call writes out.txt anew, so output() holds stdout and stderr of the last run only, while
  // the data directory stays the same for the whole test.
  int run(const std::string& args) {
    const std::string cmd = "'" + exe + "' --data-dir '" + dir.path() + "/data' --network none " + args +
                            " >'" + dir.path() + "/out.txt' 2>&1";
    const int rc = std::system(cmd.c_str());
    // std::system gives a wait status, which has to be unpacked to get the exit code.
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  // A file that cannot be read gives an empty string, so searches in it find nothing.
  std::string output() { return tl::ReadWholeFile(dir.path() + "/out.txt").value_or(""); }
  testing_support::TempDir dir;
  std::string exe;
};

class AppWindowTest : public AppTest {
protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp, so without a display the base class is not asked for the
    // program's path.
    if (!std::getenv("DISPLAY"))
      GTEST_SKIP() << "no display: windowed tests run under xvfb-run (scripts/test)";
    AppTest::SetUp();
  }
};

TEST_F(AppWindowTest, ScreenshotAtTimesWritesPictures) {
  const std::string a = dir.path() + "/a.png", b = dir.path() + "/b.png";
  // The flag may be repeated, each time as seconds:path. The later time is given first here, so
  // the order on the command line must not matter.
  ASSERT_EQ(run("--window 180x320 --frames 40 --screenshot-at 0.1:" + a + " --screenshot-at 0:" + b), 0)
      << output();
  Picture p;
  std::string error;
  ASSERT_TRUE(tl::ReadPng(a, p.w, p.h, p.px, error)) << error << output();
  EXPECT_EQ(p.w, 180);
  EXPECT_EQ(p.h, 320);
  EXPECT_TRUE(std::filesystem::exists(b));
}

// The play scene as a player sees it a second into a stage: not one flat colour.
TEST_F(AppWindowTest, APlaySceneShowsTheRoad) {
  for (int stage : {0, 9}) {
    const std::string shot = dir.path() + "/stage" + std::to_string(stage) + ".png";
    ASSERT_EQ(run("--window 180x320 --frames 90 --scene gameplay --stage " + std::to_string(stage) +
                  " --screenshot-at 1:" + shot),
              0)
        << output();
    Picture p;
    std::string error;
    ASSERT_TRUE(tl::ReadPng(shot, p.w, p.h, p.px, error)) << error << output();
    // The corner pixel stands for the background. Of the 57600 pixels in a 180 x 320 picture,
    // fewer than 51840 may lie within 8 of it, so at least a tenth must show something else.
    const std::uint8_t* corner = p.at(0, 0);
    const Color background = Color::Rgb(corner[0], corner[1], corner[2]);
    EXPECT_LT(p.count(background, 0, 0, -1, -1, 8), p.w * p.h * 9 / 10) << "stage " << stage;
  }
}

TEST_F(AppTest, HeadlessScreenshotsAreNotWrittenAndSaySo) {
  const std::string a = dir.path() + "/a.png", late = dir.path() + "/late.png";
  // Covers two cases in one run: a picture that comes due with no window to take it from, and one
  // whose time the 10 frames never reach. Neither makes the run fail, so the exit code is still 0.
  ASSERT_EQ(run("--headless --frames 10 --screenshot-at 0.05:" + a + " --screenshot-at 99:" + late), 0);
  EXPECT_FALSE(std::filesystem::exists(a));
  EXPECT_NE(output().find("a.png not written"), std::string::npos) << output();
  EXPECT_NE(output().find("late.png at 99 s not taken"), std::string::npos) << output();
}

TEST_F(AppTest, SceneAndStageStartARunDirectly) {
  ASSERT_EQ(run("--headless --frames 5 --scene gameplay --stage 4"), 0) << output();
  EXPECT_NE(output().find("Loaded scene 2 \"gameplay\""), std::string::npos) << output();
  // The Startup scene must not be named at all: the run goes straight to the scene asked for.
  EXPECT_EQ(output().find("\"Startup\""), std::string::npos) << output();
  // An unknown scene name ends the program with code 2. The next check reads this run's output,
  // since it has replaced that of the first.
  EXPECT_EQ(run("--headless --frames 5 --scene Nowhere"), 2);
  EXPECT_NE(output().find("no scene named 'Nowhere'"), std::string::npos) << output();
}

} // namespace

#endif
