#include "data/MainData.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>

#include "data/RandomBoxReward.h"
#include "data/SelectedStage.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/StaticReset.h"
#include "platform/services/GameService.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"
#include "play/ObstacleOrderByIndex.h"
#include "play/ProgressCheckCounter.h"
#include "services/IngameHeartRewardAd.h"
#include "services/MenuHeartRewardAd.h"

using namespace tl;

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
constexpr int kRandomHearts = 10;

// A per-stage key built on the stack: these are read during a run, which allocates nothing.
class StageKey {
public:
  StageKey(std::string_view family, int index) {
    size_ = family.copy(text_, sizeof(text_) - 2);
    text_[size_++] = static_cast<char>('0' + index / 10 % 10);
    text_[size_++] = static_cast<char>('0' + index % 10);
  }
  std::string_view view() const { return {text_, size_}; }

private:
  char text_[40];
  std::size_t size_ = 0;
};

// The selected stage, or -1 when it names no stage.
int SelectedStageIndex() { return SelectedStage::Find() ? SelectedStage::PlayerIndex : -1; }

int ReadStage(std::string_view family, int defaultValue) {
  const int s = SelectedStageIndex();
  if (s < 0) return 0;
  return PlayerPrefs::GetInt(StageKey(family, s).view(), defaultValue);
}

void WriteStage(std::string_view family, int value) {
  const int s = SelectedStageIndex();
  if (s < 0) return;
  PlayerPrefs::SetInt(StageKey(family, s).view(), value);
}

// Stored totals and counters stay between 0 and the largest int: a long career, a reward on
// top of a total near the limit or a hand-edited file never wraps them or turns them negative.
int Saturated(long long value) { return static_cast<int>(std::clamp<long long>(value, 0, INT_MAX)); }
int Sum(int total, long long amount) { return Saturated(static_cast<long long>(total) + amount); }
// A count read back from the store, as the game may have kept it before it saturated.
int Count(std::string_view key) { return std::max(0, PlayerPrefs::GetInt(key, 0)); }
void StoreCount(std::string_view key, int value) { PlayerPrefs::SetInt(key, Saturated(value)); }

// Leaderboards show ten points per counted event; 64 bits so a large counter never wraps.
void Report(std::string_view leaderboard, int stored) {
  Social().reportScore(leaderboard, static_cast<std::int64_t>(stored) * 10);
}

// This run's checkpoints x 100 over the stage's rows. A stage the course tables have not
// measured yet (or an index outside the ten) gives 0 rather than a division by zero.
int PercentOfSelectedStage(int progressTimes100) {
  if (progressTimes100 == 0) return 0;
  const int s = SelectedStageIndex();
  if (s < 0) return 0;
  const int rows = ObstacleOrderByIndex::inGameAllProgressLength[static_cast<std::size_t>(s)];
  if (rows <= 0) return 0;
  return progressTimes100 / rows;
}

} // namespace

// ---- Access and lifecycle ----------------------------------------------------------------

MainData& MainData::Instance() {
  if (MainData* registered = instance.get()) return *registered;
  if (MainData* found = FindObjectOfType<MainData>()) {
    instance = found;
    return *found;
  }
  GameObject& object = CreateObject("MainData");
  MainData& made = object.AddComponent<MainData>();
  instance = made;
  return made;
}

void MainData::Awake() {
  instance = this;
  Runtime::Current().targetFrameRate = 60;
  tmpPercentCalculation = progressPercentIndex();
}

void MainData::Start() { LoadKeyState(); }

void MainData::OnApplicationQuit() { instance = nullptr; }

// ---- Stored properties -------------------------------------------------------------------

int MainData::playCountHeart() { return std::max(0, PlayerPrefs::GetInt(playHeart, 20)); }
void MainData::playCountHeart(int value) { StoreCount(playHeart, value); }
int MainData::totalDiamonds() { return Count(totalDia); }
void MainData::totalDiamonds(int value) { StoreCount(totalDia, value); }

int MainData::countBuyPlayCountHeart() const { return PlayerPrefs::GetInt("countBuyPlayCountHeart", 0); }
void MainData::countBuyPlayCountHeart(int value) { PlayerPrefs::SetInt("countBuyPlayCountHeart", value); }
int MainData::countBuyPlusTotalDiamonds() const {
  return PlayerPrefs::GetInt("countBuyPlusTotalDiamonds", 0);
}
void MainData::countBuyPlusTotalDiamonds(int value) {
  PlayerPrefs::SetInt("countBuyPlusTotalDiamonds", value);
}

int MainData::musicOnOff() { return PlayerPrefs::GetInt("musicOnOff", 0); }
void MainData::musicOnOff(int value) { PlayerPrefs::SetInt("musicOnOff", value); }
int MainData::soundOnOff() { return PlayerPrefs::GetInt("soundOnOff", 0); }
void MainData::soundOnOff(int value) { PlayerPrefs::SetInt("soundOnOff", value); }
int MainData::graphicOnOff() { return PlayerPrefs::GetInt("graphicOnOff", 1); }
void MainData::graphicOnOff(int value) { PlayerPrefs::SetInt("graphicOnOff", value); }

int MainData::progressHighNumIndex() { return ReadStage("progressHighNumIndex", 0); }
void MainData::progressHighNumIndex(int value) { WriteStage("progressHighNumIndex", value); }
int MainData::progressPercentIndex() { return ReadStage("progressPercentIndex", 0); }
void MainData::progressPercentIndex(int value) { WriteStage("progressPercentIndex", value); }
int MainData::inGameDiamondCount() { return ReadStage("inGameDiamondCount", 0); }
void MainData::inGameDiamondCount(int value) { WriteStage("inGameDiamondCount", value); }
int MainData::stageClearSave() { return ReadStage("stageClear", 0); }
void MainData::stageClearSave(int value) { WriteStage("stageClear", value); }

int MainData::StageEnableCheck() {
  const int s = SelectedStageIndex();
  if (s < 0) return 0;
  return PlayerPrefs::GetInt(stageKeys[static_cast<std::size_t>(s)], SelectedStage::Find()->enabledDefault);
}

void MainData::StageEnableCheck(int value) {
  const int s = SelectedStageIndex();
  if (s >= 0) PlayerPrefs::SetInt(stageKeys[static_cast<std::size_t>(s)], value);
}

int MainData::WhenEnterLockScreen() {
  const int s = SelectedStageIndex();
  if (s < 0) return 0;
  return PlayerPrefs::GetInt(enterStageKeys[static_cast<std::size_t>(s)],
                             SelectedStage::Find()->lockModeDefault);
}

void MainData::WhenEnterLockScreen(int value) {
  const int s = SelectedStageIndex();
  if (s >= 0) PlayerPrefs::SetInt(enterStageKeys[static_cast<std::size_t>(s)], value);
}

int MainData::inGameStageCheck() { return ReadStage("inGameStageCheck", SelectedStageIndex() == 0 ? 1 : 0); }

// The family runs one past the last stage ("inGameStageCheck10"): a write marks the stage
// that follows the selected one, as stored data from earlier versions has it.
void MainData::inGameStageCheck(int value) {
  const int s = SelectedStageIndex();
  if (s < 0) return;
  PlayerPrefs::SetInt(StageKey("inGameStageCheck", s + 1).view(), value);
}

int MainData::key00() { return PlayerPrefs::GetInt("key00", 0); }
void MainData::key00(int value) { PlayerPrefs::SetInt("key00", value); }
int MainData::key01() { return PlayerPrefs::GetInt("key01", 0); }
void MainData::key01(int value) { PlayerPrefs::SetInt("key01", value); }
int MainData::key02() { return PlayerPrefs::GetInt("key02", 0); }
void MainData::key02(int value) { PlayerPrefs::SetInt("key02", value); }

// Deaths and jumps share one key: the jump counter was never wired up.
int MainData::ingameDieCount() { return Count("IngameJumpCount"); }
void MainData::ingameDieCount(int value) { StoreCount("IngameJumpCount", value); }
int MainData::ingameJumpCount() { return Count("IngameJumpCount"); }
void MainData::ingameJumpCount(int value) { StoreCount("IngameJumpCount", value); }
int MainData::ingameClearCount() { return Count("IngameClearCount"); }
void MainData::ingameClearCount(int value) { StoreCount("IngameClearCount", value); }
int MainData::watchADCount() { return Count("WatchADCount"); }
void MainData::watchADCount(int value) { StoreCount("WatchADCount", value); }
int MainData::ingameHitDiaCount() { return Count("IngameHitDiaCount"); }
void MainData::ingameHitDiaCount(int value) { StoreCount("IngameHitDiaCount", value); }
int MainData::ingameDieCountClear00() { return PlayerPrefs::GetInt("IngameDieCountClear00", 0); }
void MainData::ingameDieCountClear00(int value) { PlayerPrefs::SetInt("IngameDieCountClear00", value); }
int MainData::ingameClearCountClear00() { return PlayerPrefs::GetInt("IngameClearCountClear00", 0); }
void MainData::ingameClearCountClear00(int value) { PlayerPrefs::SetInt("IngameClearCountClear00", value); }
int MainData::ingameWatchADCountClear00() { return PlayerPrefs::GetInt("IngameWatchADCountClear00", 0); }
void MainData::ingameWatchADCountClear00(int value) {
  PlayerPrefs::SetInt("IngameWatchADCountClear00", value);
}
int MainData::ingameHitDiaCountClear00() { return PlayerPrefs::GetInt("IngameHitDiaCountClear00", 0); }
void MainData::ingameHitDiaCountClear00(int value) { PlayerPrefs::SetInt("IngameHitDiaCountClear00", value); }
int MainData::ingameJumpCountClear00() { return PlayerPrefs::GetInt("IngameJumpCountClear00", 0); }
void MainData::ingameJumpCountClear00(int value) { PlayerPrefs::SetInt("IngameJumpCountClear00", value); }

// ---- Hearts ------------------------------------------------------------------------------

void MainData::LoadPlayCountHeart() { tmpPlayCountHeart = playCountHeart(); }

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
  tmpPlayCountHeart = Sum(playCountHeart(), addBuyHeart);
  playCountHeart(tmpPlayCountHeart);
}

void MainData::AddRandomPlayCountHeart() {
  tmpPlayCountHeart = Sum(playCountHeart(), kRandomHearts);
  playCountHeart(tmpPlayCountHeart);
}

void MainData::GetFullPlayCountHeartByAds() {
  if (!IngameHeartRewardAd::isOneMoreCheckForHeart && !MenuHeartRewardAd::isOneMoreCheckForHeart) return;
  tmpPlayCountHeart = kFullHearts;
  playCountHeart(tmpPlayCountHeart);
}

void MainData::MissionClearPlusTotalHeart(int clearHeart) {
  tmpPlayCountHeart = Sum(playCountHeart(), clearHeart);
  playCountHeart(tmpPlayCountHeart);
}

void MainData::SavePlayCountHeart() { playCountHeart(tmpPlayCountHeart); }

void MainData::SetZeroPlayCountHeart() {
  tmpPlayCountHeart = 0;
  playCountHeart(tmpPlayCountHeart);
}

// ---- Diamonds ----------------------------------------------------------------------------

void MainData::LoadTotalDiamonds() { tmpTotalDiamonds = totalDiamonds(); }

void MainData::SaveTotalDiamonds() { totalDiamonds(tmpTotalDiamonds); }

void MainData::PlusTotalDiamonds() {
  tmpTotalDiamonds = Sum(totalDiamonds(), tmpInGameDiamondCount);
  totalDiamonds(tmpTotalDiamonds);
}

void MainData::BuyPlusTotalDiamonds() {
  tmpTotalDiamonds = Sum(totalDiamonds(), buyDia01);
  totalDiamonds(tmpTotalDiamonds);
}

void MainData::PlusRandomTotalDiamonds() {
  tmpTotalDiamonds = Sum(totalDiamonds(), tmpPlusRandomDiamonds);
  totalDiamonds(tmpTotalDiamonds);
}

void MainData::MissionClearPlusTotalDiamonds(int clearDia) {
  tmpTotalDiamonds = Sum(totalDiamonds(), clearDia);
  totalDiamonds(tmpTotalDiamonds);
}

void MainData::MinusDiamonds(int minusDiamond) {
  tmpTotalDiamonds = Sum(totalDiamonds(), -static_cast<long long>(minusDiamond));
  totalDiamonds(tmpTotalDiamonds);
}

// ---- Progress percent --------------------------------------------------------------------

void MainData::LoadProgress() { tmpPercentCalculation = progressPercentIndex(); }

void MainData::ProgressCalculation() {
  tmpProgressRoundToInt = ProgressCheckCounter::progressCount * 100;
  tmpPercentCalculation = PercentOfSelectedStage(tmpProgressRoundToInt);
}

void MainData::SetProgressCalculation() {
  ProgressCalculation();
  progressPercentIndex(tmpPercentCalculation);
}

// ---- Keys --------------------------------------------------------------------------------

void MainData::LoadKeyState() {
  tmpKey00 = key00();
  tmpKey01 = key01();
  tmpKey02 = key02();
}

void MainData::PlusKeyDiamonds(int n) {
  tmpPlusRandomDiamonds = n;
  Instance().PlusRandomTotalDiamonds();
}

namespace {
// A draw that pays diamonds shows its box at once; one that hands out a key leaves the
// showing to the reward box, which knows the number set here.
void ShowBox(int number) {
  RandomBoxReward::setIntAnimNum = number;
  if (RandomBoxReward* box = RandomBoxReward::Static.get()) box->ShowRandomBox();
}
} // namespace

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
  for (int s = 0; s < kStageCount; ++s)
    PlayerPrefs::SetInt(StageKey("progressHighNumIndex", s).view(), 0);
  for (int s = 0; s < kStageCount; ++s)
    PlayerPrefs::SetInt(StageKey("stageClear", s).view(), 0);
  for (int s = 0; s < kStageCount; ++s)
    PlayerPrefs::SetInt(stageKeys[static_cast<std::size_t>(s)], 0);
  totalDiamonds(0);
  playCountHeart(0);
}

// ---- Run counters ------------------------------------------------------------------------

void MainData::CountDie() {
  tmpIngameDieCount = Sum(tmpIngameDieCount, 1);
  unsavedDieCount = Sum(unsavedDieCount, 1);
}

void MainData::SaveDieCount() {
  ingameDieCount(Sum(ingameDieCount(), unsavedDieCount));
  unsavedDieCount = 0;
  Report("Great_Challenger", ingameDieCount());
}

void MainData::CountHitDia() { tmpIngameHitDiaCount = Sum(tmpIngameHitDiaCount, 1); }

void MainData::SaveHitDiaCount() {
  ingameHitDiaCount(Sum(ingameHitDiaCount(), tmpIngameHitDiaCount));
  Report("Diamond_Collector", ingameHitDiaCount());
}

void MainData::CountClear() {
  ingameClearCount(Sum(ingameClearCount(), 1));
  Report("Perpect_Play", ingameClearCount());
}

void MainData::CountWatchAD() {
  watchADCount(Sum(watchADCount(), 1));
  Report("GiveMe_OneMoreChance", watchADCount());
}

void MainData::LoadDieCount() { tmpTransDieCount = ingameDieCount(); }
void MainData::LoadClearCount() { tmpTransClearCount = ingameClearCount(); }
void MainData::LoadWatchADCount() { tmpTransWatchADCount = watchADCount(); }
void MainData::LoadHitDiaCount() { tmpTransHitDiaCount = ingameHitDiaCount(); }
void MainData::LoadDieCountClear00() { tmpIngameDieCountClear00 = ingameDieCountClear00(); }
void MainData::LoadClearCountClear00() { tmpIngameClearCountClear00 = ingameClearCountClear00(); }
void MainData::LoadWatchADCountClear00() { tmpIngameWatchADCountClear00 = ingameWatchADCountClear00(); }
void MainData::LoadHitDiaCountClear00() { tmpIngameHitDiaCountClear00 = ingameHitDiaCountClear00(); }

// ---- Mission level steps -----------------------------------------------------------------

void MainData::SaveDieCountClear00() {
  ingameDieCountClear00(1);
  MissionClearPlusTotalHeart(20);
  Social().unlockAchievement("Novice_Challenger");
}
void MainData::SaveDieCountClear00_1() {
  ingameDieCountClear00(2);
  MissionClearPlusTotalHeart(30);
  Social().unlockAchievement("Advanced_Challenger");
}
void MainData::SaveDieCountClear00_2() {
  ingameDieCountClear00(3);
  MissionClearPlusTotalHeart(40);
  Social().unlockAchievement("Proficient_Challenger");
}
void MainData::SaveDieCountClear00_3() {
  ingameDieCountClear00(4);
  MissionClearPlusTotalHeart(50);
  Social().unlockAchievement("Master_Challenger");
}

void MainData::SaveClearCountClear00() {
  ingameClearCountClear00(1);
  MissionClearPlusTotalDiamonds(1000);
  Social().unlockAchievement("Novice_Perfectionist");
}
void MainData::SaveClearCountClear00_1() {
  ingameClearCountClear00(2);
  MissionClearPlusTotalDiamonds(2000);
  Social().unlockAchievement("Advanced_Perfectionist");
}
void MainData::SaveClearCountClear00_2() {
  ingameClearCountClear00(3);
  MissionClearPlusTotalDiamonds(3000);
  Social().unlockAchievement("Proficient_Perfectionist");
}
void MainData::SaveClearCountClear00_3() {
  ingameClearCountClear00(4);
  MissionClearPlusTotalDiamonds(4000);
  Social().unlockAchievement("Master_Perfectionist");
}

void MainData::SaveWatchADCountClear00() {
  ingameWatchADCountClear00(1);
  MissionClearPlusTotalHeart(20);
  Social().unlockAchievement("Novice_Watcher");
}
void MainData::SaveWatchADCountClear00_1() {
  ingameWatchADCountClear00(2);
  MissionClearPlusTotalHeart(30);
  Social().unlockAchievement("Advanced_Watcher");
}
void MainData::SaveWatchADCountClear00_2() {
  ingameWatchADCountClear00(3);
  MissionClearPlusTotalHeart(40);
  Social().unlockAchievement("Proficient_Watcher");
}
void MainData::SaveWatchADCountClear00_3() {
  ingameWatchADCountClear00(4);
  MissionClearPlusTotalHeart(50);
  Social().unlockAchievement("Master_Watcher");
}

void MainData::SaveHitDiaCountClear00() {
  ingameHitDiaCountClear00(1);
  MissionClearPlusTotalDiamonds(500);
  Social().unlockAchievement("Novice_Diamond_Collector");
}
void MainData::SaveHitDiaCountClear00_1() {
  ingameHitDiaCountClear00(2);
  MissionClearPlusTotalDiamonds(1000);
  Social().unlockAchievement("Advanced_Diamond_Collector");
}
void MainData::SaveHitDiaCountClear00_2() {
  ingameHitDiaCountClear00(3);
  MissionClearPlusTotalDiamonds(1500);
  Social().unlockAchievement("Proficient_Diamond_Collector");
}
void MainData::SaveHitDiaCountClear00_3() {
  ingameHitDiaCountClear00(4);
  MissionClearPlusTotalDiamonds(3000);
  Social().unlockAchievement("Master_Diamond_Collector");
}

// ---- Jump family -------------------------------------------------------------------------

void MainData::CountJump() {
  tmpIngameJumpCount = Sum(tmpIngameJumpCount, 1);
  Log::Info(Str("tmpIngameJumpCount", tmpIngameJumpCount));
}

void MainData::SaveJumpCount() {
  ingameJumpCount(Sum(ingameJumpCount(), tmpIngameJumpCount));
  Log::Info(Str("ingameJumpCount", ingameJumpCount()));
}

void MainData::LoadJumpCount() { tmpTransJumpCount = ingameJumpCount(); }
void MainData::LoadJumpCountClear00() { tmpIngameJumpCountClear00 = ingameJumpCountClear00(); }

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
