#pragma once
// The online game service: sign-in, achievements and leaderboards by name. The game sends
// unlocks and scores without waiting for an answer.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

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
};

// Keeps unlocked achievements and best scores in a JSON file beside the settings, so a
// player can look at them later. An empty path keeps them in memory.
class LocalGameService final : public GameService {
public:
  explicit LocalGameService(std::string path = {});
  bool isInitialized() const override { return true; }
  bool isSignedIn() const override { return signedIn_; }
  void authenticate() override { signedIn_ = true; }
  void unlockAchievement(std::string_view name) override;
  void reportScore(std::string_view leaderboard, std::int64_t score) override;
  bool isUnlocked(std::string_view name) const override;
  std::int64_t bestScore(std::string_view leaderboard) const override;
  // There are no screens of the local service: the request is logged with what it would show.
  void showAchievementsUI() override;
  void showLeaderboardUI() override;

  // Every request seen, in order (tests read it): "unlock NAME", "score NAME VALUE",
  // "show achievements" or "show leaderboards".
  const std::vector<std::string>& requests() const { return requests_; }
  const std::string& path() const { return path_; }

private:
  void load();
  void save() const;
  std::string path_;
  bool signedIn_ = true;
  std::set<std::string, std::less<>> achievements_;
  std::map<std::string, std::int64_t, std::less<>> scores_;
  std::vector<std::string> requests_;
};

} // namespace tl
