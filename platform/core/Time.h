#pragma once
// Game clocks. Game code reads time only from here, never from the wall clock.

namespace tl {

struct TimeState {
  double time = 0;         // game time since launch (fixed time inside a fixed step)
  double frameTime = 0;    // game time of the current frame
  double fixedTime = 0;    // game time of the latest fixed step
  double unscaledTime = 0; // real time since launch
  double deltaTime = 0;    // this frame's game seconds (the fixed step inside one)
  double frameDeltaTime = 0;
  double unscaledDeltaTime = 0; // this frame's real seconds
  double fixedDeltaTime = 0.02;
  double timeScale = 1;
  double levelLoadTime = 0; // game time at which the active scene loaded
  double maximumDeltaTime = 1.0 / 3.0;
  // Above 0: every frame counts as 1 / captureFramerate seconds, however long it takes
  // (frame-by-frame captures).
  int captureFramerate = 0;
  long long frameCount = 0;
  bool inFixedStep = false;
};

struct Time {
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static float time();
  static double timeAsDouble();
  static float unscaledTime();
  static float timeSinceLevelLoad();
  static float timeScale();
  // Negative scales are taken as 0.
  static void setTimeScale(float scale);
  static long long frameCount();
  static int captureFramerate();
  static void setCaptureFramerate(int framesPerSecond);
};

} // namespace tl
