#pragma once
// The ad network of a desktop build: there is none to reach, so the process serves its own
// house ads. While one is on screen the UI shows it full screen (platform/ui/AdOverlay.h)
// with the game's card, a countdown and a close control ("CloseAd"). How it behaves is
// scripted by AdBehaviour, from the command line (--ads) or by a test.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/Advertising.h"

namespace tl {

struct AdBehaviour {
  bool neverReady = false;
  // From a load request to a ready ad.
  double readyAfter = 1.0;
  // The length of an ad; watched that long it ends by itself.
  double watchSeconds = 5.0;
  // What a rewarded ad watched to the end reports.
  AdOutcome atEnd = AdOutcome::Completed;
  // From the ad's end or close to the network's answer.
  double answerDelay = 0.0;
  // Loads every format when the network starts and again after each show, as the
  // networks' own caching does; off, only Load() asks.
  bool preload = true;
};

// "ok": ready after 1 s, completes after 5 s; "none": never ready; "skip": every shown ad
// reports skipped; "slow": ready after 20 s and answers late (after the service's timeout).
// False for any other text.
bool ParseAdMode(std::string_view text, AdBehaviour& out);

class LocalAdNetwork final : public Advertising {
public:
  explicit LocalAdNetwork(AdBehaviour behaviour = {});
  ~LocalAdNetwork() override;
  LocalAdNetwork(const LocalAdNetwork&) = delete;
  LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

  void Load(AdFormat format) override;
  bool IsReady(AdFormat format) const override;
  AdId Show(AdFormat format) override;
  AdId showing() const override { return open_; }
  void Poll(double now) override;

  // The close control: the ad on screen ends now, skipped (an interstitial closes).
  void Close();
  // Seconds left of the ad on screen, 0 when none.
  double secondsLeft() const;
  std::optional<AdFormat> showingFormat() const;

  // Changes take effect from the next load and show.
  AdBehaviour behaviour;
  static constexpr std::string_view kNetwork = "Local";

  // Tests: an answer the network sends from the next Poll, whatever was shown (a
  // late or foreign answer, as a real network may deliver one).
  void InjectAnswer(AdAnswer answer) { injected_.push_back(answer); }
  int loadRequests(AdFormat format) const { return slot(format).requests; }
  int shows(AdFormat format) const { return slot(format).shows; }

private:
  struct Slot {
    bool loading = false;
    bool ready = false;
    double readyAt = 0;
    int requests = 0;
    int shows = 0;
  };
  struct Shown {
    AdId id = 0;
    AdFormat format = AdFormat::Rewarded;
    double shownAt = 0;
    double endsAt = 0;
    bool onScreen = true;
    bool answered = false;
    std::optional<AdOutcome> outcome; // decided at the end or the close
    double answerAt = 0;
  };
  Slot& slot(AdFormat f) { return slots_[f == AdFormat::Rewarded ? 1 : 0]; }
  const Slot& slot(AdFormat f) const { return slots_[f == AdFormat::Rewarded ? 1 : 0]; }
  void finish(Shown& s, AdOutcome outcome);
  void answer(Shown& s, AdOutcome outcome);
  Shown* find(AdId id);
  const Shown* find(AdId id) const;

  Slot slots_[2];
  double now_ = 0;
  AdId nextId_ = 0;
  std::vector<Shown> shown_; // shown ads not yet answered, the one on screen last
  AdId open_ = 0;            // the ad on screen
  std::vector<AdAnswer> injected_;
};

} // namespace tl
