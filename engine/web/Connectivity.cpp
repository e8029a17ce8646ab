/*
 * Judges reachability from a list of network interfaces, unless an override has been set, which is
 * returned first. SystemInterfaces gathers the list from the browser or the operating system, and
 * ReachabilityOf decides from that list alone, so it can be given any list. An interface counts
 * when it is up, is not loopback and has a usable address, and a local network outranks a carrier.
 */
#include "engine/web/Connectivity.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <cstring>

#include "engine/Log.h"

namespace {
// A static inside the function is built on first use, so it does not depend on the order in which
// other statics are set up.
std::optional<NetworkReachability>& Override() {
  static std::optional<NetworkReachability> value;
  return value;
}

#ifndef __EMSCRIPTEN__
bool UsableAddress(const sockaddr* a) {
  if (!a) return false;
  if (a->sa_family == AF_INET) {
    uint32_t ip = ntohl(reinterpret_cast<const sockaddr_in*>(a)->sin_addr.s_addr);
    return ip != 0 && (ip >> 16) != 0xA9FE;  // 169.254/16 is link-local
  }
  if (a->sa_family == AF_INET6) {
    const in6_addr& ip = reinterpret_cast<const sockaddr_in6*>(a)->sin6_addr;
    return !IN6_IS_ADDR_LINKLOCAL(&ip) && !IN6_IS_ADDR_UNSPECIFIED(&ip);
  }
  return false;
}
#endif

// Phone modems show up under these names; everything else counts as a local network.
bool IsCarrier(const std::string& name) {
  for (const char* prefix : {"wwan", "rmnet", "ccmni"})
    if (name.rfind(prefix, 0) == 0) return true;
  return false;
}
}  // namespace

void Connectivity::SetReachabilityOverride(std::optional<NetworkReachability> reachability) {
  Override() = reachability;
}

NetworkReachability Connectivity::Reachability() {
  if (Override()) return *Override();
  return ReachabilityOf(SystemInterfaces());
}

NetworkReachability Connectivity::ReachabilityOf(const std::vector<Interface>& interfaces) {
  bool carrier = false;
  for (const Interface& i : interfaces) {
    if (!i.up || i.loopback || !i.hasAddress) continue;
    // A local network settles the answer at once, while a carrier is only remembered, so the order
    // of the list does not matter.
    if (!IsCarrier(i.name)) return NetworkReachability::ReachableViaLocalAreaNetwork;
    carrier = true;
  }
  return carrier ? NetworkReachability::ReachableViaCarrierDataNetwork : NetworkReachability::NotReachable;
}

std::vector<Connectivity::Interface> Connectivity::SystemInterfaces() {
  std::vector<Interface> out;
#ifdef __EMSCRIPTEN__
  // A page sees no interfaces, only whether the browser believes it is online.
  bool online = EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
  // This name has no carrier prefix, so an online page is reported as being on a local network.
  out.push_back(Interface{.name = "browser", .up = online, .loopback = false, .hasAddress = online});
  return out;
#else
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) {
    Log::Error(std::string("connectivity: cannot list the network interfaces: ") + std::strerror(errno));
    return out;
  }
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    if (!a->ifa_name) continue;
    // The system lists one entry per address, so a name can come up several times; its entries are
    // merged into one.
    auto it = std::find_if(out.begin(), out.end(), [&](const Interface& i) { return i.name == a->ifa_name; });
    if (it == out.end()) {
      out.push_back(Interface{a->ifa_name});
      it = out.end() - 1;
    }
    it->up = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
    it->loopback = (a->ifa_flags & IFF_LOOPBACK) != 0;
    // Gathered over the entries: a link-local address listed after a usable one must not undo it.
    it->hasAddress = it->hasAddress || UsableAddress(a->ifa_addr);
  }
  freeifaddrs(list);
  std::sort(out.begin(), out.end(), [](const Interface& x, const Interface& y) { return x.name < y.name; });
  return out;
#endif
}
