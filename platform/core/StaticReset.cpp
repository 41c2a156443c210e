/*
 * Collects reset functions during static initialisation and runs them on demand.
 */
#include "platform/core/StaticReset.h"

#include <vector>

namespace tl {
namespace {
std::vector<StaticResetFn>& Registry() {
  // Built on first call, so registrars can run in any order.
  static std::vector<StaticResetFn> fns;
  return fns;
}
} // namespace

StaticResetRegistrar::StaticResetRegistrar(StaticResetFn fn) { Registry().push_back(fn); }

void ResetAllStatics() {
  for (StaticResetFn fn : Registry())
    fn();
}

} // namespace tl
