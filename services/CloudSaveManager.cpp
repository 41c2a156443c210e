/*
 * Runs saves and loads against one saved game, one request at a time. SaveToCloud() and
 * LoadFromCloud() queue a request and call pump(), which opens the game; opened() then commits or
 * reads, and finish() removes the request, answers its caller and pumps again. The request in
 * progress stays at the front of queue_ until finish(), while isProcessing_ holds back the others.
 * loadedData_ serves both directions: a save puts its text there before the game is opened, and a
 * load replaces it with the bytes it read.
 */
#include "services/CloudSaveManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Time.h"
#include "platform/services/Services.h"
#include "services/ServiceSettings.h"

using namespace tl;

TL_STATIC_RESET(CloudSaveManager) { CloudSaveManager::instance = nullptr; }

CloudSaveManager& CloudSaveManager::Instance() {
  if (instance) return *instance;
  if (auto* found = FindObjectOfType<CloudSaveManager>())
    return *(instance = Handle<CloudSaveManager>(*found));
  GameObject& o = CreateObject("PlayGameCloudData");
  auto& made = o.AddComponent<CloudSaveManager>();
  instance = made;
  return made;
}

void CloudSaveManager::Awake() {
  if (!instance) instance = *this;
  InitiatePlayGames();
}

void CloudSaveManager::OnDestroy() {
  // A caller still waiting hears that its load will not come.
  while (!queue_.empty()) {
    // Taken off the queue before its callback runs, so the callback never finds its own request
    // still waiting. Saves carry no callback and are dropped without an answer.
    Request r = std::move(queue_.front());
    queue_.pop_front();
    if (r.done) r.done(loadedData_, false);
  }
}

std::string CloudSaveManager::fileName() const { return ServiceSettings::Current().savedGame; }

bool CloudSaveManager::isAuthenticated() const { return Social().isSignedIn(); }

void CloudSaveManager::InitiatePlayGames() { Social().enableSavedGames(); }

void CloudSaveManager::Login() {
  GameService& service = Social();
  service.authenticate();
  if (!service.isSignedIn()) Log::Info("Fail Login");
}

bool CloudSaveManager::SaveToCloud(std::string dataToSave) {
  if (!isAuthenticated()) {
    Log::Warning("Not signed in to the game service: the save was not kept");
    Login();
    return false;
  }
  queue_.push_back({true, std::move(dataToSave), {}});
  pump();
  return true;
}

void CloudSaveManager::LoadFromCloud(LoadCallback afterLoadAction) {
  if (!isAuthenticated()) {
    Login();
    if (afterLoadAction) afterLoadAction(loadedData_, false);
    return;
  }
  queue_.push_back({false, {}, std::move(afterLoadAction)});
  pump();
}

void CloudSaveManager::pump() {
  // Makes a call harmless at any moment: a request that arrives during another just waits, because
  // finish() pumps again.
  if (isProcessing_ || queue_.empty()) return;
  SavedGames* games = Social().savedGames();
  if (!games) {
    InitiatePlayGames();
    games = Social().savedGames();
  }
  // This refers to the element inside the queue. A push_back on a deque leaves it valid, but
  // finish() moves it out and pops it, so r must not be used after that call.
  Request& r = queue_.front();
  isProcessing_ = true;
  if (r.save)
    loadedData_ = r.text;
  else
    Log::Info("Loading game progress from the cloud.");
  if (!games) {
    Log::Warning("Error opening Saved Game: saved games are off");
    finish(false);
    return;
  }
  // The answer may come after this component is gone, so the callback holds a handle and checks it
  // instead of keeping a bare pointer.
  games->Open(fileName(), [self = Handle<CloudSaveManager>(*this)](SavedGameStatus s, const SavedGame& g) {
    if (self) self->opened(s, g);
  });
}

void CloudSaveManager::opened(SavedGameStatus status, const SavedGame& game) {
  if (status != SavedGameStatus::Success) {
    Log::Warning(Str("Error opening Saved Game", ToString(status)));
    finish(false);
    return;
  }
  SavedGames* games = Social().savedGames();
  if (!games) {
    finish(false);
    return;
  }
  auto self = Handle<CloudSaveManager>(*this);
  if (queue_.front().save) {
    // Holds a value here, because pump() stored this save's text before opening and no other
    // request can start until finish().
    const std::string& text = *loadedData_;
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    const double now = Time::unscaledTime();
    SavedGameUpdate update;
    // Never zero: two saves in one frame still order by played time.
    update.playedSeconds = game.playedSeconds + std::max(now - lastCommitAt_, 0.001);
    // Measured from 0 at first: with 100 seconds stored, a commit at 40 writes 140, and the next
    // one at 55 adds 15 and writes 155.
    lastCommitAt_ = now;
    games->Commit(game, std::move(bytes), update, [self](SavedGameStatus s, const SavedGame&) {
      if (!self) return;
      if (s != SavedGameStatus::Success) Log::Warning(Str("Error Saving", ToString(s)));
      self->finish(s == SavedGameStatus::Success);
    });
    return;
  }
  games->ReadBytes(game, [self](SavedGameStatus s, const std::optional<std::vector<std::uint8_t>>& bytes) {
    if (!self) return;
    if (s != SavedGameStatus::Success) {
      Log::Warning(Str("Error reading Saved Game: ", ToString(s)));
      self->finish(false);
      return;
    }
    // An empty cloud is still a successful load: the callback hears ok as true and gets whatever
    // text was held before, or none.
    if (!bytes)
      Log::Info("No Data saved to the cloud");
    else
      self->loadedData_ = std::string(bytes->begin(), bytes->end());
    self->finish(true);
  });
}

// Needs a request at the front. It is popped and isProcessing_ lowered before the callback runs,
// so a callback may save or load again and have that request start at once; the pump() at the end
// then finds it running and returns.
void CloudSaveManager::finish(bool ok) {
  Request r = std::move(queue_.front());
  queue_.pop_front();
  isProcessing_ = false;
  if (!r.save && r.done) r.done(loadedData_, ok);
  pump();
}
