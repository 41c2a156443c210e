// Any bytes as settings.json: the store loads (or sets the file aside) without crashing,
// reads give an int or the default, and everything it keeps dumps and parses back.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/services/Settings.h"
#include "platform/services/StoredFile.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {
const std::string& Folder() {
  static const std::string dir = [] {
    std::string t = (std::filesystem::temp_directory_path() / "trilane-fuzz-settings-XXXXXX").string();
    if (!::mkdtemp(t.data())) std::abort();
    return t;
  }();
  return dir;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = Folder() + "/settings.json";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  tl::LogCapture quiet;
  {
    tl::SettingsStore store(path);
    const std::optional<nlohmann::json> doc =
        tl::ParseStoredJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (doc && doc->is_object() && !store.inMemoryOnly()) {
      for (auto it = doc->begin(); it != doc->end(); ++it) {
        FUZZ_CHECK(store.HasKey(it.key()));
        const int v = store.GetInt(it.key(), 12345);
        if (it.value().is_number_integer() && !it.value().is_number_unsigned()) {
          const auto n = it.value().get<std::int64_t>();
          FUZZ_CHECK(v == (n >= INT32_MIN && n <= INT32_MAX ? static_cast<int>(n) : 12345));
        }
        (void)store.GetString(it.key(), "d");
      }
      // What the store would write: a dump of every value, within the depth bound.
      const std::string text = doc->dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
      FUZZ_CHECK(tl::ParseStoredJson(text).has_value());
    }
  }
  std::error_code ec;
  std::filesystem::remove(path, ec);
  std::filesystem::remove(path + ".broken-1", ec);
  return 0;
}
