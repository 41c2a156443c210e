#pragma once
// Advertising: interstitial and rewarded video ads that load, report readiness and show
// over the game. Rules every implementation keeps (tests/platform/AdvertisingTest.cpp):
// - Show() puts a ready ad on screen and returns its id (never 0); with none ready, or
//   with an ad already on screen, it shows nothing and returns 0. A shown ad is used up:
//   the format is not ready again until a new load finishes.
// - Every shown ad answers exactly once: completed when watched to the end, skipped when
//   closed early, and skipped by the service itself when the network has not answered
//   within answerTimeout seconds of the show, so nothing waits for ever on an ad. An
//   answer that comes after that is dropped.
// - Answers reach onAnswer from Poll, on the main thread, never inside Show or Close.
// - Time is the game's unscaled time as the loop hands it to Poll: the ad network lives
//   in the process, so replays stay exact and a paused game does not hold an ad.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tl {

enum class AdFormat { Interstitial, Rewarded };
enum class AdOutcome { Completed, Skipped };

using AdId = std::uint64_t;

struct AdAnswer {
  AdId ad = 0;
  AdFormat format = AdFormat::Rewarded;
  AdOutcome outcome = AdOutcome::Skipped;
  std::string_view network;   // the network that served the ad
  std::string_view placement; // its placement on that network
};

class Advertising {
public:
  virtual ~Advertising() = default;
  // Asks for an ad of the format; one that is loading or ready is left alone.
  virtual void Load(AdFormat format) = 0;
  virtual bool IsReady(AdFormat format) const = 0;
  virtual AdId Show(AdFormat format) = 0;
  // The ad on screen now, 0 when none.
  virtual AdId showing() const = 0;
  // Called by the loop at the start of each frame with the unscaled game time since launch.
  virtual void Poll(double now) = 0;

  // The bottom banner, in the standard size, from the named network. It stays once shown.
  virtual void ShowBanner(std::string_view network) {
    bannerShown_ = true;
    bannerNetwork_ = std::string(network);
  }
  bool bannerShown() const { return bannerShown_; }
  const std::string& bannerNetwork() const { return bannerNetwork_; }

  // The game's placement ids (its settings): each answer names the one of its format, and
  // the banner is shown under its own. Empty until the game names them.
  void placements(std::string interstitial, std::string rewarded, std::string banner) {
    interstitialPlacement_ = std::move(interstitial);
    rewardedPlacement_ = std::move(rewarded);
    bannerPlacement_ = std::move(banner);
  }
  std::string_view placement(AdFormat format) const {
    return format == AdFormat::Interstitial ? interstitialPlacement_ : rewardedPlacement_;
  }
  const std::string& bannerPlacement() const { return bannerPlacement_; }

  // Seconds from a show to the service's own skip when the network stays silent.
  double answerTimeout = 15.0;
  // The one receiver of every answer (the game's front end).
  std::function<void(const AdAnswer&)> onAnswer;

private:
  bool bannerShown_ = false;
  std::string bannerNetwork_;
  std::string interstitialPlacement_, rewardedPlacement_, bannerPlacement_;
};

} // namespace tl
