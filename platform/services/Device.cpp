/*
 * Finds out what kind of network the machine has from Linux's routing tables, and hands web
 * addresses to an external program. Device::reachability prefers the override and otherwise reads
 * the tables anew on each call. OpenURL checks the address, records it, starts the opener and
 * leaves the waiting to a detached thread.
 */
#include "platform/services/Device.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/core/Log.h"

extern char** environ;

namespace tl {

// Unknown text returns false and leaves out as it was; "auto" empties it.
bool ParseNetworkMode(std::string_view text, std::optional<NetworkReachability>& out) {
  if (text == "auto")
    out.reset();
  else if (text == "none")
    out = NetworkReachability::NotReachable;
  else if (text == "mobile")
    out = NetworkReachability::ReachableViaCarrierDataNetwork;
  else if (text == "local")
    out = NetworkReachability::ReachableViaLocalAreaNetwork;
  else
    return false;
  return true;
}

namespace {
bool CellularName(const std::string& iface) {
  for (const char* prefix : {"wwan", "ppp", "rmnet", "usb", "wwp"})
    if (iface.rfind(prefix, 0) == 0) return true;
  return false;
}

// Interfaces that carry a default route, IPv4 then IPv6.
std::vector<std::string> DefaultRouteInterfaces() {
  // If a table cannot be opened, its loop reads nothing and adds no interface.
  std::vector<std::string> out;
  std::ifstream v4("/proc/net/route");
  std::string line;
  std::getline(v4, line); // header
  while (std::getline(v4, line)) {
    std::istringstream in(line);
    std::string iface, dest, gateway, flags;
    if (in >> iface >> dest >> gateway >> flags && dest == "00000000" && iface != "lo") out.push_back(iface);
  }
  std::ifstream v6("/proc/net/ipv6_route");
  while (std::getline(v6, line)) {
    std::istringstream in(line);
    std::string dest, destLen, src, srcLen, next, metric, ref, use, flags, iface;
    // Lines with too few fields fail the extraction and are skipped. A default route has prefix
    // length 00 and an all-zero destination.
    if (in >> dest >> destLen >> src >> srcLen >> next >> metric >> ref >> use >> flags >> iface &&
        destLen == "00" && dest == std::string(32, '0') && iface != "lo") {
      // Unreachable placeholder routes carry the reject flag (0x200).
      const unsigned long f = std::stoul(flags, nullptr, 16);
      if ((f & 0x200) == 0) out.push_back(iface);
    }
  }
  return out;
}
} // namespace

NetworkReachability DetectReachability() {
  const auto ifaces = DefaultRouteInterfaces();
  if (ifaces.empty()) return NetworkReachability::NotReachable;
  // One interface that is not cellular decides it: wwan0 together with wlan0 counts as the local
  // network.
  for (const auto& i : ifaces)
    if (!CellularName(i)) return NetworkReachability::ReachableViaLocalAreaNetwork;
  return NetworkReachability::ReachableViaCarrierDataNetwork;
}

NetworkReachability Device::reachability() const {
  return reachabilityOverride ? *reachabilityOverride : DetectReachability();
}

bool IsSafeWebAddress(std::string_view url) {
  const bool http = url.rfind("http://", 0) == 0;
  const bool https = url.rfind("https://", 0) == 0;
  if (!http && !https) return false;
  if (url.size() <= (https ? 8u : 7u) || url.size() > 2048) return false;
  for (const char ch : url) {
    // As a signed char, a byte of 0x80 or more would be negative and be refused as a control
    // character.
    const auto c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c == 0x7f) return false;
  }
  return true;
}

bool Device::OpenURL(std::string_view url) {
  if (!IsSafeWebAddress(url)) {
    Log::Warning(Str("Refused to open '", url, "': only http and https addresses are opened"));
    return false;
  }
  // Recorded before the launch, so an address stays listed even when the opener fails to start.
  openedUrls.emplace_back(url);
  if (!launchOpener) return true;
  // The address goes to the opener as one argument; no shell ever sees it.
  std::string arg(url);
  // argv needs writable characters, hence the copies; both strings outlive the spawn call.
  std::string program = opener;
  char* argv[] = {program.data(), arg.data(), nullptr};
  pid_t pid = 0;
  if (::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
    Log::Warning(Str("Could not start ", opener, " for ", url));
    return false;
  }
  // The opener lives as long as it likes; a thread of its own waits for it, so it never
  // lingers as a zombie and the frame never waits on it.
  std::thread([pid] {
    // waitpid is tried again when a signal interrupts it; any other result ends the thread.
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

} // namespace tl
