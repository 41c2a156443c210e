/*
 * Opens an SDL window with a GL context, lets a renderer draw to it and turns SDL's event queue
 * into runtime calls. Open acquires things step by step; when a step fails it returns null and the
 * destructor gives back whatever had been acquired by then. Attach hands the runtime the drawable
 * size and two hooks, and PumpEvents afterwards keeps that size, the pause state and the input
 * queue current. Mouse and finger positions are both converted to drawable pixels before the
 * PointerTracker gets them. The renderer's present callback leads back into this window, so the
 * window has to outlive the renderer.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/gl/GlRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/sdl/PointerTracker.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace tl {

// A handle stays null, and ownsVideo false, until its step in Open has succeeded, so the
// destructor can run after any partial start.
struct SdlWindow::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool ownsVideo = false;
  PointerTracker pointer;

  // Releases in reverse order of creation: the context before the window it belongs to, and the
  // video subsystem last.
  ~Impl() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    if (ownsVideo) {
      // SDL counts subsystem starts, so this gives back one reference. If another subsystem such
      // as audio is still running, SDL_WasInit is not 0 and SDL_Quit is left to a later owner.
      SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
      // The last one out also lets SDL close its system connections (D-Bus and the like).
      if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
  }

  // Mouse coordinates are window points; the game works in drawable pixels.
  Vec2 toPixels(int x, int y) const {
    // On a high-DPI display a 540-point-wide window may be 1080 pixels wide, so x = 270 becomes
    // 270 * 1080 / 540 = 540. The max with 1 avoids a division by zero when the window reports no
    // size.
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    return {static_cast<float>(x) * static_cast<float>(dw) / static_cast<float>(std::max(1, ww)),
            static_cast<float>(y) * static_cast<float>(dh) / static_cast<float>(std::max(1, wh))};
  }
  // SDL gives finger positions as fractions of the window, so the drawable size alone is enough:
  // 0.5 across 1080 pixels is 540.
  Vec2 fingerPixels(float nx, float ny) const {
    int dw = 1, dh = 1;
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    return {nx * static_cast<float>(dw), ny * static_cast<float>(dh)};
  }
};

// SDL's system connections and the GL driver keep allocations for the life of the process
// (some made on its own threads from ones made here); they are not ours to free. While a
// window is open the leak checker looks away on this thread; headless runs, which cover
// all of our own code, keep it.
SdlWindow::SdlWindow() : impl_(std::make_unique<Impl>()) {
#if defined(__SANITIZE_ADDRESS__)
  // Balanced by __lsan_enable in the destructor. The setting belongs to the thread, so the window
  // has to be destroyed on the thread that created it.
  __lsan_disable();
#endif
}

SdlWindow::~SdlWindow() {
  // Reset by hand so that SDL's teardown still runs with the leak checker off; left to itself,
  // impl_ would be destroyed after this body, when the checker is on again.
  impl_.reset();
#if defined(__SANITIZE_ADDRESS__)
  __lsan_enable();
#endif
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowConfig& config, std::string& error) {
  // The constructor is private, so make_unique cannot be used here. Each early return below
  // destroys w, which cleans up through Impl.
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  Impl& m = *w->impl_;
  // We read touches ourselves; mouse events made up from them must not become touches
  // again, and real mice must not become touches either.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Makes Android deliver the back button as an SDLK_AC_BACK key event, which PumpEvents turns
  // into the back key.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("SDL video: ") + SDL_GetError();
    return nullptr;
  }
  m.ownsVideo = true;
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, config.gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      config.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_FRAMEBUFFER_SRGB_CAPABLE, 0);
  m.window =
      SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                       config.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!m.window) {
    error = std::string("window: ") + SDL_GetError();
    return nullptr;
  }
  m.context = SDL_GL_CreateContext(m.window);
  if (!m.context) {
    error =
        std::string(config.gles ? "OpenGL ES 3.0 context: " : "OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(m.window, m.context);
  // Needs the context to be current. vsync_ records what was achieved, not what was asked for: if
  // the driver refuses the interval it stays false.
  w->vsync_ = config.vsync && SDL_GL_SetSwapInterval(1) == 0;
  w->edges_ = config.edges;
  if (!config.vsync) SDL_GL_SetSwapInterval(0);
  return w;
}

int SdlWindow::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return w;
}

int SdlWindow::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return h;
}

void SdlWindow::Attach(Runtime& runtime) {
  runtime.setScreenSize(drawableWidth(), drawableHeight());
  // Returning true means the request reached the renderer, not that an image has been written.
  runtime.screenCapture = [&runtime](const std::string& path, int scale) {
    runtime.Module<Renderer>().RequestScreenshot(path, scale);
    return true;
  };
  SDL_Window* window = impl_->window;
  runtime.windowResizer = [window, &runtime, this](int width, int height, bool fullScreen) {
    if (width <= 0 || height <= 0) return;
    // Full screen is left before the size is set, because SDL does not resize a full-screen
    // window. When entering it, width and height are just checked for being positive; the
    // desktop's own size is used.
    SDL_SetWindowFullscreen(window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullScreen) SDL_SetWindowSize(window, width, height);
    if (drawableWidth() > 0 && drawableHeight() > 0) runtime.setScreenSize(drawableWidth(), drawableHeight());
  };
}

std::unique_ptr<RenderBackend> SdlWindow::CreateRenderBackend(std::string& error) {
  // GL calls act on the calling thread's current context, so it is made current before the backend
  // is created.
  SDL_GL_MakeCurrent(impl_->window, impl_->context);
  auto gl = GlRenderBackend::Create([this] { Present(); }, edges_, error);
  if (gl)
    Log::Info(Str("Drawing with ", gl->description(), vsync_ ? ", vsync" : ", paced at 60 fps", ", edges ",
                  NameOf(gl->edgeSmoothing())));
  return gl;
}

void SdlWindow::Present() { SDL_GL_SwapWindow(impl_->window); }

void SdlWindow::setPaused(Runtime& runtime, bool paused) {
  // One change can arrive as several events, such as focus lost and then minimised; the runtime
  // hears about the first and the rest stop here.
  if (paused_ == paused) return;
  paused_ = paused;
  runtime.ApplicationPause(paused);
}

void SdlWindow::PumpEvents(Runtime& runtime) {
  Impl& m = *impl_;
  InputState& input = runtime.input();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
    case SDL_QUIT: runtime.Quit(); break;
    case SDL_APP_WILLENTERBACKGROUND: setPaused(runtime, true); break;
    case SDL_APP_DIDENTERFOREGROUND: setPaused(runtime, false); break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
      case SDL_WINDOWEVENT_FOCUS_LOST:
      case SDL_WINDOWEVENT_MINIMIZED: setPaused(runtime, true); break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
      case SDL_WINDOWEVENT_RESTORED: setPaused(runtime, false); break;
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      // The event carries a size in window points, so the drawable size is read afresh instead.
      case SDL_WINDOWEVENT_RESIZED:
        // A minimised window may report no size at all; the game keeps the last real one.
        if (drawableWidth() > 0 && drawableHeight() > 0)
          runtime.setScreenSize(drawableWidth(), drawableHeight());
        break;
      case SDL_WINDOWEVENT_CLOSE: runtime.Quit(); break;
      default: break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT)
        m.pointer.mouseDown(m.toPixels(e.button.x, e.button.y), e.button.which == SDL_TOUCH_MOUSEID, input);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT)
        m.pointer.mouseUp(m.toPixels(e.button.x, e.button.y), e.button.which == SDL_TOUCH_MOUSEID, input);
      break;
    case SDL_MOUSEMOTION:
      // Motion is passed on whether or not a button is held.
      m.pointer.mouseMove(m.toPixels(e.motion.x, e.motion.y), e.motion.which == SDL_TOUCH_MOUSEID, input);
      break;
    case SDL_FINGERDOWN:
      m.pointer.fingerDown(e.tfinger.fingerId, m.fingerPixels(e.tfinger.x, e.tfinger.y), input);
      break;
    case SDL_FINGERMOTION:
      m.pointer.fingerMove(e.tfinger.fingerId, m.fingerPixels(e.tfinger.x, e.tfinger.y), input);
      break;
    case SDL_FINGERUP:
      m.pointer.fingerUp(e.tfinger.fingerId, m.fingerPixels(e.tfinger.x, e.tfinger.y), input);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat is dropped, so a held key gives one down and one up.
      if (e.key.repeat) break;
      const bool down = e.type == SDL_KEYDOWN;
      const SDL_Keycode key = e.key.keysym.sym;
      if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
        input.queue({down ? InputEvent::Kind::BackDown : InputEvent::Kind::BackUp, {}, {}});
        break;
      }
      // SDL returns an empty name for a key it cannot name; such keys are ignored.
      const char* name = SDL_GetKeyName(key);
      if (name && *name) input.queue({down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, {}, name});
      break;
    }
    default: break;
    }
  }
}

} // namespace tl
