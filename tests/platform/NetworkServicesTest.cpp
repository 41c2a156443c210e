#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/services/DateTime.h"
#include "platform/services/Device.h"
#include "platform/services/NetworkTime.h"
#include "platform/services/Services.h"
#include "support/Harness.h"
#include "support/LoopbackSntp.h"

namespace {
using testing_support::LoopbackSntp;
using tl::DateTime;

TEST(DateTimeText, RoundTripsAndRejectsEverythingElse) {
  const auto t = DateTime::FromParts(2026, 12, 31, 2, 12, 3);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->ToText(), "2026-12-31T02:12:03Z");
  EXPECT_EQ(DateTime::Parse("2026-12-31T02:12:03Z"), t);
  EXPECT_EQ(DateTime::Parse("2026-12-31T02:12:03"), t);
  EXPECT_EQ(DateTime::MinValue().ToText(), "0001-01-01T00:00:00Z");
  EXPECT_EQ(DateTime::Parse("0001-01-01T00:00:00Z"), DateTime::MinValue());
  EXPECT_EQ(DateTime::FromUnixSeconds(0).ToText(), "1970-01-01T00:00:00Z");
  EXPECT_EQ(DateTime::Parse("2024-02-29T23:59:59Z")->ToText(), "2024-02-29T23:59:59Z");
  for (const char* bad : {"", "garbage", "2023-02-29T00:00:00Z", "2026-13-01T00:00:00Z",
                          "2026-12-31 02:12:03", "2026-12-31T24:00:00Z", "12/31/2026 2:12:03 AM",
                          "2026-12-31T02:12:03+01:00", "0000-01-01T00:00:00Z", "2026-1-31T02:12:03Z"})
    EXPECT_FALSE(DateTime::Parse(bad)) << bad;
}

TEST(DateTimeText, WholeSecondsTruncateAndSaturate) {
  const DateTime a = *DateTime::Parse("2026-12-31T00:00:00Z");
  EXPECT_EQ(tl::WholeSecondsBetween(a, *DateTime::Parse("2026-12-31T00:01:01Z")), 61);
  EXPECT_EQ(tl::WholeSecondsBetween(*DateTime::Parse("2026-12-31T00:01:01Z"), a), -61);
  EXPECT_EQ(tl::WholeSecondsBetween(DateTime::MinValue(), a), INT_MAX);
  EXPECT_EQ(tl::WholeSecondsBetween(a, DateTime::MinValue()), INT_MIN);
}

struct SntpCase {
  LoopbackSntp::Reply reply;
  bool success;
  const char* errorFragment;
};

TEST(SntpClient, ValidatesEveryReplyAndAnswersExactlyOnce) {
  const SntpCase cases[] = {
      {LoopbackSntp::Reply::Good, true, ""},
      {LoopbackSntp::Reply::WrongOrigin, false, "within"}, // a forged answer is ignored until the timeout
      {LoopbackSntp::Reply::ClientMode, false, "unusable"},
      {LoopbackSntp::Reply::KissOfDeath, false, "unusable"},
      {LoopbackSntp::Reply::Silent, false, "within"},
  };
  for (const SntpCase& k : cases) {
    LoopbackSntp server;
    server.reply = k.reply;
    tl::SntpClient client(server.address(), 2.0);
    int answers = 0;
    tl::NetworkTimeResult got;
    client.Request([&](const tl::NetworkTimeResult& r) {
      ++answers;
      got = r;
    });
    double now = 0;
    for (int frame = 0; frame < 400 && answers == 0; ++frame) {
      now += 1.0 / 60.0;
      client.Poll(now);
      server.serve();
      ::usleep(1000);
    }
    for (int frame = 0; frame < 10; ++frame)
      client.Poll(now += 1.0);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(got.success, k.success) << got.error;
    EXPECT_NE(got.error.find(k.errorFragment), std::string::npos) << got.error;
    if (k.success) {
      EXPECT_EQ(got.utc.ToText(), "2026-12-31T02:12:03Z");
    }
    if (!k.success && std::string(k.errorFragment) == "within") {
      EXPECT_GE(now, 2.0);
    }
  }
}

// A burst of junk from the server's address lands ahead of the real answer: everything that
// has arrived is read in the same frame, so the answer is not lost behind it.
TEST(SntpClient, JunkAheadOfTheAnswerIsDrainedInOneFrame) {
  LoopbackSntp server;
  server.junkFirst = 40;
  tl::SntpClient client(server.address(), 2.0);
  int answers = 0;
  tl::NetworkTimeResult got;
  client.Request([&](const tl::NetworkTimeResult& r) {
    ++answers;
    got = r;
  });
  client.Poll(0.01); // sends the request
  for (int tries = 0; tries < 200; ++tries) {
    ::usleep(1000);
    server.serve();
    if (server.served > 0) break;
  }
  ASSERT_EQ(server.served, 1);
  ::usleep(2000);
  client.Poll(0.02);
  EXPECT_EQ(answers, 1);
  EXPECT_TRUE(got.success) << got.error;
}

// A server named by anything but an address literal is resolved on a thread of its own
// ("127.1" is no literal to the fast path, yet the resolver reads it without a lookup);
// its answer reaches the main thread under the request's lock (the ThreadSanitizer build
// watches that hand-over).
TEST(SntpClient, AResolvedServerNameAnswersOnceOnTheMainThread) {
  LoopbackSntp server;
  const std::string address = server.address();
  tl::SntpClient client("127.1" + address.substr(address.find(':')), 2.0);
  int answers = 0;
  tl::NetworkTimeResult got;
  client.Request([&](const tl::NetworkTimeResult& r) {
    ++answers;
    got = r;
  });
  double now = 0;
  for (int tries = 0; tries < 1000 && answers == 0; ++tries) {
    now += 0.001;
    client.Poll(now);
    server.serve();
    ::usleep(1000);
  }
  EXPECT_EQ(answers, 1);
  EXPECT_TRUE(got.success) << got.error;
  EXPECT_EQ(server.served, 1);
}

// Headless frames pass in microseconds; while a real server is asked they take their
// 1/60 s of real time, so the timeout is real seconds and a reply is never "late".
TEST(SntpClient, HeadlessFramesWaitInRealTimeWhileTheServerIsAsked) {
  LoopbackSntp server;
  server.reply = LoopbackSntp::Reply::Silent;
  server.serveInBackground();
  testing_support::TempDir dir;
  tl::RuntimeConfig config;
  config.dataDir = dir.path();
  tl::Runtime runtime(config);
  runtime.services().networkTime = std::make_unique<tl::SntpClient>(server.address(), 0.5);
  std::optional<tl::NetworkTimeResult> got;
  runtime.services().networkTime->Request([&](const tl::NetworkTimeResult& r) { got = r; });
  EXPECT_TRUE(runtime.services().outsideRequestPending());
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(runtime.RunUntil([&] { return got.has_value(); }, 600));
  const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_FALSE(got->success);
  EXPECT_GE(waited, 0.45) << got->error;
  EXPECT_FALSE(runtime.services().outsideRequestPending());

  // A source inside the process never holds frames back: it counts game time.
  auto scripted = std::make_unique<tl::ScriptedNetworkTime>();
  scripted->fallbackDelay = 100;
  scripted->Request(nullptr);
  runtime.services().networkTime = std::move(scripted);
  EXPECT_FALSE(runtime.services().outsideRequestPending());
}

TEST(SntpClient, UnusableServerSettingFailsInsteadOfHanging) {
  tl::LogCapture log;
  tl::SntpClient client("host:notaport");
  int answers = 0;
  bool success = true;
  client.Request([&](const tl::NetworkTimeResult& r) {
    ++answers;
    success = r.success;
  });
  EXPECT_EQ(answers, 0); // never inside Request
  client.Poll(0.1);
  EXPECT_EQ(answers, 1);
  EXPECT_FALSE(success);
  EXPECT_EQ(log.count(tl::LogLevel::Warning), 1);
}

TEST(HostPort, Splits) {
  std::string h, p;
  EXPECT_TRUE(tl::SplitHostPort("pool.ntp.org", h, p, "123"));
  EXPECT_EQ(h, "pool.ntp.org");
  EXPECT_EQ(p, "123");
  EXPECT_TRUE(tl::SplitHostPort("127.0.0.1:1234", h, p, "123"));
  EXPECT_EQ(p, "1234");
  EXPECT_TRUE(tl::SplitHostPort("[::1]:99", h, p, "123"));
  EXPECT_EQ(h, "::1");
  EXPECT_TRUE(tl::SplitHostPort("fe80::1", h, p, "123"));
  EXPECT_EQ(h, "fe80::1");
  for (const char* bad :
       {"", ":123", "host:", "host:0", "host:70000", "[::1", "host:12a", "localhost:123:456x", "a:b:c"})
    EXPECT_FALSE(tl::SplitHostPort(bad, h, p, "123")) << bad;
}

class NetworkRuntime : public testing_support::RuntimeTest {};

TEST_F(NetworkRuntime, LoopDeliversScriptedAnswersOnLaterFrames) {
  auto scripted = std::make_unique<tl::ScriptedNetworkTime>();
  tl::ScriptedNetworkTime& source = *scripted;
  source.queue({true, "", *DateTime::Parse("2026-12-31T00:00:00Z")}, 0.5);
  runtime->services().networkTime = std::move(scripted);
  emptyScene();
  int answers = 0;
  tl::NetworkTimeSource().Request([&](const tl::NetworkTimeResult& r) {
    ++answers;
    EXPECT_TRUE(r.success);
  });
  frames(20);
  EXPECT_EQ(answers, 0);
  frames(30);
  EXPECT_EQ(answers, 1);
  tl::NetworkTimeSource().Request([&](const tl::NetworkTimeResult& r) {
    ++answers;
    EXPECT_FALSE(r.success); // nothing more scripted
  });
  frames(2);
  EXPECT_EQ(answers, 2);
}

TEST(Device, NetworkModesAndSafeLinks) {
  std::optional<tl::NetworkReachability> mode;
  EXPECT_TRUE(tl::ParseNetworkMode("none", mode));
  EXPECT_EQ(mode, tl::NetworkReachability::NotReachable);
  EXPECT_TRUE(tl::ParseNetworkMode("mobile", mode));
  EXPECT_EQ(mode, tl::NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_TRUE(tl::ParseNetworkMode("auto", mode));
  EXPECT_FALSE(mode);
  EXPECT_FALSE(tl::ParseNetworkMode("wifi", mode));

  tl::Device device;
  device.launchOpener = false;
  device.reachabilityOverride = tl::NetworkReachability::ReachableViaLocalAreaNetwork;
  EXPECT_EQ(device.reachability(), tl::NetworkReachability::ReachableViaLocalAreaNetwork);
  tl::LogCapture log;
  EXPECT_TRUE(device.OpenURL("https://example.com/dev?id=1"));
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://a b", "http://", "$(reboot)",
                          "https://x\n--help", "-https://x"})
    EXPECT_FALSE(device.OpenURL(bad)) << bad;
  EXPECT_EQ(device.openedUrls.size(), 1u);
  EXPECT_EQ(log.count(tl::LogLevel::Warning), 7);
}

// Children of this process, running or ended and not yet reaped (zombies).
int ChildProcesses() {
  int children = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string stat = testing_support::ReadText(entry.path().string() + "/stat");
    // "pid (name) state ppid ...": the name may hold spaces, so read from its closing bracket.
    const auto close = stat.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    int parent = 0;
    if (std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &parent) == 2 && parent == ::getpid())
      ++children;
  }
  return children;
}

TEST(DeviceOpener, EveryOpenerThatEndsIsReapedWithoutTheCallerWaiting) {
  tl::Device device;
  device.opener = "true"; // ends at once, as xdg-open does once it has handed the address on
  ASSERT_EQ(ChildProcesses(), 0);
  for (int click = 0; click < 3; ++click)
    EXPECT_TRUE(device.OpenURL("https://example.com/dev?id=1"));
  // An unreaped opener stays a child (a zombie) for as long as this process lives.
  int children = ChildProcesses();
  for (int wait = 0; wait < 300 && children > 0; ++wait) {
    ::usleep(10000);
    children = ChildProcesses();
  }
  EXPECT_EQ(children, 0);

  tl::LogCapture log;
  device.opener = "/no/such/opener";
  EXPECT_FALSE(device.OpenURL("https://example.com/"));
  EXPECT_TRUE(log.contains("/no/such/opener"));
}

} // namespace
