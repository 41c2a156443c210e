#pragma once
// Named text signals from game code to the scene-configured trigger actions, without
// either side knowing the other.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Object.h"

// One event: components subscribe a handler and are called, in the order they were
// added, each time it is raised. A raise calls the handlers subscribed when it began:
// adding or removing during a raise counts from the next raise on. A destroyed receiver
// is skipped. A raise of a text that is already being raised (a handler answering its own
// text, or two answering each other) is refused with a log line: it would never end.
class GameEvent {
public:
  // The sender is a text, empty when there is none.
  using Handler = void (*)(tl::Component& receiver, std::string_view sender);

  void Add(tl::Component& receiver, Handler handler);
  // Removes the latest matching subscription; none matching does nothing.
  void Remove(tl::Component& receiver, Handler handler);
  void Raise(std::string_view sender = {});
  int subscriberCount() const;
  void Clear();

  // Subscribes a member function `void T::Method(std::string_view sender)`.
  template <auto Method, typename T> void Add(T& receiver) { Add(receiver, &Call<Method, T>); }
  template <auto Method, typename T> void Remove(T& receiver) { Remove(receiver, &Call<Method, T>); }

private:
  struct Entry {
    tl::Handle<tl::Component> receiver;
    const tl::Component* identity;
    Handler handler;
    // The last raise already running when this entry was removed; 0 while subscribed.
    std::uint64_t removedDuring;
  };
  template <auto Method, typename T> static void Call(tl::Component& c, std::string_view sender) {
    (static_cast<T&>(c).*Method)(sender);
  }
  void compact();

  std::vector<Entry> entries_;
  std::uint64_t raises_ = 0;
  int depth_ = 0;
  // The texts of the raises under way, outermost first; a chain this deep is a loop of
  // distinct texts and is refused too.
  static constexpr std::size_t kMaxNesting = 16;
  std::array<std::string_view, kMaxNesting> raising_{};
};

class GameEventHub {
public:
  // Senders "DiamondTween", "DistanceTween", "CoinEndTween" and the trigger actions' own
  // script names; every trigger action listens while it is enabled.
  static inline GameEvent CubeActionCall;
  // Raised by the result panel on a new best progress; nothing listens yet.
  static inline GameEvent silentScoreUpload;
};
