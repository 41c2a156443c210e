#pragma once
// Records every frame to numbered PNGs at a fixed capture rate, for trailers.
#include <string>

#include "platform/core/Object.h"

class FrameScreenshotRecorder : public tl::Component {
public:
  std::string folder = "ScreenshotFolder";
  int frameRate = 25;

  void Start() override;
  void Update() override;

  // "0007 shot.png": the frame number padded to at least four digits.
  static std::string FrameFileName(long long frame);

private:
  std::string dir_;
};
