// A real window: the capture files are real pictures.
#if TRILANE_HAS_WINDOW

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/core/Input.h"
#include "platform/gl/PngWriter.h"
#include "platform/render/Render.h"
#include "platform/render/Renderer.h"
#include "platform/services/Settings.h"
#include "support/WindowedRuntimeTest.h"
#include "tools/FrameScreenshotRecorder.h"
#include "tools/ScreenshotTool.h"

namespace {
namespace fs = std::filesystem;

// The capture tools with a real window: the files are real PNGs in the capture folder.
class CaptureWindow : public testing_support::WindowedRuntimeTest {
protected:
  void SetUp() override {
    WindowedRuntimeTest::SetUp();
    // A skip or a fatal failure in the base SetUp only returns from that function. Without this
    // check the lines below would use a scene that may not exist.
    if (IsSkipped() || HasFatalFailure()) return;
    auto& cam = scene().CreateObject("Camera").AddComponent<tl::Camera>();
    cam.backgroundColor = tl::Color::Rgb(40, 60, 120);
  }
  void press(const char* key) {
    runtime->input().queue({tl::InputEvent::Kind::KeyDown, {}, key});
    runtime->input().queue({tl::InputEvent::Kind::KeyUp, {}, key});
    frames(2);
  }
  // Decodes the whole file, so an empty or cut-off picture fails as well as a missing one.
  bool isPng(const std::string& path) {
    int w = 0, h = 0;
    std::vector<std::uint8_t> px;
    std::string error;
    return tl::ReadPng(path, w, h, px, error) && w > 0 && h > 0;
  }
};

TEST_F(CaptureWindow, KeyGWritesNumberedShotsAtTheToolsSize) {
  // The shot number is kept in the stored key "number", which holds the next one to use: two
  // presses write 0 and 1 and leave 2.
  scene().CreateObject("Tools").AddComponent<ScreenshotTool>();
  press("G");
  press("G");
  const std::string captures = dir.path() + "/captures/";
  EXPECT_TRUE(isPng(captures + "ScreenShot-720X1280-0.png"));
  EXPECT_TRUE(isPng(captures + "ScreenShot-720X1280-1.png"));
  EXPECT_EQ(tl::PlayerPrefs::GetInt("number"), 2);
}

TEST_F(CaptureWindow, FrameRecorderWritesPaddedFrameNumbers) {
  auto& rec = scene().CreateObject("Recorder").AddComponent<FrameScreenshotRecorder>();
  runtime->time().frameCount = 6; // the next frame is frame 7
  frames(2);
  // The next frame is 12345, which has more digits than the four-digit padding and must be written
  // in full, not cut.
  runtime->time().frameCount = 12344;
  frames(2);
  // Switched off before the files are checked, so the recorder takes no further frames.
  rec.setEnabled(false);
  const std::string folder = dir.path() + "/captures/ScreenshotFolder/";
  EXPECT_TRUE(isPng(folder + "0007 shot.png"));
  EXPECT_TRUE(isPng(folder + "12345 shot.png"));
}

} // namespace

#endif
