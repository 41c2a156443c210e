#pragma once
// The in-game screens of the play scene and the place where a run's end is decided on
// screen: the heads-up display (diamond counter, progress slider and percent), the pause
// menu and its buttons, the one continue offer after a death, the stage-clear and
// reward-box panels, the result panel, and the respawn after a watched continue ad.
#include <array>
#include <string>
#include <string_view>

#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace tl {
class Animator;
class Slider;
class Text;
} // namespace tl

class PlayerController;

class IngameUIControl : public tl::Component {
public:
  TL_OPS()

  // The instance in use; a later duplicate removes itself while this one exists.
  static inline tl::Handle<IngameUIControl> Static;
  // A respawn is still allowed in this run.
  static inline bool isRespwanAvailable = true;
  // The diamond counter's text is assembled here, so a pot hit allocates nothing.
  static inline std::array<char, 32> diaCountSb{};
  // The percent the HUD shows last, and the raw value it came from (blocks passed x 100).
  static inline int percentCalculation = 0;
  static inline int tmpProgressCount = 0;

  // Scene references.
  tl::Handle<tl::GameObject> ResumeMenuParent;
  tl::Handle<tl::GameObject> GameEndMenuParent;
  tl::Handle<tl::GameObject> HUD;
  tl::Handle<tl::GameObject> continueScreen;
  tl::Handle<tl::GameObject> pauseParent;
  tl::Handle<tl::Animator> InGameAnimator;
  tl::Handle<PlayerController> playerController;
  tl::Handle<tl::Slider> progressSilder;
  // Switching either on starts its rewarded-ad flow.
  tl::Handle<tl::GameObject> rewordAdsPlayManagerParent;
  tl::Handle<tl::GameObject> rewordAdsHeartManagerParent;
  tl::Handle<tl::GameObject> stageClearParent;
  tl::Handle<tl::GameObject> randomBoxParent;
  tl::Handle<tl::GameObject> noHeartParent;
  tl::Handle<tl::Text> diamondsCountText;
  tl::Handle<tl::Text> progressPercentText;

  // A continue was accepted in this run: the next death goes straight to the result panel.
  bool isWatchedRewordAd = false;
  // From the continue decision until the respawn: the cube ignores every contact and the
  // HUD's progress stands still.
  bool isGameEnd = false;
  std::string clickSoundString = "Click";

  void Awake() override;
  void OnEnable() override;
  void Start() override;

  // The buttons of the pause menu, the continue box and the result panel, by name; a name
  // it does not know does nothing.
  void OnButtonClick(std::string_view ButtonName);
  // HUD off, continue screen off, result panel on.
  void GameEnd();
  // Continue screen off, result panel on; the HUD stays as it is.
  void ShowGameEndMenu();
  // The continue decision after a death.
  void ContinueScreen();
  // Respawns the cube after a watched continue ad; anything else asking is ignored.
  void OnRespwan();
  void Diamonds_IngameCount();
  void Progress_IngameCount();
  void ShowStageClearParent();
  void HideStageClearParent();
  void SetActivePauseMenu();
  void SetDeactivePauseMenu();
  void UnsufficeCoins();

  // Refresh, wait 2 s of game time, refresh, for as long as the scene lives.
  tl::Routine ProgressRoutine();

private:
  void playClick();
  // The continue box was shown in this run; it is offered once, however the run goes on.
  bool continueOffered_ = false;
};
