#pragma once
// Test support: every heap allocation of the test program is counted (operator new is
// replaced for the whole program), and the first one made while a watch is open is kept:
// its size and the code address that asked for it, so a failing test can say where.
#include <cstddef>
#include <cstdint>

namespace testing_support {

std::int64_t HeapAllocations();

// Between the constructor and the destructor, the first allocation is remembered.
class HeapWatch {
public:
  HeapWatch();
  ~HeapWatch();
  HeapWatch(const HeapWatch&) = delete;
  HeapWatch& operator=(const HeapWatch&) = delete;

  std::int64_t allocations() const;
  std::size_t firstSize() const;
  // The caller of operator new (inside the standard library or the game) as file+offset.
  const char* firstCaller() const;

private:
  std::int64_t start_;
};

} // namespace testing_support
