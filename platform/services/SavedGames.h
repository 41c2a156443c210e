#pragma once
// Saved games of the online game service: named blobs of bytes with a played time, opened
// by name, read whole and committed whole. Every request answers once, later, on the main
// thread (from the loop's poll), with a status.
//
// Rules the game relies on (tests/platform/SavedGamesTest.cpp holds them):
// - Open resolves a conflict by itself: when the copy changed since it was opened, a commit
//   keeps whichever version has the longer played time (the incoming one on a tie).
// - A saved game that was never committed reads as "no content", which is not the same as
//   an empty content.
// - Names are plain ([A-Za-z0-9_-], 1 to 64 characters): a name never reaches outside the
//   saved-games folder.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

enum class SavedGameStatus { Success, NotSignedIn, BadName, NotOpen, ReadError, WriteError };
std::string_view ToString(SavedGameStatus s);

// What Open hands back; Read and Commit take it.
struct SavedGame {
  std::string name;
  double playedSeconds = 0;
  std::uint64_t version = 0; // 0: never committed
  bool open = false;
};

struct SavedGameUpdate {
  // Unset: the played time stays as it is.
  std::optional<double> playedSeconds;
  std::optional<std::string> description;
};

class SavedGames {
public:
  using Opened = std::function<void(SavedGameStatus, const SavedGame&)>;
  using Read = std::function<void(SavedGameStatus, const std::optional<std::vector<std::uint8_t>>&)>;
  using Committed = std::function<void(SavedGameStatus, const SavedGame&)>;
  virtual ~SavedGames() = default;

  virtual void Open(std::string_view name, Opened done) = 0;
  virtual void ReadBytes(const SavedGame& game, Read done) = 0;
  virtual void Commit(const SavedGame& game, std::vector<std::uint8_t> bytes, SavedGameUpdate update,
                      Committed done) = 0;
  virtual void Poll(double unscaledNow) = 0;
  virtual int pending() const = 0;
};

// One file per saved game in a folder beside the settings ("NAME.json": played time,
// version, description and the bytes in base64), written atomically like the settings. An
// empty folder keeps them in memory. `signedIn` is asked at each request.
class LocalSavedGames final : public SavedGames {
public:
  LocalSavedGames(std::string folder, std::function<bool()> signedIn);

  void Open(std::string_view name, Opened done) override;
  void ReadBytes(const SavedGame& game, Read done) override;
  void Commit(const SavedGame& game, std::vector<std::uint8_t> bytes, SavedGameUpdate update,
              Committed done) override;
  void Poll(double unscaledNow) override;
  int pending() const override { return static_cast<int>(answers_.size()); }

  static bool ValidName(std::string_view name);
  const std::string& folder() const { return folder_; }

private:
  struct Record {
    double playedSeconds = 0;
    std::uint64_t version = 0;
    std::string description;
    std::optional<std::vector<std::uint8_t>> bytes;
  };
  std::optional<Record> load(const std::string& name, bool& broken) const;
  bool store(const std::string& name, const Record& r);
  // A file that will not load goes to NAME.json.broken-N (one warning); false when it cannot
  // move, and then it is never written over.
  bool setAside(const std::string& name) const;
  std::string pathOf(const std::string& name) const;

  std::string folder_;
  std::function<bool()> signedIn_;
  std::vector<std::pair<std::string, Record>> memory_; // when there is no folder
  std::vector<std::function<void()>> answers_;
};

std::string EncodeBase64(const std::vector<std::uint8_t>& bytes);
// nullopt for anything that is not plain padded base64.
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text);

} // namespace tl
