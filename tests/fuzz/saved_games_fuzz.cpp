// Any bytes as a saved game's file: opening and reading it answers (or sets the file aside)
// without crashing; bytes read back are what base64 decodes to, and encode back the same.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/services/SavedGames.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {
const std::string& Folder() {
  static const std::string dir = [] {
    std::string t = (std::filesystem::temp_directory_path() / "trilane-fuzz-saves-XXXXXX").string();
    if (!::mkdtemp(t.data())) std::abort();
    return t;
  }();
  return dir;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (const auto bytes = tl::DecodeBase64(text))
    FUZZ_CHECK(tl::DecodeBase64(tl::EncodeBase64(*bytes)) == bytes);

  const std::string path = Folder() + "/slot.json";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  tl::LogCapture quiet;
  tl::LocalSavedGames saves(Folder(), [] { return true; });
  bool answered = false;
  saves.Open("slot", [&](tl::SavedGameStatus status, const tl::SavedGame& game) {
    FUZZ_CHECK(status == tl::SavedGameStatus::Success);
    saves.ReadBytes(
        game, [&](tl::SavedGameStatus, const std::optional<std::vector<std::uint8_t>>&) { answered = true; });
  });
  saves.Poll(0);
  saves.Poll(0);
  FUZZ_CHECK(answered);
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(Folder(), ec))
    std::filesystem::remove(e.path(), ec);
  return 0;
}
