#pragma once
// Keeps one text in the game service's saved games ("game_save_data" unless the service
// settings name another) and reads it back. The text goes as its UTF-8 bytes, nothing more.
//
// Requests run one at a time, in the order asked: a load asked for during a save waits for
// it and reads what it wrote, so it never hands over a text still in flight. Each commit
// adds the time played since the last one, so the newest save wins a conflict.
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/services/SavedGames.h"

class CloudSaveManager : public tl::Component {
public:
  // The text loaded (or last handed to a save), absent before any; and whether the load
  // succeeded: a failed one hands over the text held before.
  using LoadCallback = std::function<void(const std::optional<std::string>& loaded, bool ok)>;

  static inline tl::Handle<CloudSaveManager> instance;
  // The singleton; else one in the open scene; else a new "PlayGameCloudData" object.
  static CloudSaveManager& Instance();

  void Awake() override;
  void OnDestroy() override;

  bool isProcessing() const { return isProcessing_; }
  const std::optional<std::string>& loadedData() const { return loadedData_; }
  bool isAuthenticated() const;

  // Switches the game service's saved games on (done when the component wakes).
  void InitiatePlayGames();
  // Asks the service to sign the local user in; a refusal logs "Fail Login".
  void Login();
  // False when nobody is signed in: nothing is kept, a sign-in starts and a warning says so.
  bool SaveToCloud(std::string dataToSave);
  // Signed out: a sign-in starts and the callback hears a failure at once.
  void LoadFromCloud(LoadCallback afterLoadAction);

private:
  struct Request {
    bool save = false;
    std::string text;
    LoadCallback done;
  };
  void pump();
  void finish(bool ok);
  void opened(tl::SavedGameStatus status, const tl::SavedGame& game);
  std::string fileName() const;

  std::deque<Request> queue_;
  bool isProcessing_ = false;
  std::optional<std::string> loadedData_;
  double lastCommitAt_ = 0;
};
