#include "app/App.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include <unistd.h>

#include "app/Options.h"
#include "app/Script.h"
#include "data/SelectedStage.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/Renderer.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"
#include "platform/services/StoredFile.h"
#include "platform/ui/UiOverlayPainter.h"
#include "scenes/Scenes.h"

#if TRILANE_HAS_WINDOW
#include "platform/gl/TtfGlyphRasterizer.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlWindow.h"
#endif

namespace app {

int Run(const std::vector<std::string>& args) {
  const ParseResult parsed = ParseOptions(args);
  if (!parsed.options) {
    std::fprintf(stderr, "trilane: %s\n", parsed.error.c_str());
    return 2;
  }
  const Options& o = *parsed.options;
  if (o.help) {
    std::fputs(HelpText().c_str(), stdout);
    return 0;
  }
  if (!o.logFile.empty() && !tl::Log::OpenFile(o.logFile)) {
    std::fprintf(stderr, "trilane: cannot open the log file %s\n", o.logFile.c_str());
    return 2;
  }

  std::vector<ScriptEvent> script;
  if (!o.scriptFile.empty()) {
    // A monkey's hour of input is a few MB; nothing longer is a script of ours.
    const tl::FileRead read = tl::ReadRegularFile(o.scriptFile, std::size_t{64} << 20);
    if (read.status != tl::FileRead::Status::Ok) {
      std::fprintf(stderr, "trilane: cannot read the script %s: %s\n", o.scriptFile.c_str(),
                   read.status == tl::FileRead::Status::Missing ? "no such file" : read.reason.c_str());
      return 2;
    }
    const std::string* text = &read.text;
    ScriptParse sp = ParseScript(*text);
    if (!sp.ok()) {
      std::fprintf(stderr, "trilane: %s: %s\n", o.scriptFile.c_str(), sp.error.c_str());
      return 2;
    }
    script = std::move(sp.events);
  }

  tl::RuntimeConfig config;
  config.dataDir = o.dataDir.empty() ? tl::DefaultDataDir() : o.dataDir;
  // Progress kept only in memory is lost at exit: a folder that cannot hold it stops the launch.
  if (!tl::EnsureDir(config.dataDir) || ::access(config.dataDir.c_str(), W_OK | X_OK) != 0) {
    std::fprintf(stderr,
                 "trilane: %scannot keep files in %s: it is not a folder that can be made and written\n",
                 o.dataDir.empty() ? "" : "--data-dir: ", config.dataDir.c_str());
    return o.dataDir.empty() ? 1 : 2;
  }
  std::string lockError;
  const auto folderLock = tl::DataFolderLock::Acquire(config.dataDir, lockError);
  if (!folderLock) {
    std::fprintf(stderr, "trilane: %s; quit that one first, or give this one another --data-dir\n",
                 lockError.c_str());
    return 4;
  }
  config.seed = o.seed;
  config.headless = o.headless;
  config.timeServer = o.timeServer;
  config.ads = o.ads;
  if (!o.storePage.empty()) config.storePage = o.storePage;
  config.screenWidth = o.windowWidth ? o.windowWidth : (o.headless ? 1080 : 540);
  config.screenHeight = o.windowHeight ? o.windowHeight : (o.headless ? 1920 : 960);
#if TRILANE_HAS_WINDOW
  std::unique_ptr<tl::SdlWindow> window;
  if (!o.headless) {
    tl::WindowConfig wc;
    wc.width = config.screenWidth;
    wc.height = config.screenHeight;
    wc.edges = o.edges;
    std::string error;
    window = tl::SdlWindow::Open(wc, error);
    if (!window) {
      std::fprintf(stderr, "trilane: cannot open a window: %s (--headless runs without one)\n",
                   error.c_str());
      return 1;
    }
  }
#else
  if (!o.headless) {
    tl::Log::Warning("No window backend in this build; running headless");
    config.headless = true;
  }
#endif

  tl::Runtime runtime(config);
#if TRILANE_HAS_WINDOW
  tl::UseSdlAudio(runtime); // headless keeps the null backend
#endif
  tl::ParseNetworkMode(o.network, runtime.services().device.reachabilityOverride);
  if (auto* store = dynamic_cast<tl::LocalPurchaseService*>(runtime.services().purchases.get())) {
    tl::StoreMode mode = tl::StoreMode::Ok;
    tl::ParseStoreMode(o.store, mode);
    store->mode(mode);
  }
  tl::Renderer& renderer = runtime.Module<tl::Renderer>();
#if TRILANE_HAS_WINDOW
  if (window) {
    window->Attach(runtime);
    std::string error;
    auto backend = window->CreateRenderBackend(error);
    if (!backend) {
      std::fprintf(stderr, "trilane: cannot draw in the window: %s (--headless runs without one)\n",
                   error.c_str());
      return 1;
    }
    renderer.setBackend(std::move(backend));
    // The UI over the 3D scene, with DejaVu Sans from --font-dir or the usual places.
    runtime.Module<tl::UiOverlayPainter>().setRasterizer(std::make_unique<tl::TtfGlyphRasterizer>(o.fontDir));
  }
#endif
  scenes::RegisterAll(runtime);
  if (!o.scene.empty() && !runtime.HasScene(o.scene)) {
    std::fprintf(stderr, "trilane: --scene: there is no scene named '%s'\n", o.scene.c_str());
    return 2;
  }
  // Set after the runtime starts: a fresh launch resets every class-wide field.
  if (o.stage >= 0) SelectedStage::PlayerIndex = o.stage;
  if (o.scene.empty())
    runtime.LoadScene(scenes::kStartupBuildIndex);
  else
    runtime.LoadScene(o.scene);

  std::vector<ScreenshotAt> shots = o.screenshots;
  std::stable_sort(shots.begin(), shots.end(),
                   [](const ScreenshotAt& a, const ScreenshotAt& b) { return a.seconds < b.seconds; });
  std::size_t nextShot = 0;

  ScriptPlayer player(std::move(script));
  player.skipMissingControls(o.skipMissingControls);
  const bool hasScript = !o.scriptFile.empty();
  int status = 0;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point launch = Clock::now();
  Clock::time_point last = launch;
  double now = 0;
  // The replay clock of a window: real time, but a stalled frame (the first render, a slow
  // machine) counts at most a tenth of a second, so the script's events never bunch up into
  // one frame and land where they were timed relative to each other.
  double replayClock = 0;
  long long ranFrames = 0;
  // A developer's timer: which frames stall, and in which scene.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> frameTimes(nullptr, &std::fclose);
  if (!o.frameTimesFile.empty()) {
    frameTimes.reset(std::fopen(o.frameTimesFile.c_str(), "w"));
    if (!frameTimes)
      tl::Log::Warning(tl::Str("--frame-times: ", o.frameTimesFile, " cannot be written"));
    else
      std::fputs("frame scene ms\n", frameTimes.get());
  }
  for (long long frame = 0; o.frames < 0 || frame < o.frames; ++frame) {
    double dt = 1.0 / 60.0;
    now = static_cast<double>(frame) / 60.0;
    const Clock::time_point frameStart = Clock::now();
#if TRILANE_HAS_WINDOW
    if (window) {
      window->PumpEvents(runtime);
      if (runtime.quitRequested()) break;
      // A window runs on real time.
      dt = std::chrono::duration<double>(frameStart - last).count();
      if (frame > 0) replayClock += std::min(dt, 0.1);
      now = replayClock;
      last = frameStart;
    }
#endif
    const auto st = player.feed(runtime, now);
    if (st == ScriptPlayer::Status::MissingControl) {
      status = 3;
      break;
    }
    if (st == ScriptPlayer::Status::Quit) break;
    for (; nextShot < shots.size() && shots[nextShot].seconds <= now; ++nextShot)
      renderer.RequestScreenshot(shots[nextShot].file);
    const Clock::time_point stepStart = Clock::now();
    runtime.Step(dt);
    if (frameTimes)
      std::fprintf(frameTimes.get(), "%lld %s %.2f\n", frame, tl::SceneManager::activeSceneName().c_str(),
                   std::chrono::duration<double, std::milli>(Clock::now() - stepStart).count());
    ++ranFrames;
    if (runtime.quitRequested()) break;
    // A replay without an explicit end stops once its last event is played.
    if (hasScript && o.frames < 0 && player.finished()) break;
      // Headless with neither frames nor script: nothing will ever stop it but a quit.
#if TRILANE_HAS_WINDOW
    // Without vsync (or minimised, where the swap returns at once) pace to 60 frames a second.
    if (window && (!window->vsync() || window->paused()))
      std::this_thread::sleep_until(frameStart + std::chrono::microseconds(16667));
#endif
  }
  for (std::size_t i = nextShot; i < shots.size(); ++i)
    tl::Log::Warning(tl::Str("Screenshot ", shots[i].file, " at ", shots[i].seconds,
                             " s not taken: the run ended at ", now, " s"));
  // How much of the run was played, for whoever reads the log of a replay that quit early.
  tl::Log::Info(tl::Str("Ran ", ranFrames, " frames, ", now, " s"));
  runtime.Quit();
  tl::Log::CloseFile();
  return status;
}

} // namespace app
