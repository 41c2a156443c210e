#pragma once
// Device and application services: reachability, external links, vibration, keep-awake.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Parses "auto", "none", "mobile" or "local"; nullopt for "auto", false when unknown.
bool ParseNetworkMode(std::string_view text, std::optional<NetworkReachability>& out);

// Looks at the machine's interfaces and default routes: no default route is none, a default
// route over a cellular-style interface (wwan, ppp, rmnet, usb tethering) is mobile data,
// anything else is the local network.
NetworkReachability DetectReachability();

class Device {
public:
  // A forced answer for tests and players (--network); nullopt detects.
  std::optional<NetworkReachability> reachabilityOverride;
  NetworkReachability reachability() const;

  // Opens an http or https address in the desktop's browser, without a shell. Anything else
  // is refused with a log line. Returns whether it was handed on.
  bool OpenURL(std::string_view url);
  // Whether OpenURL starts the desktop's opener (off in tests, which read openedUrls).
  bool launchOpener = true;
  // The program that opens an address, found on PATH; it is reaped when it ends.
  std::string opener = "xdg-open";
  std::vector<std::string> openedUrls;

  void Vibrate() { ++vibrations; }
  int vibrations = 0;
  bool keepScreenOn = false;
};

// True for an absolute http(s) address without spaces or control characters.
bool IsSafeWebAddress(std::string_view url);

} // namespace tl
