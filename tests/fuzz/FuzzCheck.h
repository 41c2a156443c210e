#pragma once
// A broken property inside a harness: abort, so libFuzzer keeps the input and the replay
// test fails, in every build type.
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(cond)                                                                                     \
  do {                                                                                                       \
    if (!(cond)) {                                                                                           \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond);                          \
      std::abort();                                                                                          \
    }                                                                                                        \
  } while (false)
