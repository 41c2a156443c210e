#pragma once
// Contract checks. TL_ASSERT stops the program at a breach of the runtime's contract
// (a dead handle dereferenced, a child index out of range) with what broke and where,
// instead of letting it run on into undefined behaviour. On in developer and sanitizer
// builds (TRILANE_ASSERTS); in the player's release build it compiles to nothing and
// the condition is not evaluated, so it must have no effect the program relies on.

namespace tl {
[[noreturn]] void ContractBroken(const char* what, const char* condition, const char* file, int line);
} // namespace tl

#if defined(TRILANE_ASSERTS) && TRILANE_ASSERTS
#define TL_ASSERT(condition, what)                                                                           \
  ((condition) ? static_cast<void>(0) : ::tl::ContractBroken((what), #condition, __FILE__, __LINE__))
#else
#define TL_ASSERT(condition, what) static_cast<void>(0)
#endif
