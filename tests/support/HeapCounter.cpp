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
char g_callerText[512] = "";

void* Allocate(std::size_t size, void* caller) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (g_watching.load(std::memory_order_relaxed) && !g_caught.exchange(true)) {
    g_firstSize = size;
    g_firstCaller = caller;
  }
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size) { return Allocate(size, __builtin_return_address(0)); }
void* operator new[](std::size_t size) { return Allocate(size, __builtin_return_address(0)); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace testing_support {

std::int64_t HeapAllocations() { return g_allocations.load(std::memory_order_relaxed); }

HeapWatch::HeapWatch() : start_(HeapAllocations()) {
  g_caught = false;
  g_firstSize = 0;
  g_firstCaller = nullptr;
  g_watching = true;
}

HeapWatch::~HeapWatch() { g_watching = false; }

std::int64_t HeapWatch::allocations() const { return HeapAllocations() - start_; }
std::size_t HeapWatch::firstSize() const { return g_firstSize; }
const char* HeapWatch::firstCaller() const {
  // As file and offset, which addr2line -f -C -e FILE OFFSET turns into a function.
  Dl_info info{};
  if (g_firstCaller && dladdr(g_firstCaller, &info) && info.dli_fname) {
    const auto offset =
        reinterpret_cast<std::uintptr_t>(g_firstCaller) - reinterpret_cast<std::uintptr_t>(info.dli_fbase);
    std::snprintf(g_callerText, sizeof g_callerText, "%s+0x%zx (%s)", info.dli_fname,
                  static_cast<std::size_t>(offset), info.dli_sname ? info.dli_sname : "?");
  } else {
    std::snprintf(g_callerText, sizeof g_callerText, "%p", g_firstCaller);
  }
  return g_callerText;
}

} // namespace testing_support
