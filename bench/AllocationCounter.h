#pragma once
// Heap allocations made by this process so far (every operator new counts). Benchmarks
// read it before and after a loop and report the difference per iteration.
#include <cstdint>

std::int64_t HeapAllocations();
