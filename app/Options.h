#pragma once
// The command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/EdgeSmoothing.h"

namespace app {

// A picture of the window at a time of the run (seconds since launch).
struct ScreenshotAt {
  double seconds = 0;
  std::string file;
};

struct Options {
  bool headless = false;
  std::string dataDir; // empty: the user's data folder
  std::uint64_t seed = 1;
  bool seedGiven = false;
  long long frames = -1; // -1: run until quit
  int windowWidth = 0;   // 0: the default for the mode
  int windowHeight = 0;
  std::string logFile;
  std::string scriptFile;
  bool skipMissingControls = false; // monkeys: a click on no control is logged and skipped
  std::string timeServer = "pool.ntp.org";
  std::string network = "auto";          // auto, none, mobile or local
  std::string ads = "ok";                // the local ad network: ok, none, skip or slow
  std::vector<ScreenshotAt> screenshots; // in the order given
  std::string scene;                     // empty: the start-up scene
  std::string fontDir;                   // empty: $TRILANE_FONT_DIR, else the system's font folders
  int stage = -1;                        // -1: as stored
  std::string storePage;                 // empty: the runtime's default
  std::string store = "ok";              // the local store: ok, fail or slow
  std::string frameTimesFile;            // empty: no per-frame timing
  tl::EdgeSmoothing edges = tl::EdgeSmoothing::Auto;
  bool help = false;
};

struct ParseResult {
  std::optional<Options> options;
  std::string error; // set when options is empty
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string HelpText();

} // namespace app
