#include "screens/UpgradeIndicators.h"

#include <algorithm>
#include <string_view>

#include "data/StoredKeys.h"

using namespace tl;

namespace {
// The first `level` indicators light; the rest are left as the scene has them.
void Light(const StoredInt& key, const std::vector<Handle<GameObject>>& indicators) {
  const int level = key.get();
  const int count = std::clamp(level, 0, static_cast<int>(indicators.size()));
  for (int i = 0; i < count; ++i)
    if (indicators[static_cast<std::size_t>(i)]) indicators[static_cast<std::size_t>(i)]->SetActive(true);
}
} // namespace

void UpgradeIndicators::Start() {
  Light(stored::MagnetPower, MagnetIndicators);
  Light(stored::Multiplier, multiplierIndicators);
  Light(stored::Fly, flyIndicators);
  Light(stored::Jump, jumpIndicators);
}
