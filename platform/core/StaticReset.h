#pragma once
// Class-wide fields outlive scene loads but not the process. Every class that has such
// state registers a reset here; the runtime calls all of them when it starts, so each
// test begins as a fresh launch.

namespace tl {

using StaticResetFn = void (*)();

struct StaticResetRegistrar {
  explicit StaticResetRegistrar(StaticResetFn fn);
};

// Runs every registered reset, in registration order.
void ResetAllStatics();

} // namespace tl

#define TL_CONCAT_INNER(a, b) a##b
#define TL_CONCAT(a, b) TL_CONCAT_INNER(a, b)
// Usage at namespace scope in a .cpp: TL_STATIC_RESET(MainData) { MainData::tmpPlayCountHeart = 0; ... }
#define TL_STATIC_RESET(Tag)                                                                                 \
  static void TL_CONCAT(tl_reset_, Tag)();                                                                   \
  static const ::tl::StaticResetRegistrar TL_CONCAT(tl_reset_registrar_, Tag){&TL_CONCAT(tl_reset_, Tag)};   \
  static void TL_CONCAT(tl_reset_, Tag)()
