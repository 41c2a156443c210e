#pragma once
// The stored settings: integers and texts under keys, read with a default. Every change
// is written at once to one file by write-to-temp, flush, rename, so a crash leaves
// either the old file or the new one, never a torn one. A file that will not load is set
// aside under a new name; the game starts from defaults and logs one warning.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tl {

// Writes text to path atomically (temp file in the same folder, fsync, rename, fsync of
// the folder). Returns false and leaves the old file in place on any failure.
bool WriteFileAtomically(const std::string& path, std::string_view text);
// Reads a whole file; nullopt when it cannot be opened.
std::optional<std::string> ReadWholeFile(const std::string& path);
// Moves a file that will not load out of the way: "NAME.broken-N" (first free N).
// Returns the new path, or an empty text when even that failed.
std::string SetAsideBrokenFile(const std::string& path);

class SettingsStore {
public:
  // In memory only.
  SettingsStore() = default;
  // Backed by path; loads it now.
  explicit SettingsStore(std::string path);

  int GetInt(std::string_view key, int defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;
  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);

  const std::string& path() const { return path_; }
  // Number of completed file writes (tests and benchmarks).
  long long writes() const { return writes_; }

private:
  void load();
  void save();

  std::string path_;
  // Unknown or foreign values are kept as they came, so nothing is lost on the next write.
  std::map<std::string, nlohmann::json, std::less<>> values_;
  long long writes_ = 0;
  bool writeFailing_ = false;
};

// The calls the game writes, on the running runtime's store.
struct PlayerPrefs {
  static int GetInt(std::string_view key, int defaultValue = 0);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static bool HasKey(std::string_view key);
  static void SetInt(std::string_view key, int value);
  static void SetString(std::string_view key, std::string_view value);
};

// The user's data folder by XDG rules: $XDG_DATA_HOME/trilane, else ~/.local/share/trilane.
std::string DefaultDataDir();
// Creates the folder and its parents; false when it cannot.
bool EnsureDir(const std::string& dir);

} // namespace tl
