#pragma once
// The ids the game uses with its outside services: store products and their prices, ad
// placements, the game service's achievement and leaderboard ids and the saved game's name.
// They are settings, not code: an optional "services.json" in the data folder overrides any
// of them ({"products": {"ad_purchase_dia01": {"id": ..., "price": ...}}, "placements":
// {"banner": ...}, "achievements": {"StageClear01": "CgkI..."}, "leaderboards": {...},
// "savedGame": ...}); what it does not name keeps the default.
#include <string>
#include <string_view>
#include <vector>

struct StorePack {
  std::string key;   // how the game names the pack ("ad_purchase_dia01")
  std::string id;    // the store's product id (the key unless the settings say otherwise)
  std::string title; // what the store shows
  std::string price; // display text
};

struct AdPlacements {
  std::string banner = "banner";
  std::string interstitial = "interstitial";
  std::string rewarded = "rewardedVideo";
};

struct ServiceSettings {
  std::vector<StorePack> packs;
  AdPlacements placements;
  std::string savedGame = "game_save_data";
  // The game service signs in by itself in the menu scene, this long after it opens.
  bool autoInitialize = true;
  double initializeDelay = 0.5;
  // The advertising front end asks for missing ads by itself.
  bool autoLoadAds = true;
  // The game's achievement and leaderboard names with the service's ids for them.
  std::vector<std::pair<std::string, std::string>> achievementIds;
  std::vector<std::pair<std::string, std::string>> leaderboardIds;

  const StorePack* pack(std::string_view key) const;
  // The pack the store sold under this product id, or null.
  const StorePack* packById(std::string_view id) const;
  // The service's id for a game name (the name itself when the settings give none).
  std::string achievementId(std::string_view name) const;
  std::string leaderboardId(std::string_view name) const;

  // The settings of this launch: the defaults, then services.json of the data folder.
  static const ServiceSettings& Current();
  // This launch's settings to change (tests, and a game that changes them while it runs).
  static ServiceSettings& Edit() { return const_cast<ServiceSettings&>(Current()); }
  static ServiceSettings Defaults();
  // Applies a services.json text; false (and the defaults kept) when it is not an object.
  bool Apply(std::string_view jsonText);
};

// The game's two packs by the names it uses.
inline constexpr std::string_view kDiamondPack = "ad_purchase_dia01";
inline constexpr std::string_view kHeartPack = "ad_purchase_heart01";
