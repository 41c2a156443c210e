#pragma once
// A reference to a scene object or component that knows when its target is gone.
// A destroyed target compares as none from the moment Destroy is called, so class-wide
// fields and cross-object references never reach a dead object after a scene load.
#include <memory>
#include <type_traits>

#include "platform/core/Assert.h"

namespace tl {

// Each object and component owns one of these; handles watch it.
class Lifetime {
public:
  Lifetime() : token_(std::make_shared<char>(0)) {}
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;
  void end() { token_.reset(); }
  bool alive() const { return token_ != nullptr; }
  std::weak_ptr<char> watch() const { return token_; }

private:
  std::shared_ptr<char> token_;
};

template <typename T> class Handle {
public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  // Any object or component: they all expose lifetime().
  Handle(T* target) {
    if (target && target->lifetime().alive()) {
      ptr_ = target;
      life_ = target->lifetime().watch();
    }
  }
  Handle(T& target) : Handle(&target) {}
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : ptr_(other.get()), life_(other.watch()) {}

  T* get() const { return life_.expired() ? nullptr : ptr_; }
  // Reaching through a handle whose target is gone is a bug in the caller: test the
  // handle first wherever the target may have been destroyed.
  T* operator->() const {
    T* target = get();
    TL_ASSERT(target != nullptr, "a handle to a destroyed or missing target was dereferenced");
    return target;
  }
  T& operator*() const {
    T* target = get();
    TL_ASSERT(target != nullptr, "a handle to a destroyed or missing target was dereferenced");
    return *target;
  }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& other) const { return get() == other.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  void reset() {
    ptr_ = nullptr;
    life_.reset();
  }
  std::weak_ptr<char> watch() const { return life_; }

private:
  T* ptr_ = nullptr;
  std::weak_ptr<char> life_;
};

} // namespace tl
