/*
 * Drives the developer tools by key presses and frames, with a fake screen capture in place of a
 * window. Each capture goes through runtime->screenCapture, which writes a small file and notes
 * its path in captured, and the tests compare that list. The hook belongs to the runtime, so a
 * relaunch needs giveWindow() again, while captured belongs to the fixture and keeps its entries
 * until cleared. The last tests cover the remap arithmetic and a static reference that must not
 * outlive its scene.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/services/Settings.h"
#include "support/Harness.h"
#include "tools/FrameScreenshotRecorder.h"
#include "tools/RemapUtility.h"
#include "tools/SceneReloadKey.h"
#include "tools/ScreenshotTool.h"

namespace {
namespace fs = std::filesystem;

// Stands in for a window: "captures" write a small file where the real one would write a PNG.
class DeveloperTools : public testing_support::RuntimeTest {
protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    giveWindow();
    emptyScene();
  }
  void giveWindow() {
    runtime->screenCapture = [this](const std::string& path, int scale) {
      // The scale is the file's whole content, so a test can read back what the tool asked for.
      std::ofstream(path) << scale;
      // Paths are noted relative to the data folder, so the expected names do not depend on where
      // that folder is.
      captured.push_back(fs::path(path).lexically_relative(dir.path()).string());
      return true;
    };
  }
  void press(const char* key) {
    runtime->input().queue({tl::InputEvent::Kind::KeyDown, {}, key});
    runtime->input().queue({tl::InputEvent::Kind::KeyUp, {}, key});
    frames(1);
  }
  std::vector<std::string> captured;
};

TEST_F(DeveloperTools, KeyGNumbersItsShotsAcrossRestarts) {
  scene().CreateObject("Tools").AddComponent<ScreenshotTool>();
  press("G");
  press("G");
  EXPECT_EQ(captured, (std::vector<std::string>{"captures/ScreenShot-720X1280-0.png",
                                                "captures/ScreenShot-720X1280-1.png"}));
  EXPECT_EQ(tl::PlayerPrefs::GetInt("number"), 2);
  std::ifstream shot(dir.path() + "/captures/ScreenShot-720X1280-1.png");
  int scale = 0;
  shot >> scale;
  EXPECT_EQ(scale, 3);

  makeRuntime(); // a relaunch on the same data folder
  captured.clear();
  giveWindow();
  emptyScene();
  scene().CreateObject("Tools").AddComponent<ScreenshotTool>();
  press("G");
  EXPECT_EQ(captured, (std::vector<std::string>{"captures/ScreenShot-720X1280-2.png"}));
}

TEST_F(DeveloperTools, KeySCapturesOncePerSecondAfterTwoSeconds) {
  scene().CreateObject("Tools").AddComponent<ScreenshotTool>();
  press("S");
  seconds(1.9);
  EXPECT_TRUE(captured.empty());
  // The first shot is due at 2 s: none by 1.9 s, one by 2.1 s. Five more seconds bring those due
  // at 3, 4, 5, 6 and 7 s, six in all. A second series would push the count higher.
  seconds(0.2);
  EXPECT_EQ(captured.size(), 1u);
  press("S"); // a second press starts no second series
  seconds(5);
  EXPECT_EQ(captured.size(), 6u);
}

TEST_F(DeveloperTools, FrameRecorderPadsNumbersAndStaysInsideTheCaptureFolder) {
  EXPECT_EQ(FrameScreenshotRecorder::FrameFileName(7), "0007 shot.png");
  EXPECT_EQ(FrameScreenshotRecorder::FrameFileName(123), "0123 shot.png");
  EXPECT_EQ(FrameScreenshotRecorder::FrameFileName(12345), "12345 shot.png");

  auto& rec = scene().CreateObject("Recorder").AddComponent<FrameScreenshotRecorder>();
  frames(1); // it starts here
  // Measured after the recorder's first frame, when its rate is in force: five frames at 25 per
  // second move the clock by 0.2 s.
  const double before = runtime->time().time;
  frames(5);
  EXPECT_NEAR(runtime->time().time - before, 5.0 / 25.0, 1e-9); // fixed capture rate
  ASSERT_FALSE(captured.empty());
  EXPECT_EQ(fs::path(captured.back()).parent_path().string(), "captures/ScreenshotFolder");
  tl::Destroy(rec.gameObject());
  // The capture rate is a setting of the clock, so it is reset here by hand for the frames that
  // follow.
  tl::Time::setCaptureFramerate(0);

  // A parent, a path through the parent, an absolute path, a nested path and an empty name. Each
  // must be refused with a log line and no capture.
  for (const char* bad : {"..", "../outside", "/tmp/abs", "a/b", ""}) {
    tl::LogCapture log;
    captured.clear();
    auto& r = scene().CreateObject("Bad").AddComponent<FrameScreenshotRecorder>();
    r.folder = bad;
    frames(2);
    EXPECT_TRUE(captured.empty()) << bad;
    EXPECT_TRUE(log.contains("refused")) << bad;
    tl::Destroy(r.gameObject());
    frames(1);
  }
  EXPECT_FALSE(fs::exists(dir.path() + "/outside"));
}

TEST_F(DeveloperTools, HeadlessCapturesWriteNothing) {
  runtime->screenCapture = nullptr;
  scene().CreateObject("Tools").AddComponent<ScreenshotTool>();
  press("G");
  // The number moves on even when there is nothing to capture with.
  EXPECT_EQ(tl::PlayerPrefs::GetInt("number"), 1);
  EXPECT_TRUE(fs::is_empty(dir.path() + "/captures"));
}

TEST_F(DeveloperTools, KeyRReloadsTheActiveScene) {
  scene().CreateObject("Reload").AddComponent<SceneReloadKey>();
  tl::GameObject* marker = &scene().CreateObject("Marker");
  // The handle turns false once its object is destroyed, so it can be tested after the reload,
  // when the raw pointer can no longer be used.
  tl::Handle<tl::GameObject> h(marker);
  tl::LogCapture log;
  press("R");
  frames(1);
  EXPECT_FALSE(h);
  EXPECT_TRUE(log.contains("Loaded scene 0 \"Test\""));
}

TEST(RemapUtility, MapsLinearlyWithoutClamping) {
  // 5 is half of 0 to 10, giving 150. 15 is one and a half times the range, giving 250, past the
  // upper end of 200.
  EXPECT_FLOAT_EQ(RemapUtility::Remap(5, 0, 10, 100, 200), 150);
  EXPECT_FLOAT_EQ(RemapUtility::Remap(15, 0, 10, 100, 200), 250);
}

} // namespace

#include "tools/InertComponents.h"

namespace {
class InertComponents : public testing_support::RuntimeTest {};

TEST_F(InertComponents, ButtonTexturesRegisterWhileTheirSceneLives) {
  emptyScene();
  auto& t = scene().CreateObject("Textures").AddComponent<SameButtonTextures>();
  EXPECT_EQ(SameButtonTextures::Static.get(), &t);
  runtime->LoadScene("Test");
  EXPECT_FALSE(SameButtonTextures::Static); // never a dangling reference after a load
  EXPECT_EQ(WeightMarker().weight, 1);
}
} // namespace
