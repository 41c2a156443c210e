// Any command line (arguments split at NUL bytes): options, or an error saying why.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/Options.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  // Each NUL starts a new argument, so n of them give n + 1 arguments, some possibly empty. The
  // list begins with one empty string so that back() is valid from the first byte.
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      args.emplace_back();
    else
      args.back() += static_cast<char>(data[i]);
  }
  const app::ParseResult r = app::ParseOptions(args);
  if (!r.options) {
    FUZZ_CHECK(!r.error.empty());
    return 0;
  }
  const app::Options& o = *r.options;
  FUZZ_CHECK(o.frames >= -1);
  FUZZ_CHECK(o.stage >= -1 && o.stage <= 9);
  FUZZ_CHECK(o.windowWidth >= 0 && o.windowWidth <= 16384 && o.windowHeight >= 0 && o.windowHeight <= 16384);
  // If "--log" appears anywhere and parsing still succeeded, a file name must have come with it.
  FUZZ_CHECK(!o.logFile.empty() || std::find(args.begin(), args.end(), "--log") == args.end());
  for (const app::ScreenshotAt& s : o.screenshots)
    FUZZ_CHECK(std::isfinite(s.seconds) && s.seconds >= 0 && !s.file.empty());
  return 0;
}
