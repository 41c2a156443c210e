#pragma once
// Developer screenshots: G takes one at three times the screen size, S starts one capture
// a second. Files are numbered by the stored "number".
#include <string>

#include "platform/core/Object.h"

class ScreenshotTool : public tl::Component {
public:
  TL_OPS()
  bool takeScreenShots = false;
  std::string resolution;

  void Update() override;
  // One capture of the repeated series; run as the repeating call "ScreeShorts".
  void ScreeShorts();

private:
  void capture(int scale);
};
