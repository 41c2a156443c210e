// Any text as a replay script: refused with a line number, or events sorted by time whose
// times and coordinates are finite.
#include <cmath>
#include <cstdint>
#include <string>

#include "app/Script.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const app::ScriptParse r = app::ParseScript(std::string(reinterpret_cast<const char*>(data), size));
  if (!r.ok()) {
    FUZZ_CHECK(r.error.rfind("line ", 0) == 0);
    FUZZ_CHECK(r.events.empty());
    return 0;
  }
  double last = 0;
  for (const app::ScriptEvent& e : r.events) {
    FUZZ_CHECK(std::isfinite(e.time) && e.time >= last);
    last = e.time;
    FUZZ_CHECK(std::isfinite(e.from.x) && std::isfinite(e.from.y) && std::isfinite(e.to.x) &&
               std::isfinite(e.to.y));
    FUZZ_CHECK(std::isfinite(e.seconds) && e.seconds >= 0);
    FUZZ_CHECK(e.line > 0);
  }
  return 0;
}
