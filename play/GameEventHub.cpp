/*
 * Keeps a list of handlers and calls them in order for each raised text, while letting handlers
 * add, remove or raise in the middle of a call. Raises are numbered, and an entry removed during
 * one is only marked, then erased by compact() when the outermost raise ends.
 */
#include "play/GameEventHub.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"

using namespace tl;

TL_STATIC_RESET(GameEventHub) {
  GameEventHub::CubeActionCall.Clear();
  GameEventHub::silentScoreUpload.Clear();
}

void GameEvent::Add(Component& receiver, Handler handler) {
  // Subscriptions come when scene objects are enabled; keep room so a run does not allocate.
  if (entries_.capacity() == 0) entries_.reserve(32);
  entries_.push_back({Handle<Component>(receiver), &receiver, handler, 0});
}

void GameEvent::Remove(Component& receiver, Handler handler) {
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    // Entries of destroyed receivers are passed over, since a newer component could have the same
    // address.
    if (it->identity != &receiver || it->handler != handler || it->removedDuring != 0 || !it->receiver)
      continue;
    if (depth_ > 0) {
      // Raises already running still call this entry; one that starts later has a higher number
      // and skips it.
      it->removedDuring = raises_;
    } else {
      // A reverse iterator's base() is one past its element, so next() is needed to erase the
      // match itself.
      entries_.erase(std::next(it).base());
    }
    return;
  }
}

void GameEvent::Raise(std::string_view sender) {
  const auto nesting = static_cast<std::size_t>(depth_);
  // Only the slots of raises under way are searched, as texts of finished raises stay in the
  // array.
  const auto under = raising_.begin() + static_cast<std::ptrdiff_t>(std::min(nesting, kMaxNesting));
  if (std::find(raising_.begin(), under, sender) != under) {
    Log::Warning(Str("Event \"", sender, "\" raised again while it is being raised; ignored"));
    return;
  }
  if (nesting >= kMaxNesting) {
    Log::Warning(Str("Event \"", sender, "\" raised ", kMaxNesting, " raises deep; ignored"));
    return;
  }
  raising_[nesting] = sender;
  const std::uint64_t self = ++raises_;
  // Entries added during this raise sit past this count; indices stay put until compact().
  const std::size_t count = entries_.size();
  ++depth_;
  for (std::size_t i = 0; i < count; ++i) {
    // Looked up again at each step, because a handler that adds an entry may make the vector move
    // its storage.
    const Entry& e = entries_[i];
    if (e.removedDuring != 0 && e.removedDuring < self) continue;
    if (Component* c = e.receiver.get()) e.handler(*c, sender);
  }
  // Erasing inside a nested raise would shift the indices the outer loops still use.
  if (--depth_ == 0) compact();
}

int GameEvent::subscriberCount() const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) {
    return e.removedDuring == 0 && e.receiver.get() != nullptr;
  }));
}

void GameEvent::Clear() {
  entries_.clear();
  raises_ = 0;
  depth_ = 0;
}

void GameEvent::compact() {
  std::erase_if(entries_, [](const Entry& e) { return e.removedDuring != 0 || e.receiver.get() == nullptr; });
}
