#include "platform/services/Settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace tl {
namespace fs = std::filesystem;

namespace {
bool WriteAll(int fd, std::string_view text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

void SyncDir(const std::string& path) {
  const fs::path dir = fs::path(path).parent_path();
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}
} // namespace

bool WriteFileAtomically(const std::string& path, std::string_view text) {
  const std::string temp = path + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
  int error = ok ? 0 : errno;
  ::close(fd);
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    errno = error; // the caller's message names the real cause
    return false;
  }
  SyncDir(path);
  return true;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string SetAsideBrokenFile(const std::string& path) {
  for (int n = 1; n < 10000; ++n) {
    std::string aside = path + ".broken-" + std::to_string(n);
    std::error_code ec;
    if (fs::exists(aside, ec)) continue;
    if (::rename(path.c_str(), aside.c_str()) == 0) return aside;
    return {};
  }
  return {};
}

SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) { load(); }

void SettingsStore::load() {
  const auto text = ReadWholeFile(path_);
  std::error_code ec;
  if (!text && !fs::exists(path_, ec)) return; // first launch
  nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  if (!text || doc.is_discarded() || !doc.is_object()) {
    // Set aside rather than overwritten by the next write: a person may still mend it.
    const std::string aside = SetAsideBrokenFile(path_);
    Log::Warning(Str("Stored settings in ", path_, " could not be read; kept the file as ",
                     aside.empty() ? std::string("(could not move it)") : aside,
                     " and started from defaults"));
    return;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it)
    values_[it.key()] = it.value();
}

void SettingsStore::save() {
  if (path_.empty()) return;
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [k, v] : values_)
    doc[k] = v;
  // Texts that are not valid UTF-8 are written with replacement characters rather than
  // throwing away the whole write.
  const std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  if (WriteFileAtomically(path_, text)) {
    ++writes_;
    writeFailing_ = false;
  } else if (!writeFailing_) {
    // Once per run of failures: every change would otherwise repeat it.
    writeFailing_ = true;
    Log::Warning(Str("Could not write stored settings to ", path_, ": ", std::strerror(errno)));
  }
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end() || !it->second.is_number_integer()) return defaultValue;
  const auto v = it->second.get<long long>();
  if (v < INT_MIN || v > INT_MAX) return defaultValue;
  return static_cast<int>(v);
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end() || !it->second.is_string()) return std::string(defaultValue);
  return it->second.get<std::string>();
}

bool SettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::SetInt(std::string_view key, int value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second.is_number_integer() && it->second.get<long long>() == value) {
    save(); // the value stands; the write still happens, as every store does
    return;
  }
  values_[std::string(key)] = value;
  save();
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
  values_[std::string(key)] = std::string(value);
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
  if (xdg && *xdg == '/') return std::string(xdg) + "/trilane";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.local/share/trilane";
  return "./trilane-data";
}

bool EnsureDir(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  return fs::is_directory(dir, ec);
}

} // namespace tl
