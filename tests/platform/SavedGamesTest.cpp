// Saved games in a folder: names that stay in it, no content vs empty content, bytes that
// round-trip, conflicts kept by the longer played time, and answers that come later.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/services/SavedGames.h"
#include "support/Harness.h"

namespace {

using tl::LocalSavedGames;
using tl::SavedGame;
using tl::SavedGameStatus;

// Drives a folder-backed saved game store through its callbacks. Each test builds a store over a
// folder inside its own temp directory, and the open, commit and read helpers each make one
// request and then poll, so the answer has arrived by the time they return. The SavedGame that
// open gives back is what commit and read work on, which is why the conflict test opens the same
// name twice before it commits. The Base64 test at the end stands apart and needs no store.
class SavedGamesTest : public ::testing::Test {
protected:
  std::string folder() const { return dir.path() + "/saved_games"; }
  // The sign-in check captures the fixture, so a test can flip signedIn after the store is made. A
  // second call gives a new store over the same folder, which stands for a relaunch.
  LocalSavedGames make() {
    return LocalSavedGames(folder(), [this] { return signedIn; });
  }
  SavedGame open(LocalSavedGames& games, const std::string& name,
                 SavedGameStatus expect = SavedGameStatus::Success) {
    SavedGame got;
    SavedGameStatus status = SavedGameStatus::WriteError;
    bool answered = false;
    games.Open(name, [&](SavedGameStatus s, const SavedGame& g) {
      status = s;
      got = g;
      answered = true;
    });
    EXPECT_FALSE(answered) << "answers come from the poll";
    // The callback refers to locals of this helper, so it has to run before the return.
    games.Poll(0);
    EXPECT_TRUE(answered);
    EXPECT_EQ(status, expect);
    return got;
  }
  // Returns what the store reports after the commit, which in a conflict is the version that was
  // kept and may not be the one sent. Losing a conflict still counts as Success.
  SavedGame commit(LocalSavedGames& games, const SavedGame& g, const std::string& text, double played) {
    SavedGame after;
    tl::SavedGameUpdate update;
    update.playedSeconds = played;
    games.Commit(g, std::vector<std::uint8_t>(text.begin(), text.end()), update,
                 [&](SavedGameStatus s, const SavedGame& a) {
                   EXPECT_EQ(s, SavedGameStatus::Success);
                   after = a;
                 });
    games.Poll(0);
    return after;
  }
  // nullopt stands for a game with no content, while an empty string stands for content of zero
  // bytes.
  std::optional<std::string> read(LocalSavedGames& games, const SavedGame& g) {
    std::optional<std::string> text;
    games.ReadBytes(g, [&](SavedGameStatus s, const std::optional<std::vector<std::uint8_t>>& bytes) {
      EXPECT_EQ(s, SavedGameStatus::Success);
      if (bytes) text = std::string(bytes->begin(), bytes->end());
    });
    games.Poll(0);
    return text;
  }

  testing_support::TempDir dir;
  bool signedIn = true;
};

TEST_F(SavedGamesTest, NoContentIsNotEmptyContentAndTextRoundTripsAcrossLaunches) {
  {
    LocalSavedGames games = make();
    const SavedGame g = open(games, "game_save_data");
    EXPECT_EQ(read(games, g), std::nullopt);
    // Opening again before each commit bases it on the current version, so neither commit is a
    // conflict.
    commit(games, open(games, "game_save_data"), "", 1);
    EXPECT_EQ(read(games, open(games, "game_save_data")), std::optional<std::string>(""));
    // The text holds UTF-8 sequences of two, three and four bytes.
    commit(games, open(games, "game_save_data"), "h\xC3\xA9llo \xE2\x99\xA5 \xF0\x9F\x8E\xB2", 2);
  }
  // The first store is gone by now, so this one can only get the text from disk.
  LocalSavedGames again = make();
  EXPECT_EQ(read(again, open(again, "game_save_data")),
            std::optional<std::string>("h\xC3\xA9llo \xE2\x99\xA5 \xF0\x9F\x8E\xB2"));
  EXPECT_TRUE(std::filesystem::exists(folder() + "/game_save_data.json"));
}

TEST_F(SavedGamesTest, AConflictKeepsTheLongerPlayedTime) {
  LocalSavedGames games = make();
  const SavedGame a = open(games, "slot");
  // Both copies are opened before either is committed, so the second commit is based on an
  // outdated version. At 50 against 20 seconds the earlier commit stays; at 60 against 70 the
  // later one replaces it.
  const SavedGame b = open(games, "slot");
  commit(games, a, "longer", 50);
  const SavedGame kept = commit(games, b, "shorter", 20);
  EXPECT_EQ(kept.playedSeconds, 50);
  EXPECT_EQ(read(games, open(games, "slot")), std::optional<std::string>("longer"));
  const SavedGame c = open(games, "slot");
  const SavedGame d = open(games, "slot");
  commit(games, c, "first", 60);
  commit(games, d, "newest", 70);
  EXPECT_EQ(read(games, open(games, "slot")), std::optional<std::string>("newest"));
}

TEST_F(SavedGamesTest, RefusesNamesThatLeaveTheFolderAndRequestsWhileSignedOut) {
  LocalSavedGames games = make();
  for (const char* bad : {"../settings", "a/b", "", ".hidden", "x y"})
    open(games, bad, SavedGameStatus::BadName);
  // From inside saved_games, "../settings" plus ".json" would land here, one level up.
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/settings.json"));
  signedIn = false;
  open(games, "slot", SavedGameStatus::NotSignedIn);
}

TEST_F(SavedGamesTest, ABrokenFileIsSetAsideAndReadsAsNoContent) {
  std::filesystem::create_directories(folder());
  // This parses as JSON, but "!!" is not Base64, so it is the data field that makes the file
  // broken.
  testing_support::WriteText(folder() + "/slot.json",
                             "{\"playedSeconds\": 3, \"version\": 1, \"data\": \"!!\"}");
  LocalSavedGames games = make();
  const SavedGame g = open(games, "slot");
  EXPECT_EQ(read(games, g), std::nullopt);
  EXPECT_TRUE(std::filesystem::exists(folder() + "/slot.json.broken-1"));
}

// A broken saved game that cannot be moved aside is never written over: opening it fails,
// and so does a commit to it. (A folder path so long that only the ".broken-N" form passes
// the system's path limit makes the move fail, even for root.)
TEST_F(SavedGamesTest, ABrokenFileThatCannotBeSetAsideIsLeftUntouched) {
  std::string deep = dir.path();
  // Whole 256-character steps are added while the path stays under 4080, and the last folder name
  // fills the rest. "/slot.json" then makes 4090, within Linux's limit of 4096 with its
  // terminator, but ".broken-1" would make 4099.
  while (deep.size() + 1 + 255 < 4080)
    deep += "/" + std::string(255, 'd');
  deep += "/" + std::string(4080 - deep.size() - 1, 'e');
  ASSERT_EQ(deep.size(), 4080u);
  std::filesystem::create_directories(deep);
  const std::string file = deep + "/slot.json";
  const std::string text = "{\"playedSeconds\": 3,,, broken";
  testing_support::WriteText(file, text);
  tl::LogCapture log;
  LocalSavedGames games(deep, [] { return true; });
  const SavedGame g = open(games, "slot", SavedGameStatus::ReadError);
  EXPECT_FALSE(g.open);
  EXPECT_TRUE(log.contains("left it untouched")) << (log.lines().empty() ? "" : log.lines()[0].text);

  SavedGame opened = g;
  // Open has refused, so the flag is set by hand to get as far as the commit's own check of the
  // file.
  opened.open = true; // a copy opened before the file broke
  SavedGameStatus status = SavedGameStatus::Success;
  games.Commit(opened, {1, 2, 3}, {}, [&](SavedGameStatus s, const SavedGame&) { status = s; });
  games.Poll(0);
  EXPECT_EQ(status, SavedGameStatus::WriteError);
  EXPECT_EQ(testing_support::ReadText(file), text);
}

TEST(Base64Test, RoundTripsEveryLengthAndRefusesJunk) {
  // Lengths 0 to 7 cover each remainder of division by three, and so no padding, one "=" and two.
  for (std::size_t n = 0; n < 8; ++n) {
    std::vector<std::uint8_t> bytes(n);
    for (std::size_t i = 0; i < n; ++i)
      bytes[i] = static_cast<std::uint8_t>(250 - i * 37);
    EXPECT_EQ(tl::DecodeBase64(tl::EncodeBase64(bytes)), bytes) << n;
  }
  // In turn: a length that is not a multiple of four, padding before data, padding alone, a single
  // digit that cannot fill a byte, a foreign character, and data after padding.
  for (const char* junk : {"abc", "ab=c", "====", "a===", "Zm9v!A==", "Zg==Zg=="})
    EXPECT_EQ(tl::DecodeBase64(junk), std::nullopt) << junk;
}

} // namespace
