/*
 * Replaces the program's global new and delete so that tests can count heap allocations. Each form
 * of new passes its size and return address through Count, which raises a running total and, while
 * a HeapWatch is active, records the first allocation it sees. A HeapWatch reports the total's
 * growth since its construction. The record is global, so watches must not overlap: a second one
 * clears the first one's record, and its end stops the watching for both.
 */
#include "support/HeapCounter.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::int64_t> g_allocations{0};
std::atomic<bool> g_watching{false};
std::atomic<bool> g_caught{false};
std::size_t g_firstSize = 0;
void* g_firstCaller = nullptr;
// A fixed buffer, so that describing the caller needs no string from the counted heap. Each
// firstCaller() call overwrites the previous text.
char g_callerText[512] = "";

void Count(std::size_t size, void* caller) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  // The exchange runs only while watching, and just one thread gets false back from it, so a
  // single allocation fills in the size and caller.
  if (g_watching.load(std::memory_order_relaxed) && !g_caught.exchange(true)) {
    g_firstSize = size;
    g_firstCaller = caller;
  }
}

void* Allocate(std::size_t size, void* caller) {
  Count(size, caller);
  // malloc(0) may return null, which would look like a failure, while new must return a real
  // pointer even for size 0.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* AllocateOrNull(std::size_t size, void* caller) noexcept {
  // The nothrow forms must report failure as null. The attempt has been counted by then.
  try {
    return Allocate(size, caller);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void* AllocateAligned(std::size_t size, std::align_val_t align, void* caller) {
  Count(size, caller);
  // aligned_alloc wants a size that is a multiple of the alignment.
  const auto alignment = static_cast<std::size_t>(align);
  // Rounds up by integer division: 20 bytes at alignment 16 give (20 + 15) / 16 = 2, so 32 bytes.
  const std::size_t rounded = ((size == 0 ? 1 : size) + alignment - 1) / alignment * alignment;
  if (void* p = std::aligned_alloc(alignment, rounded)) return p;
  throw std::bad_alloc();
}

void* AllocateAlignedOrNull(std::size_t size, std::align_val_t align, void* caller) noexcept {
  try {
    return AllocateAligned(size, align, caller);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
} // namespace

// Every form of new is replaced, not just the plain ones: the library reaches the nothrow
// form (std::stable_sort's buffer) and the aligned form, and a form left to the default
// allocator would be freed by the replaced delete below (a mismatch ASan reports).
void* operator new(std::size_t size) { return Allocate(size, __builtin_return_address(0)); }
// The return address is taken in the operator itself; inside Allocate it would name this operator
// instead of the code that asked for memory.
void* operator new[](std::size_t size) { return Allocate(size, __builtin_return_address(0)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return AllocateOrNull(size, __builtin_return_address(0));
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return AllocateOrNull(size, __builtin_return_address(0));
}
void* operator new(std::size_t size, std::align_val_t align) {
  return AllocateAligned(size, align, __builtin_return_address(0));
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return AllocateAligned(size, align, __builtin_return_address(0));
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return AllocateAlignedOrNull(size, align, __builtin_return_address(0));
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return AllocateAlignedOrNull(size, align, __builtin_return_address(0));
}
// free() accepts memory from both malloc and aligned_alloc, so all forms of delete can share it.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace testing_support {

std::int64_t HeapAllocations() { return g_allocations.load(std::memory_order_relaxed); }

HeapWatch::HeapWatch() : start_(HeapAllocations()) {
  g_caught = false;
  g_firstSize = 0;
  g_firstCaller = nullptr;
  // Set last, after the old record is cleared, so that this thread's next allocation is the first
  // one recorded.
  g_watching = true;
}

HeapWatch::~HeapWatch() { g_watching = false; }

// The total covers the whole process, so allocations on other threads count too.
std::int64_t HeapWatch::allocations() const { return HeapAllocations() - start_; }
// Stays 0 when nothing was allocated, but also when the first request was for 0 bytes.
std::size_t HeapWatch::firstSize() const { return g_firstSize; }
const char* HeapWatch::firstCaller() const {
  // As file and offset, which addr2line -f -C -e FILE OFFSET turns into a function.
  Dl_info info{};
  if (g_firstCaller && dladdr(g_firstCaller, &info) && info.dli_fname) {
    // Subtracting the module's load address gives an offset that does not change with where the
    // module was loaded.
    const auto offset =
        reinterpret_cast<std::uintptr_t>(g_firstCaller) - reinterpret_cast<std::uintptr_t>(info.dli_fbase);
    std::snprintf(g_callerText, sizeof g_callerText, "%s+0x%zx (%s)", info.dli_fname,
                  static_cast<std::size_t>(offset), info.dli_sname ? info.dli_sname : "?");
  } else {
    // Without a known module only the raw address is left, which is null if nothing was caught.
    std::snprintf(g_callerText, sizeof g_callerText, "%p", g_firstCaller);
  }
  return g_callerText;
}

} // namespace testing_support
