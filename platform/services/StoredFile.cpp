#include "platform/services/StoredFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace tl {
namespace fs = std::filesystem;

namespace {
constexpr std::string_view kTempMark = ".tmp-";
constexpr std::size_t kTempRandomChars = 6; // mkostemp's XXXXXX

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
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

bool IsLeftoverTemp(const fs::path& p) {
  const std::string name = p.filename().string();
  const auto mark = name.rfind(kTempMark);
  return mark != std::string::npos && mark > 0 && name.size() == mark + kTempMark.size() + kTempRandomChars;
}
} // namespace

bool WriteFileAtomically(const std::string& path, std::string_view text) {
  // A name of its own per write: two writers never share an inode, and O_EXCL refuses
  // whatever already stands at the name, a planted link included.
  std::string temp = path + std::string(kTempMark) + std::string(kTempRandomChars, 'X');
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
  int error = ok ? 0 : errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    errno = error; // the caller's message names the real cause
    return false;
  }
  SyncDir(path);
  return true;
}

FileRead ReadRegularFile(const std::string& path, std::size_t limit) {
  FileRead r;
  // Non-blocking, so a pipe planted at the name cannot hold the open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return r;
    r.status = FileRead::Status::Unreadable;
    r.reason = std::strerror(errno);
    return r;
  }
  struct stat st {};
  r.status = FileRead::Status::Unreadable;
  if (::fstat(fd, &st) != 0) {
    r.reason = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    r.reason = "not a regular file";
  } else if (static_cast<unsigned long long>(st.st_size) > limit) {
    r.reason = Str("larger than ", limit, " bytes");
  } else {
    r.text.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    bool failed = false;
    // One byte past the limit tells a file that grew meanwhile from one that did not.
    for (;;) {
      if (got == r.text.size()) r.text.resize(std::min(limit + 1, got + 4096));
      if (got == r.text.size()) break;
      const ssize_t n = ::read(fd, r.text.data() + got, r.text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        r.reason = std::strerror(errno);
        failed = true;
        break;
      }
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    r.text.resize(got);
    if (!failed && got > limit) {
      r.reason = Str("larger than ", limit, " bytes");
    } else if (!failed) {
      r.status = FileRead::Status::Ok;
    }
  }
  ::close(fd);
  if (r.status != FileRead::Status::Ok) r.text.clear();
  return r;
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t limit) {
  FileRead r = ReadRegularFile(path, limit);
  if (r.status != FileRead::Status::Ok) return std::nullopt;
  return std::move(r.text);
}

std::optional<nlohmann::json> ParseStoredJson(std::string_view text, std::string* reason) {
  bool tooDeep = false;
  // The parser itself keeps its own stack; the bound is for everything done with the value
  // afterwards (copies and dumps recurse).
  const nlohmann::json::parser_callback_t bound = [&tooDeep](int depth, nlohmann::json::parse_event_t event,
                                                             nlohmann::json&) {
    if ((event == nlohmann::json::parse_event_t::object_start ||
         event == nlohmann::json::parse_event_t::array_start) &&
        depth >= kStoredJsonDepthLimit) {
      tooDeep = true;
      return false;
    }
    return !tooDeep;
  };
  nlohmann::json doc = nlohmann::json::parse(text, bound, false);
  if (tooDeep) {
    if (reason) *reason = Str("nested deeper than ", kStoredJsonDepthLimit, " levels");
    return std::nullopt;
  }
  if (doc.is_discarded()) {
    if (reason) *reason = "not valid JSON";
    return std::nullopt;
  }
  return doc;
}

std::string SetAsideBrokenFile(const std::string& path) {
  for (int n = 1; n < 10000; ++n) {
    std::string aside = path + ".broken-" + std::to_string(n);
    // Never over an earlier one, even when another process sets one aside at the same time.
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
    if (errno == EEXIST) continue;
    if (errno != EINVAL && errno != ENOSYS) return {};
    // A file system without no-replace renames.
    std::error_code ec;
    if (fs::exists(fs::symlink_status(aside, ec))) continue;
    if (::rename(path.c_str(), aside.c_str()) == 0) return aside;
    return {};
  }
  return {};
}

StoredLoad LoadStoredObject(const std::string& path, std::string_view what, nlohmann::json& doc) {
  const FileRead read = ReadRegularFile(path);
  if (read.status == FileRead::Status::Missing) return StoredLoad::Fresh;
  std::string reason = read.reason;
  if (read.status == FileRead::Status::Ok) {
    if (auto parsed = ParseStoredJson(read.text, &reason)) {
      if (parsed->is_object()) {
        doc = std::move(*parsed);
        return StoredLoad::Loaded;
      }
      reason = "not one JSON object";
    }
  }
  // Set aside rather than overwritten by the next write: a person may still mend it.
  const std::string aside = SetAsideBrokenFile(path);
  if (aside.empty()) {
    Log::Warning(Str(what, " in ", path, " could not be read (", reason, ") nor moved aside (",
                     std::strerror(errno), "); left it untouched and running on defaults in memory: ",
                     "nothing changed in this run will be kept"));
    return StoredLoad::LeftUntouched;
  }
  Log::Warning(Str(what, " in ", path, " could not be read (", reason, "); kept the file as ", aside,
                   " and started from defaults"));
  return StoredLoad::SetAside;
}

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::string& dir, std::string& error) {
  const std::string path = dir + "/instance.lock";
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (fd < 0) {
    error = Str("cannot open ", path, ": ", std::strerror(errno));
    return nullptr;
  }
  // The kernel lets go of an flock when its holder dies, so a crash never leaves the folder held.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    error = errno == EWOULDBLOCK ? Str("another game is running on the data folder ", dir)
                                 : Str("cannot lock ", path, ": ", std::strerror(errno));
    ::close(fd);
    return nullptr;
  }
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dir, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file(ec) && !it->is_symlink(ec) && IsLeftoverTemp(it->path()))
      fs::remove(it->path(), ec);
  return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() { ::close(fd_); }

} // namespace tl
