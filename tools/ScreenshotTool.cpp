/*
 * Both keys lead to capture, which names each file by screen size and a stored counter.
 */
#include "tools/ScreenshotTool.h"

#include "data/StoredKeys.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/services/Settings.h"
#include "tools/CaptureFolder.h"

using namespace tl;

TL_OPS_BEGIN(ScreenshotTool, Component)
TL_OP(ScreeShorts)
TL_OPS_END()

void ScreenshotTool::Update() {
  if (Input::GetKeyDown("G")) capture(3);
  // The flag stays set, so further presses cannot stack a second series; the first picture comes
  // after two seconds.
  if (Input::GetKeyDown("S") && !takeScreenShots) {
    takeScreenShots = true;
    InvokeRepeating("ScreeShorts", 2.0f, 1.0f);
  }
}

void ScreenshotTool::ScreeShorts() { capture(1); }

void ScreenshotTool::capture(int scale) {
  Screen::SetResolution(720, 1280, false);
  resolution = Str(Screen::width(), "X", Screen::height());
  const int number = stored::number.get();
  // std::to_string never groups digits, whatever the locale says.
  const std::string file = "ScreenShot-" + resolution + "-" + std::to_string(number) + ".png";
  // Before ::, name lookup ignores functions, so this is the namespace, not the method.
  CaptureScreenshot(capture::Root() + "/" + file, scale);
  stored::number.set(number + 1);
}
