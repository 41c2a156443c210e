#include "scenes/gameplay/AdFlows.h"

#include <string>

#include "platform/core/Scene.h"
#include "platform/ui/Ui.h"
#include "scenes/UiKit.h"
#include "screens/GameEndMenu.h"
#include "screens/IngameUIControl.h"
#include "services/ContinueRewardAd.h"
#include "services/IngameHeartRewardAd.h"
#include "services/InterstitialCadence.h"

using namespace tl;

namespace scenes {
namespace {

// Over the in-game screens, under the tutorial and the ad itself.
constexpr int kNoticeCanvasOrder = 3;

} // namespace

void BuildAdFlows(Scene& scene, IngameUIControl& ui) {
  UiKit kit(scene);
  // The notice outlives the flow that shows it (the flow's object goes off at once), so it
  // has a canvas of its own.
  GameObject& canvas = kit.Canvas("NoticeCanvas", kNoticeCanvasOrder);
  GameObject& notice = kit.Group("NetworkError", canvas, false);
  // A toast over the result card, which opens with it: it must hide none of the card's
  // numbers, and the ad banner, which stays on through a run, holds the screen's foot.
  Image& card = kit.Box("NetworkErrorCard", notice, {0.5f, 1.0f}, {0.0f, -110.0f}, {860.0f, 180.0f},
                        palette::kCard, 56);
  kit.Label("NetworkErrorTitle", card.gameObject(), {0.5f, 0.5f}, {0.0f, 38.0f}, {780.0f, 80.0f},
            "NO VIDEO RIGHT NOW", 54, palette::kRed, TextAnchor::MiddleCenter, true);
  kit.Label("NetworkErrorText", card.gameObject(), {0.5f, 0.5f}, {0.0f, -42.0f}, {780.0f, 70.0f},
            "Check your connection and try again", 40, palette::kSoft, TextAnchor::MiddleCenter, false);

  GameObject& continueAd = scene.CreateObject("RewardAdsPlayManager");
  continueAd.SetActive(false);
  continueAd.AddComponent<ContinueRewardAd>().networkError = notice;
  ui.rewordAdsPlayManagerParent = continueAd;

  GameObject& heartAd = scene.CreateObject("RewardAdsHeartManager");
  heartAd.SetActive(false);
  auto& heart = heartAd.AddComponent<IngameHeartRewardAd>();
  heart.networkError = notice;
  if (ui.GameEndMenuParent) heart.gameEndScript = ui.GameEndMenuParent->GetComponent<GameEndMenu>();
  ui.rewordAdsHeartManagerParent = heartAd;

  // The result panel opens once per run end: the cadence counts there.
  if (ui.GameEndMenuParent) ui.GameEndMenuParent->AddComponent<InterstitialCadence>();
}

} // namespace scenes
