#pragma once
// The play scene's rewarded-ad flows and the interstitial cadence: the continue ad's and
// the heart ad's objects (switched on by the continue box's "yes" and the result panel's
// watch-ad button), the network-error notice they share, and the cadence on the result
// panel, which opens once per run end.
namespace tl {
class Scene;
}
class IngameUIControl;

namespace scenes {

void BuildAdFlows(tl::Scene& scene, IngameUIControl& ui);

} // namespace scenes
