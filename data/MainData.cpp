/*
 * Keeps the player's hearts, diamonds, keys, stage records and mission counters in the stored
 * settings, with in-memory copies beside them. Private accessor pairs do the reading and writing,
 * and the clamping for totals and run counters; the public operations reload a value, change the
 * copy and write it back. Operations that start from the copy instead, such as spending a heart,
 * need the matching Load call first. Per-stage records depend on the stage selected at the moment
 * of the call. Counter saves also report to leaderboards, and mission steps pay through the same
 * heart and diamond paths. The copies are mostly static, so they outlive a single component.
 */
#include "data/MainData.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>

#include "data/MissionTable.h"
#include "data/RandomBoxReward.h"
#include "data/SelectedStage.h"
#include "data/StoredKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/StaticReset.h"
#include "platform/services/GameService.h"
#include "platform/services/Services.h"
#include "play/ObstacleOrderByIndex.h"
#include "play/ProgressCheckCounter.h"
#include "services/IngameHeartRewardAd.h"
#include "services/MenuHeartRewardAd.h"

using namespace tl;

// Brings the class-wide state back to its initial values; being a friend lets it reach the private
// instance and unsavedDieCount. Members held per object, such as addBuyHeart or the Clear00
// copies, and the stored settings are left alone. A new static member needs a line here too, or
// its value survives the reset.
void ResetMainDataStatics() {
  MainData::instance = nullptr;
  MainData::unsavedDieCount = 0;
  MainData::tmpPlayCountHeart = 0;
  MainData::tmpPercentCalculation = 0;
  MainData::tmpProgressRoundToInt = 0;
  MainData::tmpInGameDiamondCount = 0;
  MainData::tmpTotalDiamonds = 0;
  MainData::tmpPlusRandomDiamonds = 0;
  MainData::tmpKey00 = 0;
  MainData::tmpKey01 = 0;
  MainData::tmpKey02 = 0;
  MainData::tmpIngameJumpCount = 0;
  MainData::tmpTransJumpCount = 0;
  MainData::tmpIngameDieCount = 0;
  MainData::tmpTransDieCount = 0;
  MainData::tmpTransClearCount = 0;
  MainData::tmpTransWatchADCount = 0;
  MainData::tmpIngameHitDiaCount = 0;
  MainData::tmpTransHitDiaCount = 0;
  MainData::saveStageNumInStageSelection = 0;
}

TL_STATIC_RESET(MainData) { ResetMainDataStatics(); }

namespace {

constexpr int kFullHearts = 10;
// An amount added on top, unlike kFullHearts, which replaces the count: with 4 hearts held, a
// random reward gives 14 while a refill gives 10.
constexpr int kRandomHearts = 10;

// The selected stage, or -1 when it names no stage.
int SelectedStageIndex() { return SelectedStage::Find() ? SelectedStage::PlayerIndex : -1; }

// Per-stage records of the selected stage: for an index that names no stage a read gives 0
// and a write does nothing.
int ReadStage(const StoredStageInt& key) { return key.get(SelectedStageIndex()); }
void WriteStage(const StoredStageInt& key, int value) { key.set(SelectedStageIndex(), value); }

// Stored totals and counters stay between 0 and the largest int: a long career, a reward on
// top of a total near the limit or a hand-edited file never wraps them or turns them negative.
int Saturated(long long value) { return static_cast<int>(std::clamp<long long>(value, 0, INT_MAX)); }
// The total is widened before the addition, so the clamp sees the true result: INT_MAX plus 1
// stays INT_MAX, and 50 plus -80 becomes 0. Taking the amount as long long lets a caller pass a
// negated int without overflow.
int Sum(int total, long long amount) { return Saturated(static_cast<long long>(total) + amount); }
// A count read back from the store, as the game may have kept it before it saturated.
int Count(const StoredInt& key) { return std::max(0, key.get()); }
// Clamps on the way in, so a working copy of -1 is stored as 0.
void StoreCount(const StoredInt& key, int value) { key.set(Saturated(value)); }

// A mission family's counter to its leaderboard (the mission table): ten points per counted
// event; 64 bits so a large counter never wraps.
void Report(int family, int stored) {
  // The cast comes before the multiplication on purpose: a count of 300,000,000 gives
  // 3,000,000,000, which an int product could not hold.
  Social().reportScore(kMissions[static_cast<std::size_t>(family)].leaderboard,
                       static_cast<std::int64_t>(stored) * 10);
}

// This run's checkpoints x 100 over the stage's rows. A stage the course tables have not
// measured yet (or an index outside the ten) gives 0 rather than a division by zero.
int PercentOfSelectedStage(int progressTimes100) {
  if (progressTimes100 == 0) return 0;
  const int s = SelectedStageIndex();
  // Has to come before the table lookup, since -1 cast to size_t would index far outside the
  // array.
  if (s < 0) return 0;
  const int rows = ObstacleOrderByIndex::inGameAllProgressLength[static_cast<std::size_t>(s)];
  if (rows <= 0) return 0;
  // Integer division drops the fraction. With 116 rows, 58 checkpoints give 5800 / 116 = 50, and
  // 115 give 11500 / 116 = 99, so 100 is reached only when every row is counted.
  return progressTimes100 / rows;
}

} // namespace

// ---- Access and lifecycle ----------------------------------------------------------------

MainData& MainData::Instance() {
  // Tries the cheapest source first. An object found by the search is registered, so later calls
  // stop at this line for as long as the handle resolves.
  if (MainData* registered = instance.get()) return *registered;
  if (MainData* found = FindObjectOfType<MainData>()) {
    instance = found;
    return *found;
  }
  GameObject& object = CreateObject("MainData");
  MainData& made = object.AddComponent<MainData>();
  // Registering the new store here keeps the next call from searching again or making a second
  // one.
  instance = made;
  return made;
}

// The store that wakes last becomes the registered one, replacing any earlier registration. The
// percent copy is filled from the selected stage, or with 0 when no stage is selected.
void MainData::Awake() {
  instance = this;
  Runtime::Current().targetFrameRate = 60;
  tmpPercentCalculation = progressPercentIndex();
}

void MainData::Start() { LoadKeyState(); }

// Once the handle is empty, a later Instance() call goes back to searching the scenes and, failing
// that, creating an object.
void MainData::OnApplicationQuit() { instance = nullptr; }

// ---- Stored properties -------------------------------------------------------------------

int MainData::playCountHeart() { return Count(stored::playCountHeart); }
void MainData::playCountHeart(int value) { StoreCount(stored::playCountHeart, value); }
int MainData::totalDiamonds() { return Count(stored::totalDiamonds); }
void MainData::totalDiamonds(int value) { StoreCount(stored::totalDiamonds, value); }

int MainData::countBuyPlayCountHeart() const { return stored::countBuyPlayCountHeart.get(); }
void MainData::countBuyPlayCountHeart(int value) { stored::countBuyPlayCountHeart.set(value); }
int MainData::countBuyPlusTotalDiamonds() const { return stored::countBuyPlusTotalDiamonds.get(); }
void MainData::countBuyPlusTotalDiamonds(int value) { stored::countBuyPlusTotalDiamonds.set(value); }

int MainData::musicOnOff() { return stored::musicOnOff.get(); }
void MainData::musicOnOff(int value) { stored::musicOnOff.set(value); }
int MainData::soundOnOff() { return stored::soundOnOff.get(); }
void MainData::soundOnOff(int value) { stored::soundOnOff.set(value); }
int MainData::graphicOnOff() { return stored::graphicOnOff.get(); }
void MainData::graphicOnOff(int value) { stored::graphicOnOff.set(value); }

// Each of these accessors looks up the selected stage anew. If the selection changes between a
// read and the write that follows, the write lands on the other stage's record.
int MainData::progressHighNumIndex() { return ReadStage(stored::progressHighNumIndex); }
void MainData::progressHighNumIndex(int value) { WriteStage(stored::progressHighNumIndex, value); }
int MainData::progressPercentIndex() { return ReadStage(stored::progressPercentIndex); }
void MainData::progressPercentIndex(int value) { WriteStage(stored::progressPercentIndex, value); }
int MainData::inGameDiamondCount() { return ReadStage(stored::inGameDiamondCount); }
void MainData::inGameDiamondCount(int value) { WriteStage(stored::inGameDiamondCount, value); }
int MainData::stageClearSave() { return ReadStage(stored::stageClear); }
void MainData::stageClearSave(int value) { WriteStage(stored::stageClear, value); }

int MainData::StageEnableCheck() { return ReadStage(stored::StageEnableCheck); }
void MainData::StageEnableCheck(int value) { WriteStage(stored::StageEnableCheck, value); }
int MainData::WhenEnterLockScreen() { return ReadStage(stored::WhenEnterLockScreen); }
void MainData::WhenEnterLockScreen(int value) { WriteStage(stored::WhenEnterLockScreen, value); }

int MainData::inGameStageCheck() { return ReadStage(stored::inGameStageCheck); }

// The family runs one past the last stage ("inGameStageCheck10"): a write marks the stage
// that follows the selected one, as stored data from earlier versions has it.
void MainData::inGameStageCheck(int value) {
  const int s = SelectedStageIndex();
  // Without this check an unselected stage would not be ignored: -1 + 1 is 0, a valid slot, so the
  // first stage would be marked. With stage 9 selected the write goes to slot 10.
  if (s < 0) return;
  stored::inGameStageCheck.set(s + 1, value);
}

int MainData::key00() { return stored::key00.get(); }
void MainData::key00(int value) { stored::key00.set(value); }
int MainData::key01() { return stored::key01.get(); }
void MainData::key01(int value) { stored::key01.set(value); }
int MainData::key02() { return stored::key02.get(); }
void MainData::key02(int value) { stored::key02.set(value); }

// Deaths and jumps share one key: the jump counter was never wired up.
int MainData::ingameDieCount() { return Count(stored::IngameJumpCount); }
void MainData::ingameDieCount(int value) { StoreCount(stored::IngameJumpCount, value); }
int MainData::ingameJumpCount() { return Count(stored::IngameJumpCount); }
void MainData::ingameJumpCount(int value) { StoreCount(stored::IngameJumpCount, value); }
int MainData::ingameClearCount() { return Count(stored::IngameClearCount); }
void MainData::ingameClearCount(int value) { StoreCount(stored::IngameClearCount, value); }
int MainData::watchADCount() { return Count(stored::WatchADCount); }
void MainData::watchADCount(int value) { StoreCount(stored::WatchADCount, value); }
int MainData::ingameHitDiaCount() { return Count(stored::IngameHitDiaCount); }
void MainData::ingameHitDiaCount(int value) { StoreCount(stored::IngameHitDiaCount, value); }
int MainData::ingameDieCountClear00() { return stored::IngameDieCountClear00.get(); }
void MainData::ingameDieCountClear00(int value) { stored::IngameDieCountClear00.set(value); }
int MainData::ingameClearCountClear00() { return stored::IngameClearCountClear00.get(); }
void MainData::ingameClearCountClear00(int value) { stored::IngameClearCountClear00.set(value); }
int MainData::ingameWatchADCountClear00() { return stored::IngameWatchADCountClear00.get(); }
void MainData::ingameWatchADCountClear00(int value) { stored::IngameWatchADCountClear00.set(value); }
int MainData::ingameHitDiaCountClear00() { return stored::IngameHitDiaCountClear00.get(); }
void MainData::ingameHitDiaCountClear00(int value) { stored::IngameHitDiaCountClear00.set(value); }
int MainData::ingameJumpCountClear00() { return stored::IngameJumpCountClear00.get(); }
void MainData::ingameJumpCountClear00(int value) { stored::IngameJumpCountClear00.set(value); }

// ---- Hearts ------------------------------------------------------------------------------

void MainData::LoadPlayCountHeart() { tmpPlayCountHeart = playCountHeart(); }

// Works from the copy, so LoadPlayCountHeart or another operation that refreshes it must have run
// before. A copy of 3 becomes 2 in both places; a copy of 0 becomes -1 in memory and 0 in the
// store.
void MainData::MinusAndSavePlayCountHeart() {
  // The copy may show -1 for a moment (the store keeps 0); it never wraps.
  if (tmpPlayCountHeart > INT_MIN) --tmpPlayCountHeart;
  playCountHeart(tmpPlayCountHeart);
}

void MainData::GetFullPlayCountHeart() {
  tmpPlayCountHeart = kFullHearts;
  playCountHeart(tmpPlayCountHeart);
}

void MainData::AddBuyPlayCountHeart() {
  // Adds to the stored count rather than the copy, so a copy standing at -1 does not cost the
  // buyer a heart: 7 stored hearts plus the default 200 give 207.
  tmpPlayCountHeart = Sum(playCountHeart(), addBuyHeart);
  playCountHeart(tmpPlayCountHeart);
}

void MainData::AddRandomPlayCountHeart() {
  tmpPlayCountHeart = Sum(playCountHeart(), kRandomHearts);
  playCountHeart(tmpPlayCountHeart);
}

void MainData::GetFullPlayCountHeartByAds() {
  // Either flag is enough. With neither set, copy and store both stay as they are. The flags are
  // only read here, so a further call refills again until the ad flow lowers its flag.
  if (!IngameHeartRewardAd::isOneMoreCheckForHeart && !MenuHeartRewardAd::isOneMoreCheckForHeart) return;
  tmpPlayCountHeart = kFullHearts;
  playCountHeart(tmpPlayCountHeart);
}

// Used by MissionStep for families that pay in hearts; the result may exceed the 10 of a full
// refill.
void MainData::MissionClearPlusTotalHeart(int clearHeart) {
  tmpPlayCountHeart = Sum(playCountHeart(), clearHeart);
  playCountHeart(tmpPlayCountHeart);
}

// Writes the copy without reloading, so any change made to the stored count since the last load is
// overwritten.
void MainData::SavePlayCountHeart() { playCountHeart(tmpPlayCountHeart); }

void MainData::SetZeroPlayCountHeart() {
  tmpPlayCountHeart = 0;
  playCountHeart(tmpPlayCountHeart);
}

// ---- Diamonds ----------------------------------------------------------------------------

void MainData::LoadTotalDiamonds() { tmpTotalDiamonds = totalDiamonds(); }

void MainData::SaveTotalDiamonds() { totalDiamonds(tmpTotalDiamonds); }

void MainData::PlusTotalDiamonds() {
  // tmpInGameDiamondCount is left as it is after being added, so this belongs once at the end of a
  // run; a second call would add the same diamonds again.
  tmpTotalDiamonds = Sum(totalDiamonds(), tmpInGameDiamondCount);
  totalDiamonds(tmpTotalDiamonds);
}

void MainData::BuyPlusTotalDiamonds() {
  tmpTotalDiamonds = Sum(totalDiamonds(), buyDia01);
  totalDiamonds(tmpTotalDiamonds);
}

void MainData::PlusRandomTotalDiamonds() {
  // The amount arrives through a static rather than a parameter, so it must be set just before the
  // call, as PlusKeyDiamonds does.
  tmpTotalDiamonds = Sum(totalDiamonds(), tmpPlusRandomDiamonds);
  totalDiamonds(tmpTotalDiamonds);
}

void MainData::MissionClearPlusTotalDiamonds(int clearDia) {
  tmpTotalDiamonds = Sum(totalDiamonds(), clearDia);
  totalDiamonds(tmpTotalDiamonds);
}

void MainData::MinusDiamonds(int minusDiamond) {
  // Negated after widening, because the negative of INT_MIN does not fit an int. Spending 500 from
  // a total of 300 stores 0 and reports nothing back, so whether the player can afford the price
  // has to be settled by the caller.
  tmpTotalDiamonds = Sum(totalDiamonds(), -static_cast<long long>(minusDiamond));
  totalDiamonds(tmpTotalDiamonds);
}

// ---- Progress percent --------------------------------------------------------------------

void MainData::LoadProgress() { tmpPercentCalculation = progressPercentIndex(); }

void MainData::ProgressCalculation() {
  // Despite its name this holds the checkpoint count times 100, not a rounded percent; scaling
  // before the division keeps the percent from collapsing to 0 or 1.
  tmpProgressRoundToInt = ProgressCheckCounter::progressCount * 100;
  tmpPercentCalculation = PercentOfSelectedStage(tmpProgressRoundToInt);
}

void MainData::SetProgressCalculation() {
  ProgressCalculation();
  // Replaces the stored percent without comparing the two, so the caller decides whether this run
  // deserves to be recorded. With no stage selected, the percent is 0 and the write does nothing.
  progressPercentIndex(tmpPercentCalculation);
}

// ---- Keys --------------------------------------------------------------------------------

void MainData::LoadKeyState() {
  // The copies mirror the store, so this runs at start and again after each newly stored key.
  tmpKey00 = key00();
  tmpKey01 = key01();
  tmpKey02 = key02();
}

void MainData::PlusKeyDiamonds(int n) {
  // A static function has no object to work on, so the amount is handed over through the shared
  // copy and the registered store does the adding and saving.
  tmpPlusRandomDiamonds = n;
  Instance().PlusRandomTotalDiamonds();
}

namespace {
// A draw that pays diamonds shows its box at once; one that hands out a key leaves the
// showing to the reward box, which knows the number set here.
void ShowBox(int number) {
  // Set before the box is shown, so the number is in place when ShowRandomBox runs. If no box is
  // registered the number still stays set.
  RandomBoxReward::setIntAnimNum = number;
  if (RandomBoxReward* box = RandomBoxReward::Static.get()) box->ShowRandomBox();
}
} // namespace

// The first key has no precondition: the first draw stores it under box number 5, and each later
// draw pays 20 diamonds under number 1.
void MainData::SetKey00() {
  if (key00() == 1) {
    PlusKeyDiamonds(20);
    ShowBox(1);
    return;
  }
  RandomBoxReward::setIntAnimNum = 5;
  key00(1);
  LoadKeyState();
}

void MainData::SetKey01() {
  const int previous = key00();
  const int own = key01();
  // The second key is granted only on top of the first. For first/second key states, 1/0 grants
  // the key, while 0/0 and 1/1 pay 30 diamonds; 0/1 matches neither branch and changes nothing,
  // including the box number.
  if (own == 0 && previous == 1) {
    RandomBoxReward::setIntAnimNum = 6;
    key01(1);
    LoadKeyState();
  } else if (own == previous && (own == 0 || own == 1)) {
    // Both keys held, or the second drawn before the first: its diamonds instead.
    PlusKeyDiamonds(30);
    ShowBox(2);
  }
}

void MainData::SetKey02() {
  // Same scheme one step on: the second key gates the third, and the first is not looked at. Both
  // values are read before anything is written, so the two branches judge the same state.
  const int previous = key01();
  const int own = key02();
  if (own == 0 && previous == 1) {
    RandomBoxReward::setIntAnimNum = 7;
    key02(1);
    LoadKeyState();
  } else if (own == previous && (own == 0 || own == 1)) {
    PlusKeyDiamonds(40);
    ShowBox(3);
  }
}

void MainData::SubData() {
  // Clears the records of all stages by index, not through the accessors, which would reach the
  // selected stage alone.
  for (int s = 0; s < kStageCount; ++s)
    stored::progressHighNumIndex.set(s, 0);
  for (int s = 0; s < kStageCount; ++s)
    stored::stageClear.set(s, 0);
  for (int s = 0; s < kStageCount; ++s)
    stored::StageEnableCheck.set(s, 0);
  // These write the store directly and leave tmpTotalDiamonds and tmpPlayCountHeart unchanged, so
  // the copies must be loaded again before anything saves from them. Keys, percents and run
  // counters are not part of this wipe.
  totalDiamonds(0);
  playCountHeart(0);
}

// ---- Run counters ------------------------------------------------------------------------

void MainData::CountDie() {
  tmpIngameDieCount = Sum(tmpIngameDieCount, 1);
  // Two tallies with separate uses: tmpIngameDieCount is a running count that saving leaves alone,
  // while this one holds just what the store has yet to receive.
  unsavedDieCount = Sum(unsavedDieCount, 1);
}

void MainData::SaveDieCount() {
  ingameDieCount(Sum(ingameDieCount(), unsavedDieCount));
  // Cleared once the sum is stored, so saving again adds 0. With 40 stored and 3 pending, the
  // store becomes 43 and the leaderboard gets 430.
  unsavedDieCount = 0;
  Report(kChallenger, ingameDieCount());
}

void MainData::CountHitDia() { tmpIngameHitDiaCount = Sum(tmpIngameHitDiaCount, 1); }

void MainData::SaveHitDiaCount() {
  // The run's tally is not cleared here, unlike the pending deaths, so one save per run is
  // expected; another would count the same hits again.
  ingameHitDiaCount(Sum(ingameHitDiaCount(), tmpIngameHitDiaCount));
  Report(kDiamondCollector, ingameHitDiaCount());
}

void MainData::CountClear() {
  // Clears go straight to the store with no pending tally, so each call counts one and reports the
  // new total at once. CountWatchAD works the same way.
  ingameClearCount(Sum(ingameClearCount(), 1));
  Report(kPerfectionist, ingameClearCount());
}

void MainData::CountWatchAD() {
  watchADCount(Sum(watchADCount(), 1));
  Report(kWatcher, watchADCount());
}

// Snapshots for display: a count saved afterwards shows up in these copies only after the next
// load.
void MainData::LoadDieCount() { tmpTransDieCount = ingameDieCount(); }
void MainData::LoadClearCount() { tmpTransClearCount = ingameClearCount(); }
void MainData::LoadWatchADCount() { tmpTransWatchADCount = watchADCount(); }
void MainData::LoadHitDiaCount() { tmpTransHitDiaCount = ingameHitDiaCount(); }
void MainData::LoadDieCountClear00() { tmpIngameDieCountClear00 = ingameDieCountClear00(); }
void MainData::LoadClearCountClear00() { tmpIngameClearCountClear00 = ingameClearCountClear00(); }
void MainData::LoadWatchADCountClear00() { tmpIngameWatchADCountClear00 = ingameWatchADCountClear00(); }
void MainData::LoadHitDiaCountClear00() { tmpIngameHitDiaCountClear00 = ingameHitDiaCountClear00(); }

// ---- Mission level steps -----------------------------------------------------------------

// Stores the family's level as claimed, pays the level's reward, unlocks its achievement
// (the mission table, data/MissionTable.h).
void MainData::MissionStep(int family, int level) {
  // Both indices are used unchecked, so family and level must lie within the table.
  const MissionFamily& mission = kMissions[static_cast<std::size_t>(family)];
  const MissionLevel& step = mission.levels[static_cast<std::size_t>(level)];
  // Stores the number of levels claimed, so claiming level index 2 stores 3. The previous value is
  // not examined: a repeated call pays the reward again, and the caller must have checked both
  // counter and level.
  mission.level->set(level + 1);
  // The reward kind belongs to the whole family, while the amount differs by level.
  if (mission.reward == MissionReward::Hearts)
    MissionClearPlusTotalHeart(step.reward);
  else
    MissionClearPlusTotalDiamonds(step.reward);
  Social().unlockAchievement(step.achievement);
}

// In these wrappers the first number picks the row of kMissions and the second the level, with no
// suffix meaning 0 and _1 to _3 meaning 1 to 3. Reordering the table would make them pay and
// unlock for another family.
void MainData::SaveDieCountClear00() { MissionStep(0, 0); }
void MainData::SaveDieCountClear00_1() { MissionStep(0, 1); }
void MainData::SaveDieCountClear00_2() { MissionStep(0, 2); }
void MainData::SaveDieCountClear00_3() { MissionStep(0, 3); }

void MainData::SaveClearCountClear00() { MissionStep(1, 0); }
void MainData::SaveClearCountClear00_1() { MissionStep(1, 1); }
void MainData::SaveClearCountClear00_2() { MissionStep(1, 2); }
void MainData::SaveClearCountClear00_3() { MissionStep(1, 3); }

void MainData::SaveWatchADCountClear00() { MissionStep(2, 0); }
void MainData::SaveWatchADCountClear00_1() { MissionStep(2, 1); }
void MainData::SaveWatchADCountClear00_2() { MissionStep(2, 2); }
void MainData::SaveWatchADCountClear00_3() { MissionStep(2, 3); }

void MainData::SaveHitDiaCountClear00() { MissionStep(3, 0); }
void MainData::SaveHitDiaCountClear00_1() { MissionStep(3, 1); }
void MainData::SaveHitDiaCountClear00_2() { MissionStep(3, 2); }
void MainData::SaveHitDiaCountClear00_3() { MissionStep(3, 3); }

// ---- Jump family -------------------------------------------------------------------------

void MainData::CountJump() {
  // Changes memory alone; the stored counter moves when SaveJumpCount runs.
  tmpIngameJumpCount = Sum(tmpIngameJumpCount, 1);
  Log::Info(Str("tmpIngameJumpCount", tmpIngameJumpCount));
}

void MainData::SaveJumpCount() {
  ingameJumpCount(Sum(ingameJumpCount(), tmpIngameJumpCount));
  Log::Info(Str("ingameJumpCount", ingameJumpCount()));
}

void MainData::LoadJumpCount() { tmpTransJumpCount = ingameJumpCount(); }
void MainData::LoadJumpCountClear00() { tmpIngameJumpCountClear00 = ingameJumpCountClear00(); }

// The jump steps carry their rewards and achievement names here instead of going through
// MissionStep, and pay in diamonds at all four levels: 500, 1000, 3000 and 4000. They keep the
// same level convention, storing 1 to 4 for the levels claimed.
void MainData::SaveJumpCountClear00() {
  MissionClearPlusTotalDiamonds(500);
  Social().unlockAchievement("novice_jumpper");
  ingameJumpCountClear00(1);
}
void MainData::SaveJumpCountClear00_1() {
  MissionClearPlusTotalDiamonds(1000);
  Social().unlockAchievement("advanced_jumpper");
  ingameJumpCountClear00(2);
}
void MainData::SaveJumpCountClear00_2() {
  MissionClearPlusTotalDiamonds(3000);
  Social().unlockAchievement("proficient_jumpper");
  ingameJumpCountClear00(3);
}
void MainData::SaveJumpCountClear00_3() {
  MissionClearPlusTotalDiamonds(4000);
  Social().unlockAchievement("master_jumpper");
  ingameJumpCountClear00(4);
}
