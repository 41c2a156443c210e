/*
 * Turns the argument list into either a filled Options or one error message, which Run prints
 * before it exits with status 2. ParseOptions walks the arguments from left to right, and a small
 * lambda fetches an option's value and moves the index past it. Numbers and sizes go through the
 * local helpers, while modes and addresses go through the platform's parsers. The first bad
 * argument ends the parse, so no half-filled Options reaches the caller. The network, ads and
 * store modes are only checked here and stay text in the result.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <string>

#include "data/StageTable.h"
#include "platform/services/Device.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/services/NetworkTime.h"
#include "platform/services/Purchases.h"

namespace app {
namespace {
// The whole text must be one number: from_chars stops at the first character it cannot use, so
// "12x" leaves p short of end and fails. It also takes no leading space or plus sign, and no minus
// sign for an unsigned type. On "12x" out has already become 12, so callers must not use it after
// a false.
template <typename T> bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

// Splits at the first 'x': "540x960" gives 540 and 960, while "540x960x2" fails because "960x2" is
// not a number. Both sides must lie between 1 and 16384. w and h may have been written even when
// the result is false.
bool ParseSize(const std::string& text, int& w, int& h) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w > 0 && h > 0 &&
         w <= 16384 && h <= 16384;
}
} // namespace

std::string HelpText() {
  // The defaults named here are plain text copied from elsewhere: the seed is set in Options, the
  // window sizes in Run. A change there has to be repeated here.
  return "Usage: trilane [options]\n"
         "  --help               show this text\n"
         "  --headless           no window and no sound device; frames of exactly 1/60 s\n"
         "  --data-dir DIR       where settings and service records live\n"
         "                       (default: $XDG_DATA_HOME/trilane or ~/.local/share/trilane)\n"
         "  --seed N             seed of the random source (default 1)\n"
         "  --frames N           stop after N frames\n"
         "  --window WxH         screen size in pixels (default 540x960, headless 1080x1920)\n"
         "  --log FILE           write the log to FILE (default: standard error)\n"
         "  --script FILE        replay timed input from FILE\n"
         "  --skip-missing-controls  a scripted click on no visible control is logged and\n"
         "                       skipped instead of ending the run (random-input tests)\n"
         "  --time-server HOST[:PORT]  SNTP server for network time (default pool.ntp.org)\n"
         "  --network MODE       auto, none, mobile or local (default auto: from the routes)\n"
         "  --ads MODE           the local ad network: ok (ready after 1 s, rewards after 5 s),\n"
         "                       none (never ready), skip (every ad skipped) or slow (ready\n"
         "                       after 20 s, answers too late); default ok\n"
         "  --screenshot-at SECONDS:FILE.png  write a PNG of the window at that time of the run\n"
         "                       (repeatable; headless writes none and says so)\n"
         "  --scene NAME         start in that scene instead of the start-up scene\n"
         "  --stage N            the selected stage, from 0\n"
         "  --font-dir DIR       where DejaVuSans.ttf and DejaVuSans-Bold.ttf are\n"
         "                       (default: $TRILANE_FONT_DIR, else the system's fonts)\n"
         "  --store-page URL     the http(s) page that the menu's \"More\" opens\n"
         "  --store MODE         the local store: ok (default), fail or slow (answers 10 s after the "
         "confirm)\n"
         "  --frame-times FILE   write each frame's scene and time (ms) to FILE, one a line\n"
         "                       (for finding frames that stall)\n"
         "  --edges MODE         how the window smooths edges: auto (default: 4x multisampling\n"
         "                       on a GPU, fxaa on a software renderer), msaa, fxaa or off\n";
}

// A repeated option overwrites its earlier value, except --screenshot-at, which adds to a list.
// --help only sets a flag and the parse goes on, so a bad option after it still gives an error
// instead of the help text.
ParseResult ParseOptions(const std::vector<std::string>& args) {
  Options o;
  // Returns an empty string on success, otherwise the error. i is taken by reference and left on
  // the value, so the loop's own increment lands on the next option. The value is taken as it
  // stands: an empty argument succeeds, which is why several options test for empty afterwards.
  auto value = [&](std::size_t& i, const std::string& flag, std::string& out) -> std::string {
    if (i + 1 >= args.size()) return flag + " needs a value";
    out = args[++i];
    return {};
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string v, err;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--data-dir") {
      if (!(err = value(i, a, o.dataDir)).empty()) return {std::nullopt, err};
      // An empty folder would quietly mean the user's own saves.
      if (o.dataDir.empty()) return {std::nullopt, "--data-dir needs a folder"};
    } else if (a == "--seed") {
      if (!(err = value(i, a, v)).empty()) return {std::nullopt, err};
      if (!ParseNumber(v, o.seed)) return {std::nullopt, "--seed needs a whole number, not '" + v + "'"};
      o.seedGiven = true;
    } else if (a == "--frames") {
      if (!(err = value(i, a, v)).empty()) return {std::nullopt, err};
      // A negative count means "until quit" inside Options, so it cannot be asked for by number. 0
      // is accepted and runs no frame at all.
      if (!ParseNumber(v, o.frames) || o.frames < 0)
        return {std::nullopt, "--frames needs a count of frames, not '" + v + "'"};
    } else if (a == "--window") {
      if (!(err = value(i, a, v)).empty()) return {std::nullopt, err};
      if (!ParseSize(v, o.windowWidth, o.windowHeight))
        return {std::nullopt, "--window needs WIDTHxHEIGHT in pixels, not '" + v + "'"};
    } else if (a == "--log") {
      if (!(err = value(i, a, o.logFile)).empty()) return {std::nullopt, err};
      if (o.logFile.empty()) return {std::nullopt, "--log needs a file"};
    } else if (a == "--script") {
      if (!(err = value(i, a, o.scriptFile)).empty()) return {std::nullopt, err};
      if (o.scriptFile.empty()) return {std::nullopt, "--script needs a file"};
    } else if (a == "--skip-missing-controls") {
      o.skipMissingControls = true;
    } else if (a == "--time-server") {
      if (!(err = value(i, a, o.timeServer)).empty()) return {std::nullopt, err};
      // The two parts are dropped after the check; timeServer keeps the text as it was typed.
      std::string host, port;
      if (!tl::SplitHostPort(o.timeServer, host, port, "123"))
        return {std::nullopt, "--time-server needs HOST or HOST:PORT, not '" + o.timeServer + "'"};
    } else if (a == "--network") {
      if (!(err = value(i, a, o.network)).empty()) return {std::nullopt, err};
      // Parsed only to refuse a bad word early. Run parses the same text again and ignores the
      // result, so it relies on this check.
      std::optional<tl::NetworkReachability> mode;
      if (!tl::ParseNetworkMode(o.network, mode))
        return {std::nullopt, "--network needs auto, none, mobile or local, not '" + o.network + "'"};
    } else if (a == "--ads") {
      if (!(err = value(i, a, o.ads)).empty()) return {std::nullopt, err};
      // A throwaway as well: the options carry the word, not the parsed behaviour.
      tl::AdBehaviour behaviour;
      if (!tl::ParseAdMode(o.ads, behaviour))
        return {std::nullopt, "--ads needs ok, none, skip or slow, not '" + o.ads + "'"};
    } else if (a == "--screenshot-at") {
      if (!(err = value(i, a, v)).empty()) return {std::nullopt, err};
      const auto colon = v.find(':');
      ScreenshotAt shot;
      double seconds = -1;
      // The time ends at the first colon, so "2.5:a:b.png" means 2.5 s and the file "a:b.png".
      // from_chars also reads "nan" and "inf": the negated comparison refuses the first, isfinite
      // the second. The last test refuses an empty file name: in "2:" the colon is at 1 and the
      // size is 2.
      if (colon == std::string::npos || !ParseNumber(v.substr(0, colon), seconds) || !(seconds >= 0) ||
          !std::isfinite(seconds) || colon + 1 == v.size())
        return {std::nullopt, "--screenshot-at needs SECONDS:FILE.png, not '" + v + "'"};
      shot.seconds = seconds;
      shot.file = v.substr(colon + 1);
      // Kept in the order given; Run sorts its own copy by time.
      o.screenshots.push_back(std::move(shot));
    } else if (a == "--scene") {
      if (!(err = value(i, a, o.scene)).empty()) return {std::nullopt, err};
      if (o.scene.empty()) return {std::nullopt, "--scene needs the name of a scene"};
    } else if (a == "--stage") {
      if (!(err = value(i, a, v)).empty()) return {std::nullopt, err};
      // Valid indexes stop at kStageCount - 1. The default of -1 cannot be typed, as it tells Run
      // to leave the stored stage alone.
      if (!ParseNumber(v, o.stage) || o.stage < 0 || o.stage >= kStageCount)
        return {std::nullopt, "--stage needs a stage index from 0 to " + std::to_string(kStageCount - 1) +
                                  ", not '" + v + "'"};
    } else if (a == "--font-dir") {
      if (!(err = value(i, a, o.fontDir)).empty()) return {std::nullopt, err};
      // An empty folder in Options stands for the default font search, so an empty value would
      // silently undo the option.
      if (o.fontDir.empty()) return {std::nullopt, "--font-dir needs a folder"};
    } else if (a == "--store-page") {
      if (!(err = value(i, a, o.storePage)).empty()) return {std::nullopt, err};
      if (!tl::IsSafeWebAddress(o.storePage))
        return {std::nullopt, "--store-page needs an http or https address, not '" + o.storePage + "'"};
    } else if (a == "--frame-times") {
      if (!(err = value(i, a, o.frameTimesFile)).empty()) return {std::nullopt, err};
      if (o.frameTimesFile.empty()) return {std::nullopt, "--frame-times needs a file"};
    } else if (a == "--store") {
      if (!(err = value(i, a, o.store)).empty()) return {std::nullopt, err};
      // Run parses this word again without looking at the result, starting from Ok, so a word let
      // through here by mistake would not be reported there.
      tl::StoreMode mode{};
      if (!tl::ParseStoreMode(o.store, mode))
        return {std::nullopt, "--store needs ok, fail or slow, not '" + o.store + "'"};
    } else if (a == "--edges") {
      if (!(err = value(i, a, v)).empty()) return {std::nullopt, err};
      // Unlike the other modes, this one is stored already parsed, so the window gets the enum
      // value directly.
      const auto mode = tl::EdgeSmoothingNamed(v);
      if (!mode) return {std::nullopt, "--edges needs auto, msaa, fxaa or off, not '" + v + "'"};
      o.edges = *mode;
    } else {
      // Bare words end up here too, as there are no positional arguments. So does "--frames=10": a
      // value has to be an argument of its own.
      return {std::nullopt, "unknown option '" + a + "' (see --help)"};
    }
  }
  return {o, {}};
}

} // namespace app
