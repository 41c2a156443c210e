/*
 * Keeps achievements and best scores in memory and mirrors them to a JSON file. The constructor
 * loads the file once, sorting its content into records the service understands and foreign parts,
 * and save writes both back together. Names from the game pass through idFor, so the records are
 * kept under the service's ids. Requests are logged even while signed out, but records change only
 * when signed in.
 */
#include "platform/services/GameService.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/services/StoredFile.h"

namespace tl {

const std::vector<GameServiceEntry>& GameService::achievementList() const {
  // One static empty list, so the returned reference stays valid for services that keep no lists.
  static const std::vector<GameServiceEntry> none;
  return none;
}

const std::vector<GameServiceEntry>& GameService::leaderboardList() const { return achievementList(); }

// Starts as empty containers of the right JSON kind, so save can add to them even when nothing was
// loaded.
struct LocalGameService::Foreign {
  nlohmann::json top = nlohmann::json::object();
  nlohmann::json achievements = nlohmann::json::array();
  nlohmann::json scores = nlohmann::json::object();
};

LocalGameService::LocalGameService(std::string path, std::string savedGamesFolder)
    : path_(std::move(path)), foreign_(std::make_unique<Foreign>()),
      savedGamesFolder_(std::move(savedGamesFolder)) {
  load();
}

// Defined here, where Foreign is complete, because unique_ptr needs the full type to delete it.
LocalGameService::~LocalGameService() = default;

void LocalGameService::describe(std::vector<GameServiceEntry> achievements,
                                std::vector<GameServiceEntry> leaderboards) {
  achievementList_ = std::move(achievements);
  leaderboardList_ = std::move(leaderboards);
}

void LocalGameService::alias(std::string_view name, std::string_view id) {
  // idFor falls back to the name itself, so an alias equal to its name needs no entry. Records
  // already kept under an earlier id are not moved, so aliases belong before the first unlock or
  // score.
  if (name == id)
    aliases_.erase(std::string(name));
  else
    aliases_[std::string(name)] = std::string(id);
}

std::string LocalGameService::idFor(std::string_view name) const {
  const auto it = aliases_.find(name);
  return it == aliases_.end() ? std::string(name) : it->second;
}

void LocalGameService::enableSavedGames() {
  if (savedGames_) return;
  // The callback reads signedIn_ when it is called, so a later signOut is seen.
  savedGames_ = std::make_unique<LocalSavedGames>(savedGamesFolder_, [this] { return signedIn_; });
}

void LocalGameService::Poll(double unscaledNow) {
  if (savedGames_) savedGames_->Poll(unscaledNow);
}

void LocalGameService::load() {
  if (path_.empty()) return;
  nlohmann::json doc;
  const StoredLoad loaded = LoadStoredObject(path_, "Game service records", doc);
  // A file that was left in place must not be overwritten, so save is switched off. The other
  // outcomes that are not Loaded start with empty records and may still write.
  inMemoryOnly_ = loaded == StoredLoad::LeftUntouched;
  if (loaded != StoredLoad::Loaded) return;
  std::string unkeepable;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    nlohmann::json& value = it.value();
    if (it.key() == "achievements" && value.is_array()) {
      for (auto& n : value)
        if (n.is_string())
          achievements_.insert(n.get<std::string>());
        else
          foreign_->achievements.push_back(std::move(n));
    } else if (it.key() == "leaderboards" && value.is_object()) {
      for (auto s = value.begin(); s != value.end(); ++s) {
        const nlohmann::json& v = s.value();
        // The JSON library holds large positive integers as unsigned. 9223372036854775808 is one
        // more than INT64_MAX, so it goes to the foreign scores instead of turning negative; 12.5
        // goes there too, as it is no integer.
        const bool fits =
            v.is_number_integer() &&
            (!v.is_number_unsigned() || v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX));
        if (fits)
          scores_[s.key()] = v.get<std::int64_t>();
        else
          foreign_->scores[s.key()] = std::move(s.value());
      }
    } else if (it.key() == "achievements" || it.key() == "leaderboards") {
      // Our own section in a form we cannot add to: the next write would have to replace it.
      unkeepable = it.key();
    } else {
      foreign_->top[it.key()] = std::move(value);
    }
  }
  if (unkeepable.empty()) return;
  // The sections that could be read are already in memory, so once the old file has been moved the
  // next save writes them to a new one.
  const std::string aside = SetAsideBrokenFile(path_);
  if (aside.empty()) {
    inMemoryOnly_ = true;
    Log::Warning(Str("Game service records in ", path_, " hold ", unkeepable,
                     " in a form this game cannot keep ",
                     "and could not be moved aside; left the file untouched and keeping records in memory"));
    return;
  }
  Log::Warning(Str("Game service records in ", path_, " hold ", unkeepable,
                   " in a form this game cannot keep; kept the file as ", aside));
}

void LocalGameService::save() const {
  if (path_.empty() || inMemoryOnly_) return;
  nlohmann::json doc = foreign_->top;
  // Foreign entries go in first and the service's own are added after them.
  nlohmann::json& achievements = doc["achievements"] = foreign_->achievements;
  for (const auto& a : achievements_)
    achievements.push_back(a);
  nlohmann::json& boards = doc["leaderboards"] = foreign_->scores;
  for (const auto& [k, v] : scores_)
    boards[k] = v;
  // With the replace handler, text that is not valid UTF-8 gets a substitute character; by default
  // dump would throw.
  if (!WriteFileAtomically(path_, doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n"))
    Log::Warning(Str("Could not write game service records to ", path_));
}

void LocalGameService::unlockAchievement(std::string_view name) {
  requests_.push_back(Str("unlock ", name));
  if (!signedIn_) return;
  // insert reports false for an achievement already held, so repeated unlocks do not rewrite the
  // file.
  if (achievements_.insert(idFor(name)).second) save();
}

void LocalGameService::reportScore(std::string_view leaderboard, std::int64_t score) {
  requests_.push_back(Str("score ", leaderboard, " ", score));
  if (!signedIn_) return;
  const std::string id = idFor(leaderboard);
  auto it = scores_.find(id);
  // With a best of 500, another 500 or less changes nothing. A board without a score takes the
  // first one whatever its value, even a negative one.
  if (it != scores_.end() && it->second >= score) return;
  scores_[id] = score;
  save();
}

bool LocalGameService::isUnlocked(std::string_view name) const {
  return achievements_.count(idFor(name)) > 0;
}

std::int64_t LocalGameService::bestScore(std::string_view leaderboard) const {
  // Reading works while signed out as well.
  const auto it = scores_.find(idFor(leaderboard));
  return it == scores_.end() ? 0 : it->second;
}

void LocalGameService::showAchievementsUI() {
  requests_.push_back("show achievements");
  // There is one screen_, so opening this screen replaces the other; it stays set until
  // closeScreen.
  screen_ = GameServiceScreen::Achievements;
  Log::Info(Str("Achievements: ", achievements_.size(), " unlocked"));
}

void LocalGameService::showLeaderboardUI() {
  requests_.push_back("show leaderboards");
  screen_ = GameServiceScreen::Leaderboards;
  Log::Info(Str("Leaderboards: ", scores_.size(), " with a score"));
}

} // namespace tl
