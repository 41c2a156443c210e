/*
 * Gets UTC time over SNTP, or from a script, and hands each result to its callback from Poll. An
 * SNTP request first resolves its host, then opens a socket and sends one packet, then reads until
 * a matching reply, an error or the deadline settles it; Poll moves it through these stages
 * without blocking. The Resolution is the only state shared with another thread and is guarded by
 * its own lock. Both sources take finished requests off their lists before running callbacks, so a
 * callback may start a new request.
 */
#include "platform/services/NetworkTime.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <random>
#include <thread>

#include "platform/core/Log.h"

namespace tl {
namespace {
// Seconds from the NTP epoch (1900) to the Unix epoch (1970).
constexpr std::uint64_t kNtpToUnix = 2208988800ull;

// The resolver's answer, shared with the resolving thread so it may outlive the request.
struct Resolution {
  std::mutex lock;
  bool done = false;
  int error = 0;
  std::vector<sockaddr_storage> addresses;
  std::vector<socklen_t> lengths;
};

// On the detached thread these arguments refer to the thread's own copies, so the client may be
// destroyed while the lookup still runs.
void Resolve(const std::shared_ptr<Resolution>& out, const std::string& host, const std::string& port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* list = nullptr;
  const int rc = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &list);
  // Locked only after the slow lookup, so Poll, which takes the same lock, never waits for the
  // resolver.
  std::lock_guard<std::mutex> guard(out->lock);
  out->error = rc;
  for (addrinfo* a = list; rc == 0 && a; a = a->ai_next) {
    sockaddr_storage s{};
    std::memcpy(&s, a->ai_addr, a->ai_addrlen);
    out->addresses.push_back(s);
    out->lengths.push_back(static_cast<socklen_t>(a->ai_addrlen));
  }
  if (list) ::freeaddrinfo(list);
  out->done = true;
}

// Network byte order, highest byte first: a field ending in 01 02 with zeros before it reads as
// 258.
std::uint64_t ReadU64(const unsigned char* p) {
  std::uint64_t v = 0;
  for (int i = 0; i < 8; ++i)
    v = (v << 8) | p[i];
  return v;
}

void WriteU64(unsigned char* p, std::uint64_t v) {
  for (int i = 7; i >= 0; --i) {
    p[i] = static_cast<unsigned char>(v & 0xff);
    v >>= 8;
  }
}

std::uint64_t Nonce() {
  static std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}
} // namespace

// host and port are written even when the result is false. "[::1]:99" gives "::1" and "99"; "::1"
// has two colons, so it is taken whole with the default port; "host:" fails on its empty port.
bool SplitHostPort(const std::string& text, std::string& host, std::string& port,
                   const std::string& defaultPort) {
  host.clear();
  port = defaultPort;
  if (text.empty()) return false;
  std::string rest;
  if (text.front() == '[') {
    const auto close = text.find(']');
    if (close == std::string::npos) return false;
    host = text.substr(1, close - 1);
    rest = text.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return false;
      port = rest.substr(1);
    }
  } else {
    const auto colon = text.find(':');
    if (colon != std::string::npos && text.find(':', colon + 1) == std::string::npos) {
      host = text.substr(0, colon);
      port = text.substr(colon + 1);
    } else {
      host = text; // a plain host, or a bare IPv6 literal
      in6_addr v6{};
      // Two colons or more are only ever an IPv6 address, never "host:port:junk".
      if (colon != std::string::npos && ::inet_pton(AF_INET6, host.c_str(), &v6) != 1) return false;
    }
  }
  // Five digits at most, checked before the conversion, keep std::stoi from overflowing; 99999
  // still converts and then fails the range check.
  if (host.empty() || port.empty() || port.size() > 5) return false;
  for (char c : port)
    if (c < '0' || c > '9') return false;
  const int p = std::stoi(port);
  return p > 0 && p < 65536;
}

// Sorts a datagram into one of three kinds. The order of checks matters: the origin stamp comes
// before the quality checks, so a stray packet is ignored, while a bad reply to this very request
// ends it.
SntpReply DecodeSntpReply(const unsigned char* data, std::size_t size, std::uint64_t nonce) {
  SntpReply r;
  if (size < 48) return r;
  // The first byte packs leap (2 bits), version (3) and mode (3): 0x24 is leap 0, version 4, mode
  // 4, a server's reply.
  r.mode = data[0] & 0x7;
  r.stratum = data[1];
  const int version = (data[0] >> 3) & 0x7;
  const int leap = data[0] >> 6;
  const std::uint64_t origin = ReadU64(data + 24);
  const std::uint64_t transmit = ReadU64(data + 40);
  // Not an answer to this request: the caller keeps waiting for the real one.
  if (origin != nonce) return r;
  // Leap 3 and a stratum outside 1 to 15 mean the server has no synchronised time to offer.
  if (r.mode != 4 || version < 3 || version > 4 || leap == 3 || r.stratum < 1 || r.stratum > 15 ||
      transmit == 0) {
    r.kind = SntpReply::Kind::Unusable;
    return r;
  }
  // The upper 32 bits are whole seconds; the fraction is dropped.
  std::uint64_t secs = transmit >> 32;
  // Era 1 begins in 2036: stamps with the top bit clear belong to it.
  if ((secs & 0x80000000ull) == 0) secs += 0x100000000ull;
  r.kind = SntpReply::Kind::Time;
  // For example, 3913056000 - 2208988800 = 1704067200, the start of 2024. In era 1, a stamp of 0
  // seconds becomes 4294967296 and gives 2085978496.
  r.unixSeconds = static_cast<std::int64_t>(secs - kNtpToUnix);
  return r;
}

// One unanswered request. It owns its socket, so erasing it from requests_ closes the socket on
// every path; fd stays -1 until the host is resolved.
struct SntpClient::Pending {
  NetworkTimeCallback done;
  std::shared_ptr<Resolution> resolution;
  int fd = -1;
  std::uint64_t nonce = 0;
  double deadline = 0;
  ~Pending() {
    if (fd >= 0) ::close(fd);
  }
};

SntpClient::SntpClient(const std::string& server, double timeoutSeconds) : timeout_(timeoutSeconds) {
  if (!SplitHostPort(server, host_, port_, "123")) {
    Log::Warning(Str("Network time server '", server, "' is not HOST[:PORT]; network time will fail"));
    // An empty host_ is the mark of an unusable server: Request skips resolving, and Poll fails
    // the request with an error.
    host_.clear();
  }
}

// Defined here because destroying requests_ needs the complete Pending type, which the header only
// declares.
SntpClient::~SntpClient() = default;

void SntpClient::Request(NetworkTimeCallback done) {
  auto p = std::make_unique<Pending>();
  p->done = std::move(done);
  // Counted from the last Poll's clock, and resolving uses up part of the same timeout.
  p->deadline = now_ + timeout_;
  if (!host_.empty()) {
    p->resolution = std::make_shared<Resolution>();
    // An address literal needs no resolver: take it now, so loopback answers never wait
    // on a thread being scheduled.
    in6_addr probe6{};
    in_addr probe4{};
    const bool literal = ::inet_pton(AF_INET, host_.c_str(), &probe4) == 1 ||
                         ::inet_pton(AF_INET6, host_.c_str(), &probe6) == 1;
    if (literal)
      Resolve(p->resolution, host_, port_);
    else
      std::thread(Resolve, p->resolution, host_, port_).detach();
  }
  requests_.push_back(std::move(p));
}

void SntpClient::Poll(double realNow) {
  now_ = realNow;
  // Answers are taken out first, so a callback that asks again is served next frame.
  std::vector<std::pair<NetworkTimeCallback, NetworkTimeResult>> answers;
  for (auto it = requests_.begin(); it != requests_.end();) {
    Pending& p = **it;
    NetworkTimeResult result;
    bool finished = false;
    if (host_.empty()) {
      result.error = "no network time server configured";
      finished = true;
    } else if (p.fd < 0) {
      std::lock_guard<std::mutex> guard(p.resolution->lock);
      if (p.resolution->done) {
        if (p.resolution->error != 0 || p.resolution->addresses.empty()) {
          result.error = Str("cannot resolve ", host_, ": ", ::gai_strerror(p.resolution->error));
          finished = true;
        } else {
          // Only the resolver's first address is tried.
          const auto& addr = p.resolution->addresses.front();
          p.fd = ::socket(addr.ss_family, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
          // Connecting the socket makes the kernel drop datagrams from anyone but the server.
          if (p.fd < 0 ||
              ::connect(p.fd, reinterpret_cast<const sockaddr*>(&addr), p.resolution->lengths.front()) != 0) {
            result.error = Str("cannot reach ", host_, ": ", std::strerror(errno));
            finished = true;
          } else {
            unsigned char packet[48] = {};
            packet[0] = 0x23; // leap 0, version 4, mode 3 (client)
            p.nonce = Nonce();
            // The nonce goes out as the transmit stamp; a server copies it into the origin field,
            // where DecodeSntpReply looks for it.
            WriteU64(packet + 40, p.nonce);
            if (::send(p.fd, packet, sizeof packet, 0) != static_cast<ssize_t>(sizeof packet)) {
              result.error = Str("cannot send to ", host_, ": ", std::strerror(errno));
              finished = true;
            }
          }
        }
      }
    }
    // Everything that has arrived is read, so junk sent ahead of the real answer never holds it back.
    while (!finished && p.fd >= 0) {
      unsigned char reply[128];
      // A datagram longer than the buffer is cut, which does no harm: only the first 48 bytes are
      // decoded.
      const ssize_t n = ::recv(p.fd, reply, sizeof reply, 0);
      if (n < 0) {
        if (errno == EINTR) continue;
        // An empty queue just means waiting for another Poll. Other errors end the request early,
        // such as a refused port reported on the connected socket.
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
          result.error = Str("no answer from ", host_, ": ", std::strerror(errno));
          finished = true;
        }
        break;
      }
      const SntpReply r = DecodeSntpReply(reply, static_cast<std::size_t>(n), p.nonce);
      if (r.kind == SntpReply::Kind::Unusable) {
        result.error = Str("unusable reply from ", host_, " (mode ", r.mode, ", stratum ", r.stratum, ")");
        finished = true;
      } else if (r.kind == SntpReply::Kind::Time) {
        result.success = true;
        result.utc = DateTime::FromUnixSeconds(r.unixSeconds);
        finished = true;
      }
    }
    // Checked after reading, so a reply already queued when the deadline passes still counts. It
    // also ends a request whose host is still being resolved.
    if (!finished && now_ >= p.deadline) {
      result.error = Str("no answer from ", host_, " within ", timeout_, " s");
      finished = true;
    }
    if (finished) {
      // The callback is moved out first, because the erase destroys p.
      answers.emplace_back(std::move(p.done), std::move(result));
      it = requests_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& [done, result] : answers)
    if (done) done(result);
}

// A full time request serves as the probe, so a server that replies with unusable time counts as
// unreachable.
void NetworkTime::ProbeConnection(std::function<void(bool)> done) {
  Request([done = std::move(done)](const NetworkTimeResult& r) {
    if (done) done(r.success);
  });
}

// Takes no scripted step and does not count in requests. The answer is fixed now; changing
// probeAnswer later does not affect it.
void ScriptedNetworkTime::ProbeConnection(std::function<void(bool)> done) {
  ++probes;
  // Filled field by field: a braced temporary here trips g++'s uninitialised-use warning.
  Waiting probe;
  probe.result.success = probeAnswer;
  if (!probeAnswer) probe.result.error = "offline";
  probe.due = now_;
  probe.done = [done = std::move(done)](const NetworkTimeResult& r) {
    if (done) done(r.success);
  };
  waiting_.push_back(std::move(probe));
}

void ScriptedNetworkTime::Request(NetworkTimeCallback done) {
  ++requests;
  Step s{fallback, fallbackDelay};
  if (!script_.empty()) {
    s = script_.front();
    script_.erase(script_.begin());
  }
  // The delay runs from the last Poll: asked at 3 s with a delay of 2 s, it is due at 5 s. Even a
  // zero delay waits for the next Poll.
  waiting_.push_back({std::move(s.result), now_ + s.delay, std::move(done)});
}

void ScriptedNetworkTime::Poll(double realNow) {
  now_ = realNow;
  std::vector<Waiting> due;
  // Due entries leave waiting_ in the order they were asked, before any callback can add to the
  // list and invalidate the iterator.
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    if (it->due <= now_ + 1e-9) {
      due.push_back(std::move(*it));
      it = waiting_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& w : due)
    if (w.done) w.done(w.result);
}

} // namespace tl
