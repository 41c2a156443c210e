#include "platform/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace tl {

void ContractBroken(const char* what, const char* condition, const char* file, int line) {
  // Straight to standard error, unbuffered: the process ends on the next line.
  std::fprintf(stderr, "Contract broken: %s (%s) at %s:%d\n", what, condition, file, line);
  std::fflush(stderr);
  std::abort();
}

} // namespace tl
