#include "platform/services/GameService.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/services/Settings.h"

namespace tl {

const std::vector<GameServiceEntry>& GameService::achievementList() const {
  static const std::vector<GameServiceEntry> none;
  return none;
}

const std::vector<GameServiceEntry>& GameService::leaderboardList() const { return achievementList(); }

LocalGameService::LocalGameService(std::string path, std::string savedGamesFolder)
    : path_(std::move(path)), savedGamesFolder_(std::move(savedGamesFolder)) {
  load();
}

void LocalGameService::describe(std::vector<GameServiceEntry> achievements,
                                std::vector<GameServiceEntry> leaderboards) {
  achievementList_ = std::move(achievements);
  leaderboardList_ = std::move(leaderboards);
}

void LocalGameService::alias(std::string_view name, std::string_view id) {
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
  savedGames_ = std::make_unique<LocalSavedGames>(savedGamesFolder_, [this] { return signedIn_; });
}

void LocalGameService::Poll(double unscaledNow) {
  if (savedGames_) savedGames_->Poll(unscaledNow);
}

void LocalGameService::load() {
  if (path_.empty()) return;
  const auto text = ReadWholeFile(path_);
  if (!text) return;
  const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    const std::string aside = SetAsideBrokenFile(path_);
    Log::Warning(Str("Game service records in ", path_, " could not be read; kept the file as ", aside));
    return;
  }
  if (const auto a = doc.find("achievements"); a != doc.end() && a->is_array())
    for (const auto& n : *a)
      if (n.is_string()) achievements_.insert(n.get<std::string>());
  if (const auto l = doc.find("leaderboards"); l != doc.end() && l->is_object())
    for (auto it = l->begin(); it != l->end(); ++it)
      if (it.value().is_number_integer()) scores_[it.key()] = it.value().get<std::int64_t>();
}

void LocalGameService::save() const {
  if (path_.empty()) return;
  nlohmann::json doc;
  doc["achievements"] = nlohmann::json::array();
  for (const auto& a : achievements_)
    doc["achievements"].push_back(a);
  doc["leaderboards"] = nlohmann::json::object();
  for (const auto& [k, v] : scores_)
    doc["leaderboards"][k] = v;
  if (!WriteFileAtomically(path_, doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n"))
    Log::Warning(Str("Could not write game service records to ", path_));
}

void LocalGameService::unlockAchievement(std::string_view name) {
  requests_.push_back(Str("unlock ", name));
  if (!signedIn_) return;
  if (achievements_.insert(idFor(name)).second) save();
}

void LocalGameService::reportScore(std::string_view leaderboard, std::int64_t score) {
  requests_.push_back(Str("score ", leaderboard, " ", score));
  if (!signedIn_) return;
  const std::string id = idFor(leaderboard);
  auto it = scores_.find(id);
  if (it != scores_.end() && it->second >= score) return;
  scores_[id] = score;
  save();
}

bool LocalGameService::isUnlocked(std::string_view name) const {
  return achievements_.count(idFor(name)) > 0;
}

std::int64_t LocalGameService::bestScore(std::string_view leaderboard) const {
  const auto it = scores_.find(idFor(leaderboard));
  return it == scores_.end() ? 0 : it->second;
}

void LocalGameService::showAchievementsUI() {
  requests_.push_back("show achievements");
  screen_ = GameServiceScreen::Achievements;
  Log::Info(Str("Achievements: ", achievements_.size(), " unlocked"));
}

void LocalGameService::showLeaderboardUI() {
  requests_.push_back("show leaderboards");
  screen_ = GameServiceScreen::Leaderboards;
  Log::Info(Str("Leaderboards: ", scores_.size(), " with a score"));
}

} // namespace tl
