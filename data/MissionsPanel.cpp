/*
 * Drives the missions rows from the store: a refresh loads counters and levels into MainData's
 * copies, then redraws the families from those copies and the mission table. A tap reloads one
 * family, checks its threshold, calls the matching save step when it is met and, unless all levels
 * were claimed already, ends in a full refresh. The family number 0 to 3 ties this together, since
 * the tables, triggers, labels and switches are ordered by it.
 */
#include "data/MissionsPanel.h"

#include <cstdio>
#include <string_view>

#include "data/MainData.h"
#include "platform/animation/Animation.h"
#include "platform/ui/Ui.h"
#include "play/SoundManager.h"
#include "screens/MainMenu.h"
#include "screens/MenuScreenTracker.h"
#include "screens/TotalCoins.h"

using namespace tl;

TL_OPS_BEGIN(MissionsPanel, Component)
TL_OP(OnMission00)
TL_OP(OnMission01)
TL_OP(OnMission02)
TL_OP(OnMission03)
TL_OP_TEXT(OnButtonClicked)
TL_OPS_END()

namespace {
constexpr std::array<std::string_view, 4> kEnableTrigger{"00Enable", "01Enable", "02Enable", "03Enable"};
constexpr std::array<std::string_view, 4> kClaimTrigger{"00OnClick", "01OnClick", "02OnClick", "03OnClick"};

void SetLabel(const Handle<Text>& label, std::string_view text) {
  if (label) label->text(text);
}

// Reads only the copy held by MainData, so the matching load has to run first; family 3 falls
// under default, as it does in the helpers below.
int Level(const MainData& store, int family) {
  switch (family) {
  case 0: return store.tmpIngameDieCountClear00;
  case 1: return store.tmpIngameClearCountClear00;
  case 2: return store.tmpIngameWatchADCountClear00;
  default: return store.tmpIngameHitDiaCountClear00;
  }
}

int Counter(int family) {
  switch (family) {
  case 0: return MainData::tmpTransDieCount;
  case 1: return MainData::tmpTransClearCount;
  case 2: return MainData::tmpTransWatchADCount;
  default: return MainData::tmpTransHitDiaCount;
  }
}

// The copies of one family's counter and level, fresh from the store.
void LoadFamily(MainData& store, int family) {
  switch (family) {
  case 0:
    store.LoadDieCount();
    store.LoadDieCountClear00();
    break;
  case 1:
    store.LoadClearCount();
    store.LoadClearCountClear00();
    break;
  case 2:
    store.LoadWatchADCount();
    store.LoadWatchADCountClear00();
    break;
  default:
    store.LoadHitDiaCount();
    store.LoadHitDiaCountClear00();
    break;
  }
}

using Step = void (MainData::*)();
// First index the family, second the level before the claim: a Watcher with one claim made calls
// kSteps[2][1], SaveWatchADCountClear00_1. A misplaced entry would save another level or family.
constexpr std::array<std::array<Step, 4>, 4> kSteps{{
    {&MainData::SaveDieCountClear00, &MainData::SaveDieCountClear00_1, &MainData::SaveDieCountClear00_2,
     &MainData::SaveDieCountClear00_3},
    {&MainData::SaveClearCountClear00, &MainData::SaveClearCountClear00_1, &MainData::SaveClearCountClear00_2,
     &MainData::SaveClearCountClear00_3},
    {&MainData::SaveWatchADCountClear00, &MainData::SaveWatchADCountClear00_1,
     &MainData::SaveWatchADCountClear00_2, &MainData::SaveWatchADCountClear00_3},
    {&MainData::SaveHitDiaCountClear00, &MainData::SaveHitDiaCountClear00_1,
     &MainData::SaveHitDiaCountClear00_2, &MainData::SaveHitDiaCountClear00_3},
}};
} // namespace

void MissionsPanel::OnEnable() { Refresh(); }

// Neither index is checked, so callers keep both within 0 to 3. A fully claimed family has level
// 4, which RefreshFamily swaps for 3 and Claim turns away beforehand. With the table's values,
// threshold(3, 2) gives 4500.
int MissionsPanel::threshold(int family, int level) const {
  const std::array<std::array<int, 4>, 4> values{{
      {clearDieValue00, clearDieValue01, clearDieValue02, clearDieValue03},
      {clearClearStageValue00, clearClearStageValue01, clearClearStageValue02, clearClearStageValue03},
      {clearWatchValue00, clearWatchValue01, clearWatchValue02, clearWatchValue03},
      {clearDiaCollectValue00, clearDiaCollectValue01, clearDiaCollectValue02, clearDiaCollectValue03},
  }};
  return values[static_cast<std::size_t>(family)][static_cast<std::size_t>(level)];
}

void MissionsPanel::Refresh() {
  if (totalCoinsScript) totalCoinsScript->UpdateCoins();
  MainData& store = MainData::Instance();
  // The loads come before the loop, because Level and Counter read the copies and not the store.
  store.LoadDieCount();
  store.LoadClearCount();
  store.LoadWatchADCount();
  store.LoadHitDiaCount();
  store.LoadDieCountClear00();
  store.LoadClearCountClear00();
  store.LoadWatchADCountClear00();
  store.LoadHitDiaCountClear00();
  for (int family = 0; family < 4; ++family)
    RefreshFamily(family, Level(store, family), Counter(family));
}

void MissionsPanel::RefreshFamily(int family, int level, int counter) {
  // A level the game never stores leaves the family as it was.
  if (level < 0 || level > 4) return;
  const auto f = static_cast<std::size_t>(family);
  const auto l = static_cast<std::size_t>(level);
  Animator* anim = missionAnim.get();
  // Only the Challenger's first two levels drive the bool.
  const bool drivesBool = family == 0 && level <= 1;
  if (level < 4) {
    // A Watcher at level 1 needs 30: with 12 videos the lock and "Lv1 Novice Watcher" show, with
    // 30 the lock goes and "02Enable" fires. The unlocked branch leaves the level line as it was.
    if (counter < threshold(family, level)) {
      if (drivesBool && anim) anim->SetBool("00Bool", false);
      SetShown(lockImage[f], true);
      SetLabel(currentLevelText[f], kMissions[f].levels[l].line);
    } else {
      SetShown(lockImage[f], false);
      if (drivesBool && anim) anim->SetBool("00Bool", true);
      if (anim) anim->SetTrigger(kEnableTrigger[f]);
    }
  } else {
    SetLabel(currentLevelText[f], kMissions[f].doneLine);
    SetShown(clearText[f], true);
  }

  const std::array<const Handle<Text>*, 4> titles{&jumpperLevel, &perpcectionistLevel, &watcherLevel,
                                                  &diaCollectorLevel};
  const std::array<const Handle<Text>*, 4> counts{&jumpAchiveCountNum, &clearAchiveCountNum,
                                                  &watchAchiveCountNum, &diaCollectAchiveCountNum};
  const std::array<const Handle<Text>*, 4> rewards{&jumpGetDiaNum, &clearGetDiaNum, &watchGetDiaNum,
                                                   &diaCollectGetDiaNum};
  const MissionFamily& mission = kMissions[f];
  SetLabel(*titles[f], level < kMissionLevels ? mission.levels[l].title : mission.doneTitle);
  // Once every level is claimed the row keeps showing the last level's goal and reward.
  const MissionLevel& shown = mission.levels[level < kMissionLevels ? l : kMissionLevels - 1];
  // Sixteen bytes hold any 32-bit int with sign and terminator, at most 12, so n is the length
  // really written.
  char number[16];
  // Level 4 would index past the thresholds, so a finished Challenger row shows 200, with 50 as
  // its reward.
  int n = std::snprintf(number, sizeof number, "%d", threshold(family, level < 4 ? level : 3));
  SetLabel(*counts[f], std::string_view(number, static_cast<std::size_t>(n)));
  n = std::snprintf(number, sizeof number, "%d", shown.reward);
  SetLabel(*rewards[f], std::string_view(number, static_cast<std::size_t>(n)));
}

void MissionsPanel::Claim(int family) {
  const auto f = static_cast<std::size_t>(family);
  // The lock goes up before any check. Refresh takes it down again only if the level then stored
  // has its threshold reached, and it stays up when the level is already 4.
  SetShown(lockImage[f], true);
  if (missionAnim) missionAnim->SetTrigger(kClaimTrigger[f]);

  // The copies of the last refresh may be stale (another tap, a run in between): the
  // decision reads the store itself.
  MainData& store = MainData::Instance();
  LoadFamily(store, family);
  const int level = Level(store, family);
  if (level < 0 || level > 3) return;
  // With 65 counted at level 0, the Challenger's 20 is met and the step for level 0 runs; at level
  // 1 the 60 is met as well, so the row opens again, and at level 2 the 120 keeps it locked.
  if (Counter(family) >= threshold(family, level)) (store.*kSteps[f][static_cast<std::size_t>(level)])();
  Refresh();
}

void MissionsPanel::OnMission00() { Claim(0); }
void MissionsPanel::OnMission01() { Claim(1); }
void MissionsPanel::OnMission02() { Claim(2); }
void MissionsPanel::OnMission03() { Claim(3); }

void MissionsPanel::OnButtonClicked(const std::string& ButtonName) {
  if (ButtonName != "Back") return;
  if (SoundManager::Static) SoundManager::Static->playSoundFromName("Click");
  // Without a menu reference no panel changes, yet the tracker below still moves to the main menu.
  if (MainMenu* menu = mainMenuScript.get()) {
    SetShown(menu->MainMenuParent, true);
    SetShown(menu->TitleParent, true);
    SetShown(menu->PlayParent, true);
    SetShown(menu->exitBtnParent, true);
    SetShown(menu->missionsParent, false);
    SetShown(menu->CubeObjParent, true);
  }
  MenuScreenTracker::currentScreen = MenuScreen::mainmenu;
}
