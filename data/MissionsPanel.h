#pragma once
// The missions panel of the main menu: four families of four levels each. A family whose
// lifetime counter has reached its current level's threshold can be claimed; the claim
// steps the stored level and pays the reward through the store.
#include <array>
#include <string>

#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace tl {
class Animator;
class Text;
} // namespace tl
class MainMenu;
class TotalCoins;

class MissionsPanel : public tl::Component {
public:
  TL_OPS()

  // Per family: Challenger, Perfectionist, Watcher, Diamond Collector.
  std::array<tl::Handle<tl::GameObject>, 4> lockImage;
  std::array<tl::Handle<tl::Text>, 4> currentLevelText;
  std::array<tl::Handle<tl::GameObject>, 4> clearText;
  tl::Handle<tl::Animator> missionAnim;
  tl::Handle<tl::Text> jumpperLevel;
  tl::Handle<tl::Text> jumpAchiveCountNum;
  tl::Handle<tl::Text> jumpGetDiaNum;
  tl::Handle<tl::Text> perpcectionistLevel;
  tl::Handle<tl::Text> clearAchiveCountNum;
  tl::Handle<tl::Text> clearGetDiaNum;
  tl::Handle<tl::Text> watcherLevel;
  tl::Handle<tl::Text> watchAchiveCountNum;
  tl::Handle<tl::Text> watchGetDiaNum;
  tl::Handle<tl::Text> diaCollectorLevel;
  tl::Handle<tl::Text> diaCollectAchiveCountNum;
  tl::Handle<tl::Text> diaCollectGetDiaNum;
  tl::Handle<TotalCoins> totalCoinsScript;
  tl::Handle<MainMenu> mainMenuScript;

  void OnEnable() override;

  // Claims of families 0 to 3. A claim pays only while the stored counter has reached the
  // stored level's threshold, so a repeated tap never pays twice.
  void OnMission00();
  void OnMission01();
  void OnMission02();
  void OnMission03();
  // "Back" returns to the main menu; any other name does nothing.
  void OnButtonClicked(std::string ButtonName);

private:
  // Shows every family from the store's counters and levels, reloaded first.
  void Refresh();
  void RefreshFamily(int family, int level, int counter);
  void Claim(int family);
  int threshold(int family, int level) const;

  int clearDieValue00 = 20;
  int clearDieValue01 = 60;
  int clearDieValue02 = 120;
  int clearDieValue03 = 200;
  int clearClearStageValue00 = 10;
  int clearClearStageValue01 = 20;
  int clearClearStageValue02 = 40;
  int clearClearStageValue03 = 100;
  int clearWatchValue00 = 10;
  int clearWatchValue01 = 30;
  int clearWatchValue02 = 60;
  int clearWatchValue03 = 100;
  int clearDiaCollectValue00 = 1000;
  int clearDiaCollectValue01 = 2500;
  int clearDiaCollectValue02 = 4500;
  int clearDiaCollectValue03 = 7000;
};
