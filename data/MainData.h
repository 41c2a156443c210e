#pragma once
// The game's persistent store. Every value kept between launches about the player's
// progress lives in the stored settings under its key of data/StoredKeys.h, and is written
// the moment it changes. Beside them sit in-memory working copies that screens, the player
// cube and the reward flows read and, for some, change directly.
//
// Amounts added to a stored total first reload the working copy from the store, then add,
// then store, so copy and store agree afterwards. Hearts, diamonds and every counter stay
// between 0 and the largest int: adds saturate, nothing stored goes negative.
#include <array>
#include <string_view>

#include "platform/core/Handle.h"
#include "platform/core/Object.h"

class MainData : public tl::Component {
public:
  // The registered store; else the first active one in the open scenes; else a new object
  // "MainData" in the active scene carrying a fresh store.
  static MainData& Instance();

  void Awake() override;
  void Start() override;
  void OnApplicationQuit() override;

  // ---- Hearts ---------------------------------------------------------------------------
  void LoadPlayCountHeart();
  // Spends one heart from the copy as it stands (no reload); the store keeps 0 at worst.
  void MinusAndSavePlayCountHeart();
  // Full is exactly 10, also when more were held.
  void GetFullPlayCountHeart();
  void AddBuyPlayCountHeart();
  void AddRandomPlayCountHeart();
  // Refills to 10 only while one of the two heart-ad flows has its flag set.
  void GetFullPlayCountHeartByAds();
  void SavePlayCountHeart();
  void SetZeroPlayCountHeart();

  // ---- Diamonds -------------------------------------------------------------------------
  void LoadTotalDiamonds();
  // Stores the copy as it stands, over any change made to the stored total meanwhile.
  void SaveTotalDiamonds();
  // Adds this run's diamonds to the total.
  void PlusTotalDiamonds();
  void BuyPlusTotalDiamonds();
  // Adds tmpPlusRandomDiamonds to the total.
  void PlusRandomTotalDiamonds();
  // The total stops at 0.
  void MinusDiamonds(int minusDiamond);

  // ---- Purchase counters and switches ---------------------------------------------------
  int countBuyPlayCountHeart() const;
  void countBuyPlayCountHeart(int value);
  int countBuyPlusTotalDiamonds() const;
  void countBuyPlusTotalDiamonds(int value);
  // 0 on, 1 off.
  static int musicOnOff();
  static void musicOnOff(int value);
  static int soundOnOff();
  static void soundOnOff(int value);
  // 0 post-processing on, 1 off (the default).
  static int graphicOnOff();
  static void graphicOnOff(int value);

  // ---- Per-stage records of the selected stage PlayerSelection::PlayerIndex -----------
  // For an index that names no stage a read gives 0 and a write does nothing.
  static int progressHighNumIndex();
  static void progressHighNumIndex(int value);
  static int inGameDiamondCount();
  static void inGameDiamondCount(int value);
  static int stageClearSave();
  static void stageClearSave(int value);
  static int StageEnableCheck();
  static void StageEnableCheck(int value);
  static int WhenEnterLockScreen();
  static void WhenEnterLockScreen(int value);
  // Reads the selected stage's flag; a write marks the stage after it (up to "...10").
  static int inGameStageCheck();
  static void inGameStageCheck(int value);

  // ---- Progress percent -----------------------------------------------------------------
  // tmpPercentCalculation := the selected stage's stored best percent.
  void LoadProgress();
  // This run's percent of the selected stage into tmpPercentCalculation, not stored.
  void ProgressCalculation();
  // As ProgressCalculation, and stores it as the selected stage's best percent.
  void SetProgressCalculation();

  // ---- Keys from the reward box ---------------------------------------------------------
  // Each settles one draw against the keys already stored: a new key, or its diamonds.
  void SetKey00();
  void SetKey01();
  void SetKey02();
  // Zeroes the best checkpoints, perfect-run flags, stage purchases, diamonds and hearts.
  void SubData();

  // ---- Run counters and their leaderboards ----------------------------------------------
  void CountDie();
  // Adds the deaths counted since the last save to the stored deaths and reports them.
  void SaveDieCount();
  void CountHitDia();
  // Adds this run's pot hits to the stored total and reports it.
  void SaveHitDiaCount();
  void CountClear();
  void CountWatchAD();
  void LoadDieCount();
  void LoadClearCount();
  void LoadWatchADCount();
  void LoadHitDiaCount();
  void LoadDieCountClear00();
  void LoadClearCountClear00();
  void LoadWatchADCountClear00();
  void LoadHitDiaCountClear00();

  // Mission level steps: each stores its level, pays its reward and unlocks its
  // achievement; none of them checks the counter (the missions panel does).
  void SaveDieCountClear00();
  void SaveDieCountClear00_1();
  void SaveDieCountClear00_2();
  void SaveDieCountClear00_3();
  void SaveClearCountClear00();
  void SaveClearCountClear00_1();
  void SaveClearCountClear00_2();
  void SaveClearCountClear00_3();
  void SaveWatchADCountClear00();
  void SaveWatchADCountClear00_1();
  void SaveWatchADCountClear00_2();
  void SaveWatchADCountClear00_3();
  void SaveHitDiaCountClear00();
  void SaveHitDiaCountClear00_1();
  void SaveHitDiaCountClear00_2();
  void SaveHitDiaCountClear00_3();

  // The jump family shares its counter key with the deaths; nothing in the game uses it.
  void CountJump();
  void SaveJumpCount();
  void LoadJumpCount();
  void LoadJumpCountClear00();
  void SaveJumpCountClear00();
  void SaveJumpCountClear00_1();
  void SaveJumpCountClear00_2();
  void SaveJumpCountClear00_3();

  // ---- Working copies -------------------------------------------------------------------
  static inline int tmpPlayCountHeart = 0;
  int addBuyHeart = 200;
  static inline int tmpPercentCalculation = 0;
  static inline int tmpProgressRoundToInt = 0;
  static inline int tmpInGameDiamondCount = 0;
  static inline int tmpTotalDiamonds = 0;
  int buyDia01 = 5000;
  static inline int tmpPlusRandomDiamonds = 0;
  static inline int tmpKey00 = 0;
  static inline int tmpKey01 = 0;
  static inline int tmpKey02 = 0;
  static inline int tmpIngameJumpCount = 0;
  static inline int tmpTransJumpCount = 0;
  int tmpIngameJumpCountClear00 = 0;
  static inline int tmpIngameDieCount = 0;
  static inline int tmpTransDieCount = 0;
  int tmpIngameDieCountClear00 = 0;
  static inline int tmpTransClearCount = 0;
  int tmpIngameClearCountClear00 = 0;
  static inline int tmpTransWatchADCount = 0;
  int tmpIngameWatchADCountClear00 = 0;
  static inline int tmpIngameHitDiaCount = 0;
  static inline int tmpTransHitDiaCount = 0;
  int tmpIngameHitDiaCountClear00 = 0;
  static inline int saveStageNumInStageSelection = 0;

private:
  friend void ResetMainDataStatics();

  static inline tl::Handle<MainData> instance;
  // Deaths counted but not yet added to the stored total, so each is stored once however
  // often a run dies.
  static inline int unsavedDieCount = 0;

  static int playCountHeart();
  static void playCountHeart(int value);
  static int totalDiamonds();
  static void totalDiamonds(int value);
  static int progressPercentIndex();
  static void progressPercentIndex(int value);
  static int key00();
  static void key00(int value);
  static int key01();
  static void key01(int value);
  static int key02();
  static void key02(int value);
  static int ingameDieCount();
  static void ingameDieCount(int value);
  static int ingameJumpCount();
  static void ingameJumpCount(int value);
  static int ingameClearCount();
  static void ingameClearCount(int value);
  static int watchADCount();
  static void watchADCount(int value);
  static int ingameHitDiaCount();
  static void ingameHitDiaCount(int value);
  static int ingameDieCountClear00();
  static void ingameDieCountClear00(int value);
  static int ingameClearCountClear00();
  static void ingameClearCountClear00(int value);
  static int ingameWatchADCountClear00();
  static void ingameWatchADCountClear00(int value);
  static int ingameHitDiaCountClear00();
  static void ingameHitDiaCountClear00(int value);
  static int ingameJumpCountClear00();
  static void ingameJumpCountClear00(int value);

  void LoadKeyState();
  // Claims level `level` (0 to 3) of mission family `family` (0 to 3).
  void MissionStep(int family, int level);
  void MissionClearPlusTotalHeart(int clearHeart);
  void MissionClearPlusTotalDiamonds(int clearDia);
  // Adds n diamonds through the registered store, as the reward box pays them.
  static void PlusKeyDiamonds(int n);
};
