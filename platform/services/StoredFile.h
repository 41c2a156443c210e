#pragma once
// Files the game keeps in its data folder (stored settings, game service records, saved
// games) and the rules every one of them follows:
// - a write goes to a fresh temp file of its own beside the target (created exclusively,
//   never through a link), is flushed and renamed over the target, so a crash or a second
//   writer leaves the old file or the new one, never a torn or empty one;
// - a read takes only a regular file of at most kStoredFileLimit bytes (a link to a device
//   or a pipe never hangs or floods the launch);
// - JSON nested deeper than kStoredJsonDepthLimit is unreadable, so no copy or dump of a
//   loaded value can run out of stack;
// - a file that will not load is set aside, never overwritten; when even that fails it is
//   left untouched and its owner runs in memory.
// One game at a time holds a data folder (DataFolderLock).
// tests/platform/StoredFileTest.cpp and SettingsTest.cpp hold these.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Only the names: the parser itself stays in the sources that parse.
#include <nlohmann/json_fwd.hpp>

namespace tl {

// A stored file of the game is a few KB; past this it is not ours to read.
inline constexpr std::size_t kStoredFileLimit = 1u << 20;
inline constexpr int kStoredJsonDepthLimit = 64;

// Writes text to path atomically (own temp file in the same folder, fsync, rename, fsync of
// the folder). Returns false, with errno set, and leaves the old file in place on any failure.
bool WriteFileAtomically(const std::string& path, std::string_view text);

struct FileRead {
  enum class Status { Ok, Missing, Unreadable };
  Status status = Status::Missing;
  std::string text;
  std::string reason; // why it is unreadable
};
// Reads a regular file of at most `limit` bytes; never blocks on a pipe or a device.
FileRead ReadRegularFile(const std::string& path, std::size_t limit = kStoredFileLimit);
// The text of a regular file within the limit; nullopt otherwise.
std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t limit = kStoredFileLimit);

// Parses stored JSON with the depth bound; nullopt (and the reason) when it will not load.
std::optional<nlohmann::json> ParseStoredJson(std::string_view text, std::string* reason = nullptr);

// Moves a file that will not load out of the way: "NAME.broken-N" (first free N, never
// replacing an earlier one). Returns the new path, or an empty text when even that failed.
std::string SetAsideBrokenFile(const std::string& path);

// Loads one stored JSON object, saying what happened. `what` names the file in the warning
// ("Stored settings"); every outcome but Fresh and Loaded logs exactly one warning.
enum class StoredLoad {
  Fresh,        // no file yet
  Loaded,       // doc holds the object
  SetAside,     // unreadable, renamed NAME.broken-N: start from defaults, write as usual
  LeftUntouched // unreadable and could not be moved: run in memory, never write the file
};
StoredLoad LoadStoredObject(const std::string& path, std::string_view what, nlohmann::json& doc);

// Holds a data folder for one running game. A second game on the same folder would keep
// its own picture of the progress and the last one to write would win.
class DataFolderLock {
public:
  // Takes the folder's lock (the folder must exist). Null, with `error` set, when another
  // process holds it or it cannot be taken. The holder then removes temp files that a
  // killed run left behind.
  static std::unique_ptr<DataFolderLock> Acquire(const std::string& dir, std::string& error);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_;
};

} // namespace tl
