#include "app/App.h"

#include <cstdio>

#include "app/Options.h"
#include "app/Script.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "scenes/Scenes.h"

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
    const auto text = tl::ReadWholeFile(o.scriptFile);
    if (!text) {
      std::fprintf(stderr, "trilane: cannot read the script %s\n", o.scriptFile.c_str());
      return 2;
    }
    ScriptParse sp = ParseScript(*text);
    if (!sp.ok()) {
      std::fprintf(stderr, "trilane: %s: %s\n", o.scriptFile.c_str(), sp.error.c_str());
      return 2;
    }
    script = std::move(sp.events);
  }

  tl::RuntimeConfig config;
  config.dataDir = o.dataDir.empty() ? tl::DefaultDataDir() : o.dataDir;
  config.seed = o.seed;
  config.headless = o.headless;
  config.timeServer = o.timeServer;
  config.screenWidth = o.windowWidth ? o.windowWidth : (o.headless ? 1080 : 540);
  config.screenHeight = o.windowHeight ? o.windowHeight : (o.headless ? 1920 : 960);
  if (!o.headless) {
    tl::Log::Warning("No window backend in this build yet; running headless");
    config.headless = true;
  }

  tl::Runtime runtime(config);
  tl::ParseNetworkMode(o.network, runtime.services().device.reachabilityOverride);
  scenes::RegisterAll(runtime);
  runtime.LoadScene(scenes::kStartupBuildIndex);

  ScriptPlayer player(std::move(script));
  const bool hasScript = !o.scriptFile.empty();
  int status = 0;
  for (long long frame = 0; o.frames < 0 || frame < o.frames; ++frame) {
    const double now = static_cast<double>(frame) / 60.0;
    const auto st = player.feed(runtime, now);
    if (st == ScriptPlayer::Status::MissingControl) {
      status = 3;
      break;
    }
    if (st == ScriptPlayer::Status::Quit) break;
    runtime.Step(1.0 / 60.0);
    if (runtime.quitRequested()) break;
    // A replay without an explicit end stops once its last event is played.
    if (hasScript && o.frames < 0 && player.finished()) break;
    // Headless with neither frames nor script: nothing will ever stop it but a quit.
  }
  runtime.Quit();
  tl::Log::CloseFile();
  return status;
}

} // namespace app
