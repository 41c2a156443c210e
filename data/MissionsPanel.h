#pragma once
// The missions panel of the main menu: four families of four levels each. A family whose
// lifetime counter has reached its current level's threshold can be claimed; the claim
// steps the stored level and pays the reward through the store.
#include <array>
#include <string>

#include "data/MissionTable.h"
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
  void OnButtonClicked(const std::string& ButtonName);

private:
  // Shows every family from the store's counters and levels, reloaded first.
  void Refresh();
  void RefreshFamily(int family, int level, int counter);
  void Claim(int family);
  int threshold(int family, int level) const;

  // The thresholds, from the mission table.
  int clearDieValue00 = kMissions[0].levels[0].threshold;
  int clearDieValue01 = kMissions[0].levels[1].threshold;
  int clearDieValue02 = kMissions[0].levels[2].threshold;
  int clearDieValue03 = kMissions[0].levels[3].threshold;
  int clearClearStageValue00 = kMissions[1].levels[0].threshold;
  int clearClearStageValue01 = kMissions[1].levels[1].threshold;
  int clearClearStageValue02 = kMissions[1].levels[2].threshold;
  int clearClearStageValue03 = kMissions[1].levels[3].threshold;
  int clearWatchValue00 = kMissions[2].levels[0].threshold;
  int clearWatchValue01 = kMissions[2].levels[1].threshold;
  int clearWatchValue02 = kMissions[2].levels[2].threshold;
  int clearWatchValue03 = kMissions[2].levels[3].threshold;
  int clearDiaCollectValue00 = kMissions[3].levels[0].threshold;
  int clearDiaCollectValue01 = kMissions[3].levels[1].threshold;
  int clearDiaCollectValue02 = kMissions[3].levels[2].threshold;
  int clearDiaCollectValue03 = kMissions[3].levels[3].threshold;
};
