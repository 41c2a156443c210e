/*
 * Start sets the capture rate and resolves the folder once; Update then requests one unscaled
 * picture per frame, named by frame number.
 */
#include "tools/FrameScreenshotRecorder.h"

#include <cstdio>

#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "tools/CaptureFolder.h"

using namespace tl;

std::string FrameScreenshotRecorder::FrameFileName(long long frame) {
  char buf[32];
  // Padding keeps names sorted in frame order up to 9999.
  std::snprintf(buf, sizeof buf, "%04lld shot.png", frame);
  return buf;
}

void FrameScreenshotRecorder::Start() {
  Time::setCaptureFramerate(frameRate);
  dir_ = capture::Subfolder(folder).value_or(std::string());
}

void FrameScreenshotRecorder::Update() {
  if (dir_.empty()) return; // a refused folder records nothing
  CaptureScreenshot(dir_ + "/" + FrameFileName(Time::frameCount()), 1);
}
