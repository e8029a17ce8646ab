#pragma once
#include <optional>
#include <string>
#include <vector>

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Whether the device could reach a network at all, from its interfaces: some interface other than
// loopback is up and has a usable address. Cheap and immediate; the ping (Ping.h) tells whether
// anything actually answers.
class Connectivity {
 public:
  struct Interface {
    std::string name;
    bool up = false;  // administratively up and running
    bool loopback = false;
    bool hasAddress = false;  // an IPv4 or IPv6 address that is not link-local
  };

  static NetworkReachability Reachability();
  static NetworkReachability ReachabilityOf(const std::vector<Interface>& interfaces);
  // The system's interfaces, one entry per name, sorted by name.
  static std::vector<Interface> SystemInterfaces();
  // Tests and offline runs fix the answer; nullopt asks the system again.
  static void SetReachabilityOverride(std::optional<NetworkReachability> reachability);
};
