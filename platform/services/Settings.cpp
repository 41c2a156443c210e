/*
 * Holds settings as JSON values in a sorted map and mirrors them to one file. Construction with a
 * path fills the map; reads are then served from memory, and each set changes the map and rewrites
 * the whole file. How the load ended decides whether later saves may touch the file at all.
 * PlayerPrefs forwards to the store of the current Runtime, and the last two functions find and
 * create data folders.
 */
#include "platform/services/Settings.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/services/StoredFile.h"

namespace tl {
namespace fs = std::filesystem;

// The transparent std::less<> lets find take a string_view without building a std::string for each
// lookup.
struct SettingsStore::Values : std::map<std::string, nlohmann::json, std::less<>> {};

SettingsStore::SettingsStore() : values_(std::make_unique<Values>()) {}
SettingsStore::SettingsStore(std::string path) : path_(std::move(path)), values_(std::make_unique<Values>()) {
  load();
}
// Defaulted here, where Values is complete; unique_ptr cannot delete an incomplete type, so this
// cannot move into the header.
SettingsStore::~SettingsStore() = default;

void SettingsStore::load() {
  nlohmann::json doc;
  const StoredLoad loaded = LoadStoredObject(path_, "Stored settings", doc);
  // A file left in place blocks saving for the life of this store. A missing file or one set aside
  // also starts empty, but the next set writes a new file.
  inMemoryOnly_ = loaded == StoredLoad::LeftUntouched;
  if (loaded != StoredLoad::Loaded) return;
  // Moved, not copied: the values are only ever walked within the load's depth bound.
  for (auto it = doc.begin(); it != doc.end(); ++it)
    values_->emplace(it.key(), std::move(it.value()));
}

void SettingsStore::save() {
  if (path_.empty() || inMemoryOnly_) return;
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [k, v] : *values_)
    doc[k] = v;
  // Texts that are not valid UTF-8 are written with replacement characters rather than
  // throwing away the whole write.
  const std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  if (WriteFileAtomically(path_, text)) {
    // Clearing the flag on success lets a later run of failures log its own warning.
    ++writes_;
    writeFailing_ = false;
  } else if (!writeFailing_) {
    // Once per run of failures: every change would otherwise repeat it.
    writeFailing_ = true;
    Log::Warning(Str("Could not write stored settings to ", path_, ": ", std::strerror(errno)));
  }
}

void SettingsStore::warnUnreadable(std::string_view key, std::string_view wanted) const {
  // emplace reports false for a key already in the set, which ends repeated warnings; the set is
  // mutable because the const getters land here.
  if (!warnedKeys_.emplace(key).second) return;
  Log::Warning(Str("Stored value of ", key, " in ", path_.empty() ? std::string("memory") : path_, " is not ",
                   wanted, "; reading it as the default"));
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
  const auto it = values_->find(key);
  if (it == values_->end()) return defaultValue;
  const nlohmann::json& v = it->second;
  // Unsigned first: a value past 2^63 must not come back as a small negative.
  if (v.is_number_unsigned()) {
    // A stored 3000000000 fails this test and drops to the warning and the default, rather than
    // being cut to an int.
    if (v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX))
      return static_cast<int>(v.get<std::uint64_t>());
  } else if (v.is_number_integer()) {
    // Not just for negatives: SetInt stores a signed number, so a 5 set in this run is read here,
    // while a 5 loaded from the file arrives as unsigned.
    const auto n = v.get<std::int64_t>();
    if (n >= INT_MIN && n <= INT_MAX) return static_cast<int>(n);
  }
  warnUnreadable(key, "a whole number from -2147483648 to 2147483647");
  return defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto it = values_->find(key);
  if (it == values_->end()) return std::string(defaultValue);
  if (!it->second.is_string()) {
    warnUnreadable(key, "a text");
    return std::string(defaultValue);
  }
  return it->second.get<std::string>();
}

// Also true for a value of the wrong type, for which the getters return the default.
bool SettingsStore::HasKey(std::string_view key) const { return values_->find(key) != values_->end(); }

void SettingsStore::SetInt(std::string_view key, int value) {
  // An existing key is overwritten in place: no new key text per write during a run.
  if (auto it = values_->find(key); it != values_->end())
    it->second = value;
  else
    values_->emplace(std::string(key), value);
  // Runs even when the value did not change. If the write fails, the new value stays in memory and
  // goes out with the next save that succeeds.
  save();
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
  if (auto it = values_->find(key); it != values_->end())
    it->second = std::string(value);
  else
    values_->emplace(std::string(key), std::string(value));
  save();
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  return Runtime::Current().settings().GetInt(key, defaultValue);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Runtime::Current().settings().GetString(key, defaultValue);
}
bool PlayerPrefs::HasKey(std::string_view key) { return Runtime::Current().settings().HasKey(key); }
void PlayerPrefs::SetInt(std::string_view key, int value) {
  Runtime::Current().settings().SetInt(key, value);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Runtime::Current().settings().SetString(key, value);
}

std::string DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // An unset, empty or relative value is passed over and HOME is tried next.
  if (xdg && *xdg == '/') return std::string(xdg) + "/trilane";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.local/share/trilane";
  // Relative to the working directory, for when neither variable is usable.
  return "./trilane-data";
}

bool EnsureDir(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  // create_directories returns false for a folder that already exists, so the answer comes from
  // looking at the path; a plain file standing there gives false.
  return fs::is_directory(dir, ec);
}

} // namespace tl
