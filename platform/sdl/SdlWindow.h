#pragma once
// The desktop window through SDL2: a resizable portrait window with an OpenGL 3.3 core
// context (a plain 24-bit visual, no sRGB framebuffer), and its events fed to the
// runtime. No SDL header leaks out of here, so the app can include it.
//
// What the runtime sees:
// - The primary pointer from the left mouse button or the first finger, in drawable
//   pixels with the origin top left. Mouse events SDL makes up from touches are dropped,
//   so a tap never counts twice.
// - Escape and the Android back key as the back key; other keys by SDL's key name.
// - Focus lost or minimised: ApplicationPause(true); back: ApplicationPause(false),
//   each once per change.
// - Closing the window: Runtime::Quit. The screen size is the drawable size (high DPI).
#include <memory>
#include <string>

#include "platform/render/EdgeSmoothing.h"

namespace tl {

class Runtime;
class RenderBackend;

struct WindowConfig {
  int width = 540;
  int height = 960;
  std::string title = "Trilane";
  bool vsync = true;
  // An OpenGL ES 3.0 context in place of 3.3 core: what a phone has (and how the ES
  // shaders are checked on the desktop).
  bool gles = false;
  EdgeSmoothing edges = EdgeSmoothing::Auto;
};

class SdlWindow {
public:
  // Null with a reason when SDL, the window or the GL context will not come up.
  static std::unique_ptr<SdlWindow> Open(const WindowConfig& config, std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Hooks the runtime up: screen size, screen captures and resizes go through this window.
  // The window must outlive that runtime (its GL objects and hooks refer to it).
  void Attach(Runtime& runtime);
  // Drains SDL's queue into the runtime's input and application events.
  void PumpEvents(Runtime& runtime);
  // The GL renderer on this window's context; null with a reason when it cannot be made.
  std::unique_ptr<RenderBackend> CreateRenderBackend(std::string& error);
  void Present();

  int drawableWidth() const;
  int drawableHeight() const;
  // Whether the swap waits for the display (else the app paces frames itself).
  bool vsync() const { return vsync_; }
  bool paused() const { return paused_; }

  struct Impl;

private:
  SdlWindow();
  void setPaused(Runtime& runtime, bool paused);
  std::unique_ptr<Impl> impl_;
  bool vsync_ = false;
  bool paused_ = false;
  EdgeSmoothing edges_ = EdgeSmoothing::Auto;
};

} // namespace tl
