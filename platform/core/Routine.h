#pragma once
// Resumable routines as C++20 coroutines. A routine is a member or free function
// returning Routine that co_awaits one of the waits below. Write them as named functions
// taking parameters by value (no capturing lambda coroutines).
//
//   tl::Routine Spawner::Beat(float delay) {
//     co_await tl::WaitForSeconds{delay};
//     ...
//   }
#include <coroutine>
#include <memory>
#include <type_traits>
#include <utility>

namespace tl {

struct AsyncOperation;

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, Async, Condition };

struct WaitState {
  WaitKind kind = WaitKind::None;
  double until = 0;         // game or real time for the seconds waits
  long long sinceFrame = 0; // a wait never ends in the frame it began
  std::shared_ptr<AsyncOperation> op;
  bool (*condition)(void*) = nullptr;
  void* conditionContext = nullptr;
};

class Routine {
public:
  struct promise_type {
    WaitState wait;
    bool failed = false;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failed = true; }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  Handle release() { return std::exchange(h_, {}); }
  bool valid() const { return static_cast<bool>(h_); }

private:
  void reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

// Fills in the wait of the suspended routine from the runtime's clocks.
void BeginWait(WaitState& wait, WaitKind kind, double seconds);
// The routine's own share of an operation it waits on (none for one not made shared).
std::shared_ptr<AsyncOperation> KeepAlive(AsyncOperation* op);

// Every awaitable below is trivially destructible on purpose: g++ 12 may destroy the
// temporaries of a co_await expression twice, which is harmless only for plain data.
struct WaitAwaiter {
  WaitKind kind;
  double seconds;
  AsyncOperation* op = nullptr;
  bool (*condition)(void*) = nullptr;
  void* context = nullptr;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    WaitState& w = h.promise().wait;
    BeginWait(w, kind, seconds);
    w.op = KeepAlive(op);
    w.condition = condition;
    w.conditionContext = context;
  }
  void await_resume() const noexcept {}
};

// Game seconds (scaled; a time scale of 0 never ends it). A wait of 0 still yields a frame.
struct WaitForSeconds {
  double seconds;
  WaitAwaiter operator co_await() const { return {WaitKind::GameSeconds, seconds, nullptr}; }
};
// Real seconds, which go on during a pause.
struct WaitForSecondsRealtime {
  double seconds;
  WaitAwaiter operator co_await() const { return {WaitKind::RealSeconds, seconds, nullptr}; }
};
// Resumes on the next frame.
struct NextFrame {
  WaitAwaiter operator co_await() const { return {WaitKind::NextFrame, 0, nullptr}; }
};
// Until an asynchronous operation (a scene load) is done.
struct WaitFor {
  WaitFor(const std::shared_ptr<AsyncOperation>& operation) : op(operation.get()) {}
  AsyncOperation* op;
  WaitAwaiter operator co_await() const { return {WaitKind::Async, 0, op}; }
};
// Until a plain function of a context returns true; checked once per frame.
struct WaitUntil {
  bool (*condition)(void*);
  void* context;
  WaitAwaiter operator co_await() const { return {WaitKind::Condition, 0, nullptr, condition, context}; }
};

static_assert(std::is_trivially_destructible_v<WaitAwaiter> && std::is_trivially_destructible_v<WaitFor> &&
              std::is_trivially_destructible_v<WaitForSeconds> &&
              std::is_trivially_destructible_v<WaitUntil>);

} // namespace tl
