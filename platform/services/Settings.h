#pragma once
// The stored settings: integers and texts under keys, read with a default. Every change
// is written at once to one file by the rules of StoredFile.h, so a crash leaves either the
// old file or the new one, never a torn one. A file that will not load is set aside under a
// new name (or, when it cannot be moved, left untouched while the game runs in memory); the
// game starts from defaults and logs one warning. A stored value of the wrong type or out of
// range reads as the default, with one warning per key.
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace tl {

class SettingsStore {
public:
  // In memory only.
  SettingsStore();
  // Backed by path; loads it now.
  explicit SettingsStore(std::string path);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  int GetInt(std::string_view key, int defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;
  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);

  const std::string& path() const { return path_; }
  // Number of completed file writes (tests and benchmarks).
  long long writes() const { return writes_; }
  // True when the file would not load and could not be moved aside: it is never written.
  bool inMemoryOnly() const { return inMemoryOnly_; }

private:
  void load();
  void save();
  // Once per key and run: the value stands in the file, so every read would repeat it.
  void warnUnreadable(std::string_view key, std::string_view wanted) const;

  std::string path_;
  // Every stored value as JSON; unknown or foreign ones are kept as they came, so nothing
  // is lost on the next write. Defined in the source, so JSON stays out of this header.
  struct Values;
  std::unique_ptr<Values> values_;
  mutable std::set<std::string, std::less<>> warnedKeys_;
  long long writes_ = 0;
  bool writeFailing_ = false;
  bool inMemoryOnly_ = false;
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
