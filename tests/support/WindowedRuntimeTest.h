#pragma once
// A fresh launch with a real SDL window and the GL backend attached. Without a display the
// test skips; scripts/test gives it one under Xvfb.
#if TRILANE_HAS_WINDOW

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/render/Renderer.h"
#include "platform/sdl/SdlWindow.h"
#include "support/Harness.h"
#include "support/Picture.h"

namespace testing_support {

class WindowedRuntimeTest : public RuntimeTest {
protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
      GTEST_SKIP() << "no display: windowed tests run under xvfb-run (scripts/test)";
    RuntimeTest::SetUp();
    std::string error;
    tl::WindowConfig wc;
    wc.width = 270;
    wc.height = 480;
    wc.vsync = false;
    window = tl::SdlWindow::Open(wc, error);
    if (!window) GTEST_SKIP() << "no window here: " << error;
    window->Attach(*runtime);
    auto backend = window->CreateRenderBackend(error);
    ASSERT_TRUE(backend) << error;
    renderer().setBackend(std::move(backend));
    emptyScene();
  }
  void TearDown() override {
    // GL objects go while their context is still there.
    runtime.reset();
    window.reset();
  }
  tl::Renderer& renderer() { return runtime->Module<tl::Renderer>(); }
  // The window's picture at the end of the next frame: name.png in the test's folder, also
  // kept under TRILANE_SHOT_DIR when that is set, to look at.
  Picture shoot(const std::string& name) {
    const std::string png = dir.path() + "/" + name + ".png";
    renderer().RequestScreenshot(png);
    frames(1);
    std::string error;
    Picture p = Picture::Read(png, error);
    EXPECT_TRUE(error.empty()) << error;
    if (const char* keep = std::getenv("TRILANE_SHOT_DIR"))
      std::filesystem::copy_file(png, std::string(keep) + "/" + name + ".png",
                                 std::filesystem::copy_options::overwrite_existing);
    return p;
  }

  std::unique_ptr<tl::SdlWindow> window;
};

} // namespace testing_support

#endif
