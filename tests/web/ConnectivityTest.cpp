/*
 * Checks how a list of network interfaces is reduced to one reachability answer, and when a ping
 * counts as answered. The first test feeds in hand-made interface lists, so its results don't
 * depend on the machine; the second reads the machine's real list. The ping test runs against a
 * local HTTP server and polls each ping until it is done.
 */
#include "engine/web/Connectivity.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/web/Ping.h"
#include "tests/web/LocalHttpServer.h"

namespace {

using I = Connectivity::Interface;
using R = NetworkReachability;

TEST(Connectivity, ReachableOnlyThroughAnUpInterfaceWithAnAddress) {
  struct Case {
    const char* what;
    std::vector<I> interfaces;
    R expected;
  };
  // After the name, the flags read up, loopback, has an address: {"eth0", true, false, false} is
  // up without an address and doesn't count. When wlan0 and wwan0 are both usable, the local
  // network wins.
  const Case cases[] = {
      {"nothing", {}, R::NotReachable},
      {"loopback only", {{"lo", true, true, true}}, R::NotReachable},
      {"cable down", {{"lo", true, true, true}, {"eth0", false, false, true}}, R::NotReachable},
      {"up without address", {{"eth0", true, false, false}}, R::NotReachable},
      {"cable up", {{"lo", true, true, true}, {"eth0", true, false, true}}, R::ReachableViaLocalAreaNetwork},
      {"modem only", {{"wwan0", true, false, true}}, R::ReachableViaCarrierDataNetwork},
      {"modem and wifi", {{"wlan0", true, false, true}, {"wwan0", true, false, true}}, R::ReachableViaLocalAreaNetwork},
  };
  for (const Case& c : cases) EXPECT_EQ(Connectivity::ReachabilityOf(c.interfaces), c.expected) << c.what;
}

TEST(Connectivity, TheSystemListAlwaysHasLoopbackUpAndNeverCountsIt) {
  auto interfaces = Connectivity::SystemInterfaces();
  bool loopback = false;
  for (const I& i : interfaces) loopback = loopback || (i.loopback && i.up);
  EXPECT_TRUE(loopback);
  std::vector<I> onlyLoopback;
  for (const I& i : interfaces)
    if (i.loopback) onlyLoopback.push_back(i);
  EXPECT_EQ(Connectivity::ReachabilityOf(onlyLoopback), R::NotReachable);
}

TEST(Ping, AnsweredWhenSomethingAnswersAndNotOtherwise) {
  Log::SetQuiet(true);
  LocalHttpServer server;
  server.Route("/silent", {.hang = true});
  struct Case {
    std::string address;
    bool answered;
  };
  const Case cases[] = {
      {server.HostPort(), true},                                              // TCP connect
      {"127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()), false},  // refused
      {server.Url("/missing"), true},                                         // 404 is still an answer
      {server.Url("/silent"), false},                                         // nothing within the limit
      {"ftp://127.0.0.1/", false},
  };
  for (const Case& c : cases) {
    // The half-second limit ends the /silent case, well inside PollUntil's 20 seconds.
    Ping ping(c.address, 0.5f);
    ASSERT_TRUE(PollUntil([&] { return ping.isDone(); })) << c.address;
    EXPECT_EQ(ping.answered(), c.answered) << c.address;
  }
  // The bare connect, /missing and /silent reach this server; the closed port and the ftp address
  // don't.
  EXPECT_GE(server.connectionsAccepted(), 3);
}

}  // namespace
