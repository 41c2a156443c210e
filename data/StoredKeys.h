#pragma once
// Every value the game keeps between launches, declared once: the key's name, its type, its
// default and the component that owns it. The game reads and writes the stored settings
// only through these (PlayerPrefs is called from data/ alone), so a key's name and default
// live here and nowhere else.
//
// The names and defaults are those the game has always stored under: files written by
// earlier versions read the same (tests/data/StoredKeysTest.cpp holds such a file).
//
// Index
//   1. Key types     StoredInt, StoredText, StoredStageInt (one key per stage)
//   2. The keys      by owner
//   3. The schema    every key, for tests and tools
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// ---- 1. Key types -------------------------------------------------------------------------

struct StoredInt {
  std::string_view name;
  int defaultValue;
  std::string_view owner;

  // The stored value, or the default when the key is absent.
  int get() const;
  void set(int value) const;
};

struct StoredText {
  std::string_view name;
  std::string_view owner;

  // The stored text, or none when the key is absent.
  std::optional<std::string> get() const;
  void set(std::string_view value) const;
};

// A key name built on the stack.
struct StoredKeyName {
  std::array<char, 40> text{};
  std::size_t size = 0;
  std::string_view view() const { return {text.data(), size}; }
};

// A family of integer keys, one per stage: the family's name and the stage's two digits
// ("stageClear03"). Keys are built on the stack, since runs read them.
struct StoredStageInt {
  std::string_view family;
  // The default of a stage's key; none: defaultValue for every stage.
  int (*defaultFor)(int stage);
  int defaultValue;
  std::string_view owner;
  // Keys run from "...00" to the last stage, and one further where the family does.
  int extraKeys;

  // False for a stage index the family has no key for.
  bool has(int stage) const;
  int defaultOf(int stage) const { return defaultFor ? defaultFor(stage) : defaultValue; }
  // For a stage without a key: the default 0 and no write.
  int get(int stage) const;
  void set(int stage, int value) const;
  // The key's name ("stageClear03"); empty for a stage without a key.
  StoredKeyName keyOf(int stage) const;
};

// ---- 2. The keys --------------------------------------------------------------------------

namespace stored {

int StageEnableDefault(int stage);
int LockModeDefault(int stage);
int StageCheckDefault(int stage);

// MainData: hearts, diamonds, packs bought, the option switches.
inline constexpr StoredInt playCountHeart{"playCountHeart", 20, "MainData"}; // never below 0
inline constexpr StoredInt totalDiamonds{"totalDiamonds", 0, "MainData"};    // no floor
inline constexpr StoredInt countBuyPlayCountHeart{"countBuyPlayCountHeart", 0, "MainData"};
inline constexpr StoredInt countBuyPlusTotalDiamonds{"countBuyPlusTotalDiamonds", 0, "MainData"};
inline constexpr StoredInt musicOnOff{"musicOnOff", 0, "MainData"};     // 0 on, 1 off
inline constexpr StoredInt soundOnOff{"soundOnOff", 0, "MainData"};     // 0 on, 1 off
inline constexpr StoredInt graphicOnOff{"graphicOnOff", 1, "MainData"}; // 0 glow on, 1 off

// MainData: each stage's records.
inline constexpr StoredStageInt progressHighNumIndex{"progressHighNumIndex", nullptr, 0, "MainData", 0};
inline constexpr StoredStageInt progressPercentIndex{"progressPercentIndex", nullptr, 0, "MainData", 0};
inline constexpr StoredStageInt inGameDiamondCount{"inGameDiamondCount", nullptr, 0, "MainData", 0};
inline constexpr StoredStageInt stageClear{"stageClear", nullptr, 0, "MainData", 0};
// 1: bought. Defaults from the stage table.
inline constexpr StoredStageInt StageEnableCheck{"StageEnableCheck", &StageEnableDefault, 0, "MainData", 0};
// 0 buy with diamonds, 1 open with a key, 3 open. Defaults from the stage table.
inline constexpr StoredStageInt WhenEnterLockScreen{"WhenEnterLockScreen", &LockModeDefault, 0, "MainData",
                                                    0};
// A flag nothing reads; it runs one past the last stage.
inline constexpr StoredStageInt inGameStageCheck{"inGameStageCheck", &StageCheckDefault, 0, "MainData", 1};

// MainData: the reward box's keys.
inline constexpr StoredInt key00{"key00", 0, "MainData"};
inline constexpr StoredInt key01{"key01", 0, "MainData"};
inline constexpr StoredInt key02{"key02", 0, "MainData"};

// MainData: the run counters and the mission levels (0 to 4). Deaths and the jump counter
// that nothing calls share one key.
inline constexpr StoredInt IngameJumpCount{"IngameJumpCount", 0, "MainData"};
inline constexpr StoredInt IngameClearCount{"IngameClearCount", 0, "MainData"};
inline constexpr StoredInt WatchADCount{"WatchADCount", 0, "MainData"};
inline constexpr StoredInt IngameHitDiaCount{"IngameHitDiaCount", 0, "MainData"};
inline constexpr StoredInt IngameDieCountClear00{"IngameDieCountClear00", 0, "MainData"};
inline constexpr StoredInt IngameClearCountClear00{"IngameClearCountClear00", 0, "MainData"};
inline constexpr StoredInt IngameWatchADCountClear00{"IngameWatchADCountClear00", 0, "MainData"};
inline constexpr StoredInt IngameHitDiaCountClear00{"IngameHitDiaCountClear00", 0, "MainData"};
inline constexpr StoredInt IngameJumpCountClear00{"IngameJumpCountClear00", 0, "MainData"};

// TimeManager and InGameTimeChecker: the heart timer. Times are date-time texts.
inline constexpr StoredInt countDownNum{"countDownNum", 60, "TimeManager"}; // never below 0
inline constexpr StoredText WhenClickSelectBtnWithZeroHeart{"WhenClickSelectBtnWithZeroHeart", "TimeManager"};
inline constexpr StoredText whenBackToGame{"whenBackToGame", "TimeManager"};

// AppStartLoader: when the game last started.
inline constexpr StoredText whenAppStartTime{"whenAppStartTime", "AppStartLoader"};

// TotalCoins: a coin total of its own, beside the diamonds it shows.
inline constexpr StoredInt TotalCoins{"TotalCoins", 0, "TotalCoins"};

// UpgradeIndicators: the upgrade levels it lights.
inline constexpr StoredInt MagnetPower{"MagnetPower", 0, "UpgradeIndicators"};
inline constexpr StoredInt Multiplier{"Multiplier", 0, "UpgradeIndicators"};
inline constexpr StoredInt Fly{"Fly", 0, "UpgradeIndicators"};
inline constexpr StoredInt Jump{"Jump", 0, "UpgradeIndicators"};

// TutorialController: 0 or less, the first-run tutorial is pending; +1 per tutorial run.
inline constexpr StoredInt tutorials{"tutorials", 0, "TutorialController"};

// ScreenshotTool: the number of the next capture.
inline constexpr StoredInt number{"number", 0, "ScreenshotTool"};

} // namespace stored

// ---- 3. The schema ------------------------------------------------------------------------

enum class StoredType { Int, Text, StageInt };

struct StoredKeyInfo {
  StoredType type;
  const StoredInt* integer;
  const StoredText* text;
  const StoredStageInt* stages;
  std::string_view name() const;
  std::string_view owner() const;
};

namespace stored {
constexpr StoredKeyInfo Listed(const StoredInt& k) { return {StoredType::Int, &k, nullptr, nullptr}; }
constexpr StoredKeyInfo Listed(const StoredText& k) { return {StoredType::Text, nullptr, &k, nullptr}; }
constexpr StoredKeyInfo Listed(const StoredStageInt& k) {
  return {StoredType::StageInt, nullptr, nullptr, &k};
}

// Every key of the game, in the order above: a key declared above is listed here, in this
// same file (tests/data/StoredKeysTest.cpp reads this header and fails on one left out).
inline constexpr StoredKeyInfo kSchema[] = {
    Listed(playCountHeart),
    Listed(totalDiamonds),
    Listed(countBuyPlayCountHeart),
    Listed(countBuyPlusTotalDiamonds),
    Listed(musicOnOff),
    Listed(soundOnOff),
    Listed(graphicOnOff),
    Listed(progressHighNumIndex),
    Listed(progressPercentIndex),
    Listed(inGameDiamondCount),
    Listed(stageClear),
    Listed(StageEnableCheck),
    Listed(WhenEnterLockScreen),
    Listed(inGameStageCheck),
    Listed(key00),
    Listed(key01),
    Listed(key02),
    Listed(IngameJumpCount),
    Listed(IngameClearCount),
    Listed(WatchADCount),
    Listed(IngameHitDiaCount),
    Listed(IngameDieCountClear00),
    Listed(IngameClearCountClear00),
    Listed(IngameWatchADCountClear00),
    Listed(IngameHitDiaCountClear00),
    Listed(IngameJumpCountClear00),
    Listed(countDownNum),
    Listed(WhenClickSelectBtnWithZeroHeart),
    Listed(whenBackToGame),
    Listed(whenAppStartTime),
    Listed(TotalCoins),
    Listed(MagnetPower),
    Listed(Multiplier),
    Listed(Fly),
    Listed(Jump),
    Listed(tutorials),
    Listed(number),
};
} // namespace stored

inline std::span<const StoredKeyInfo> StoredSchema() { return stored::kSchema; }
