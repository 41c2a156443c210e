#include "screens/UpgradeIndicators.h"

#include <algorithm>
#include <string_view>

#include "platform/services/Settings.h"

using namespace tl;

namespace {
// The first `level` indicators light; the rest are left as the scene has them.
void Light(std::string_view key, const std::vector<Handle<GameObject>>& indicators) {
  const int level = PlayerPrefs::GetInt(key, 0);
  const int count = std::clamp(level, 0, static_cast<int>(indicators.size()));
  for (int i = 0; i < count; ++i)
    if (indicators[static_cast<std::size_t>(i)]) indicators[static_cast<std::size_t>(i)]->SetActive(true);
}
} // namespace

void UpgradeIndicators::Start() {
  Light("MagnetPower", MagnetIndicators);
  Light("Multiplier", multiplierIndicators);
  Light("Fly", flyIndicators);
  Light("Jump", jumpIndicators);
}
