#pragma once
// Network time: an asynchronous request for the current UTC time that always answers
// exactly once, on the main thread (from the loop's poll), with success, an error text and
// the time. The real source speaks SNTP over UDP to a configured server.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/DateTime.h"

namespace tl {

struct NetworkTimeResult {
  bool success = false;
  std::string error;
  DateTime utc;
};

using NetworkTimeCallback = std::function<void(const NetworkTimeResult&)>;

class NetworkTime {
public:
  virtual ~NetworkTime() = default;
  // Starts a request; `done` runs once from a later Poll, never inside Request.
  virtual void Request(NetworkTimeCallback done) = 0;
  // Called by the loop each frame with the real (unscaled) time since launch.
  virtual void Poll(double realNow) = 0;
  virtual int pending() const = 0;
  // Whether an unanswered request waits on something outside the process (a server), whose
  // answer comes in real time whatever the loop's clock says.
  virtual bool waitsOnOutside() const { return false; }
  // The connectivity probe: answers once, from a later Poll, whether the source is reachable.
  virtual void ProbeConnection(std::function<void(bool)> done);
};

// SNTP client (RFC 4330), non-blocking. Replies are checked: server mode, a usable stratum,
// our own transmit stamp echoed as the origin, from the server we asked. Silence past the
// timeout is a failure; the timeout counts the clock Poll is given, which the runtime keeps
// at real time while this client waits (a headless frame then lasts its 1/60 s). Host names resolve off the
// main thread so a slow resolver never stalls a frame; the answer still arrives through Poll.
class SntpClient final : public NetworkTime {
public:
  // server: "host" or "host:port" (default port 123); "[v6addr]:port" for IPv6 literals.
  explicit SntpClient(const std::string& server, double timeoutSeconds = 4.0);
  ~SntpClient() override;
  void Request(NetworkTimeCallback done) override;
  void Poll(double realNow) override;
  int pending() const override { return static_cast<int>(requests_.size()); }
  bool waitsOnOutside() const override { return !requests_.empty() && !host_.empty(); }

private:
  struct Pending;
  std::string host_;
  std::string port_;
  double timeout_;
  double now_ = 0;
  std::vector<std::unique_ptr<Pending>> requests_;
};

// A source that answers with scripted results after a delay of real time (tests, offline).
class ScriptedNetworkTime final : public NetworkTime {
public:
  // Each request takes the next result; when none is queued, `fallback` answers.
  void queue(NetworkTimeResult result, double delaySeconds = 0) {
    script_.push_back({std::move(result), delaySeconds});
  }
  NetworkTimeResult fallback{false, "no network time scripted", {}};
  double fallbackDelay = 0;
  void Request(NetworkTimeCallback done) override;
  void Poll(double realNow) override;
  int pending() const override { return static_cast<int>(waiting_.size()); }
  int requests = 0;
  // What the connectivity probe answers.
  bool probeAnswer = false;
  int probes = 0;
  void ProbeConnection(std::function<void(bool)> done) override;

private:
  struct Step {
    NetworkTimeResult result;
    double delay;
  };
  struct Waiting {
    NetworkTimeResult result;
    double due = 0;
    NetworkTimeCallback done;
  };
  std::vector<Step> script_;
  std::vector<Waiting> waiting_;
  double now_ = 0;
};

// What one datagram says to a request whose transmit stamp was `nonce`: not an answer to it
// (too short, another origin), an answer that cannot be used, or the server's time.
struct SntpReply {
  enum class Kind { NotOurs, Unusable, Time };
  Kind kind = Kind::NotOurs;
  int mode = 0;
  int stratum = 0;
  std::int64_t unixSeconds = 0;
};
SntpReply DecodeSntpReply(const unsigned char* data, std::size_t size, std::uint64_t nonce);

// Splits "host", "host:port" or "[v6]:port". False for an empty host or a bad port.
bool SplitHostPort(const std::string& text, std::string& host, std::string& port,
                   const std::string& defaultPort);

} // namespace tl
