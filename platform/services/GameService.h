#pragma once
// The online game service: sign-in, achievements and leaderboards by name. The game sends
// unlocks and scores without waiting for an answer.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/SavedGames.h"

namespace tl {

// What the service's screens show for one achievement or leaderboard.
struct GameServiceEntry {
  std::string id;
  std::string title;
  std::string detail = {}; // a line under the title where the screen has room for one
};

// Which of the service's own screens is over the game.
enum class GameServiceScreen { None, Achievements, Leaderboards };

class GameService {
public:
  virtual ~GameService() = default;
  virtual bool isInitialized() const = 0;
  virtual bool isSignedIn() const = 0;
  // Answers through isSignedIn; the local service signs in at once.
  virtual void authenticate() = 0;
  virtual void unlockAchievement(std::string_view name) = 0;
  // Keeps the best (highest) score per leaderboard.
  virtual void reportScore(std::string_view leaderboard, std::int64_t score) = 0;
  virtual bool isUnlocked(std::string_view name) const = 0;
  // 0 when nothing was reported.
  virtual std::int64_t bestScore(std::string_view leaderboard) const = 0;
  // The service's own achievements and leaderboards screens, over the game.
  virtual void showAchievementsUI() {}
  virtual void showLeaderboardUI() {}
  // The screen shown now; the service's screens close it (their button or the back key).
  virtual GameServiceScreen shownScreen() const { return GameServiceScreen::None; }
  virtual void closeScreen() {}
  // What the screens list: the game's achievements and leaderboards with their titles.
  // By value, so a service that keeps the lists can take them over.
  // NOLINTBEGIN(performance-unnecessary-value-param)
  virtual void describe(std::vector<GameServiceEntry> /*achievements*/,
                        std::vector<GameServiceEntry> /*leaderboards*/) {}
  // NOLINTEND(performance-unnecessary-value-param)
  // The service's own id for a name the game sends (the game's names are settings' keys).
  virtual void alias(std::string_view name, std::string_view id) {
    (void)name;
    (void)id;
  }
  virtual const std::vector<GameServiceEntry>& achievementList() const;
  virtual const std::vector<GameServiceEntry>& leaderboardList() const;
  // Saved games, once switched on (a game that uses them asks at start); null before.
  virtual void enableSavedGames() {}
  virtual SavedGames* savedGames() { return nullptr; }
  // Called by the loop each frame with the unscaled game time since launch.
  virtual void Poll(double unscaledNow) { (void)unscaledNow; }
};

// Keeps unlocked achievements and best scores in a JSON file beside the settings, so a
// player can look at them later. An empty path keeps them in memory. What the file holds
// that the service does not understand (other keys, entries of another type) is written
// back as it came; a file it cannot keep that way is set aside first, with one warning.
class LocalGameService final : public GameService {
public:
  // savedGamesFolder: where saved games go once enabled (empty: in memory).
  explicit LocalGameService(std::string path = {}, std::string savedGamesFolder = {});
  ~LocalGameService() override;
  LocalGameService(const LocalGameService&) = delete;
  LocalGameService& operator=(const LocalGameService&) = delete;
  bool isInitialized() const override { return true; }
  bool isSignedIn() const override { return signedIn_; }
  void authenticate() override { signedIn_ = true; }
  void unlockAchievement(std::string_view name) override;
  void reportScore(std::string_view leaderboard, std::int64_t score) override;
  bool isUnlocked(std::string_view name) const override;
  std::int64_t bestScore(std::string_view leaderboard) const override;
  // The screens are drawn by the UI's service screens; the request is logged as well.
  void showAchievementsUI() override;
  void showLeaderboardUI() override;
  GameServiceScreen shownScreen() const override { return screen_; }
  void closeScreen() override { screen_ = GameServiceScreen::None; }
  void describe(std::vector<GameServiceEntry> achievements,
                std::vector<GameServiceEntry> leaderboards) override;
  const std::vector<GameServiceEntry>& achievementList() const override { return achievementList_; }
  const std::vector<GameServiceEntry>& leaderboardList() const override { return leaderboardList_; }
  void alias(std::string_view name, std::string_view id) override;
  void enableSavedGames() override;
  SavedGames* savedGames() override { return savedGames_.get(); }
  void Poll(double unscaledNow) override;
  void signOut() { signedIn_ = false; }

  // Every request seen, in order (tests read it): "unlock NAME", "score NAME VALUE",
  // "show achievements" or "show leaderboards".
  const std::vector<std::string>& requests() const { return requests_; }
  const std::string& path() const { return path_; }
  // True when the file would not load and could not be moved aside: it is never written.
  bool inMemoryOnly() const { return inMemoryOnly_; }

private:
  void load();
  void save() const;
  std::string path_;
  bool inMemoryOnly_ = false;
  // Kept as they came: top-level keys of another version, achievement entries that are not
  // names, leaderboard entries that are not 64-bit scores. JSON, defined in the source.
  struct Foreign;
  std::unique_ptr<Foreign> foreign_;
  bool signedIn_ = true;
  std::set<std::string, std::less<>> achievements_;
  std::map<std::string, std::int64_t, std::less<>> scores_;
  std::vector<std::string> requests_;
  std::string idFor(std::string_view name) const;
  std::map<std::string, std::string, std::less<>> aliases_;
  std::string savedGamesFolder_;
  std::unique_ptr<SavedGames> savedGames_;
  GameServiceScreen screen_ = GameServiceScreen::None;
  std::vector<GameServiceEntry> achievementList_;
  std::vector<GameServiceEntry> leaderboardList_;
};

} // namespace tl
