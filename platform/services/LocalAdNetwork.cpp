/*
 * Plays an ad's whole life on the clock given to Poll: a load becomes ready, a shown ad runs to
 * its end or a close, and its answer goes to onAnswer after the scripted delay or a timeout. Load,
 * Show and Close only change state; answers leave from Poll. At most one ad is on screen, named by
 * open_, while shown_ may also hold earlier ads that still owe an answer.
 */
#include "platform/services/LocalAdNetwork.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace tl {

// Writes out only on success, so an unknown text leaves the caller's settings as they were.
bool ParseAdMode(std::string_view text, AdBehaviour& out) {
  AdBehaviour b;
  if (text == "ok") {
  } else if (text == "none") {
    b.neverReady = true;
  } else if (text == "skip") {
    b.atEnd = AdOutcome::Skipped;
  } else if (text == "slow") {
    b.readyAfter = 20.0;
    // Later than any timeout the service keeps: the service skips the ad first.
    b.answerDelay = 30.0;
  } else {
    return false;
  }
  out = b;
  return true;
}

LocalAdNetwork::LocalAdNetwork(AdBehaviour b) : behaviour(b) {
  if (behaviour.preload) {
    Load(AdFormat::Interstitial);
    Load(AdFormat::Rewarded);
  }
}

LocalAdNetwork::~LocalAdNetwork() = default;

void LocalAdNetwork::Load(AdFormat format) {
  Slot& s = slot(format);
  // Counts the calls, including those the next line ignores.
  ++s.requests;
  if (s.loading || s.ready || behaviour.neverReady) return;
  s.loading = true;
  s.readyAt = now_ + behaviour.readyAfter;
}

bool LocalAdNetwork::IsReady(AdFormat format) const { return slot(format).ready; }

AdId LocalAdNetwork::Show(AdFormat format) {
  Slot& s = slot(format);
  // 0 means nothing was shown. Real ids start at 1, so find(open_) gives null while no ad is open.
  if (open_ != 0 || !s.ready) return 0;
  s.ready = false;
  ++s.shows;
  Shown shown;
  shown.id = ++nextId_;
  shown.format = format;
  shown.shownAt = now_;
  shown.endsAt = now_ + behaviour.watchSeconds;
  shown_.push_back(shown);
  open_ = shown.id;
  if (behaviour.preload) Load(format);
  return shown.id;
}

LocalAdNetwork::Shown* LocalAdNetwork::find(AdId id) {
  for (Shown& s : shown_)
    if (s.id == id) return &s;
  return nullptr;
}

const LocalAdNetwork::Shown* LocalAdNetwork::find(AdId id) const {
  for (const Shown& s : shown_)
    if (s.id == id) return &s;
  return nullptr;
}

void LocalAdNetwork::Close() {
  if (Shown* s = find(open_)) finish(*s, AdOutcome::Skipped);
}

double LocalAdNetwork::secondsLeft() const {
  const Shown* s = find(open_);
  return s ? std::max(0.0, s->endsAt - now_) : 0.0;
}

std::optional<AdFormat> LocalAdNetwork::showingFormat() const {
  if (const Shown* s = find(open_)) return s->format;
  return std::nullopt;
}

// The ad leaves the screen; its answer follows after the network's delay.
void LocalAdNetwork::finish(Shown& s, AdOutcome outcome) {
  // An ad closed earlier can still time out; its first outcome and answer time then stay.
  if (!s.onScreen) return;
  s.onScreen = false;
  s.outcome = outcome;
  s.answerAt = now_ + behaviour.answerDelay;
  if (open_ == s.id) open_ = 0;
}

void LocalAdNetwork::answer(Shown& s, AdOutcome outcome) {
  if (s.answered) return;
  // Set before the callback: a receiver that calls Show grows shown_ and may leave s dangling, so
  // s is not touched afterwards.
  s.answered = true;
  if (onAnswer) onAnswer(AdAnswer{s.id, s.format, outcome, kNetwork, placement(s.format)});
}

void LocalAdNetwork::Poll(double now) {
  now_ = now;
  for (Slot& s : slots_)
    if (s.loading && now_ + 1e-9 >= s.readyAt) {
      s.loading = false;
      s.ready = true;
    }
  // Runs before answers are collected, so with no delay an ad shown at 10 s for 5 s both ends and
  // answers in the Poll at 15 s.
  if (Shown* s = find(open_); s && now_ + 1e-9 >= s->endsAt)
    finish(*s, s->format == AdFormat::Rewarded ? behaviour.atEnd : AdOutcome::Completed);

  // Answers are collected first: a receiver may show the next ad from inside one.
  struct Due {
    AdId id;
    AdOutcome outcome;
    bool timedOut;
  };
  Due due[8];
  std::size_t count = 0;
  for (Shown& s : shown_) {
    // Ads beyond the eighth stay unanswered in shown_ and are picked up by a later Poll.
    if (count == std::size(due)) break;
    if (s.answered) continue;
    // The timeout counts from the show, not from the ad's end, so it can also take an ad still on
    // screen.
    if (s.outcome && now_ + 1e-9 >= s.answerAt)
      due[count++] = {s.id, *s.outcome, false};
    else if (now_ + 1e-9 >= s.shownAt + answerTimeout)
      due[count++] = {s.id, AdOutcome::Skipped, true};
  }
  for (std::size_t i = 0; i < count; ++i) {
    // Looked up again by id, since a Show inside the previous callback may have moved the entries.
    Shown* s = find(due[i].id);
    if (!s) continue;
    if (due[i].timedOut) {
      Log::Warning(Str("Ad ", s->id, " gave no answer within ", answerTimeout, " s; counted as skipped"));
      finish(*s, AdOutcome::Skipped);
    }
    answer(*s, due[i].outcome);
  }
  std::erase_if(shown_, [](const Shown& s) { return s.answered; });

  if (!injected_.empty()) {
    std::vector<AdAnswer> out;
    // Answers injected by a receiver land in the emptied list and wait for the next Poll.
    out.swap(injected_);
    for (const AdAnswer& a : out)
      if (onAnswer) onAnswer(a);
  }
}

} // namespace tl
