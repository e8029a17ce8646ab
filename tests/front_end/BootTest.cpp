/*
 * Launches the start-up scene and checks how the game settles, once per run, whether it is online.
 * The verdict is read from the statics testDone and internetConnectBool, and from the practice
 * flag, which an offline verdict sets to 0 and an online one leaves alone. A test that wants a
 * network calls Online() before Launch(), because the keeper sends its ping as it starts. Game
 * time moves only with frames while the listener answers in real time, so the tests with an answer
 * wait for the ping between frames.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/SceneRegistry.h"
#include "engine/web/Ping.h"
#include "tests/front_end/FrontEndWorld.h"
#include "tests/front_end/LoopbackListener.h"

namespace {

class BootTest : public testing::Test {
 protected:
  void Launch() { ASSERT_TRUE(t.world.LoadSceneNow(FrontEndScenes::StartUpScene())); }
  OneStartManager* Keeper() { return t.world.FindObjectOfType<OneStartManager>(); }
  // Call this before Launch(): the ping goes out on the first frame after the load, and an address
  // stored later would miss it. The address may be a bare host and port or a full URL, and the two
  // are answered differently.
  void Online(const std::string& address) {
    Connectivity::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    SettingsStore::Current().SetString(OneStartManager::kPingAddressKey, address);
  }
  FrontEndWorld t;
};

TEST_F(BootTest, TheScenesStandAtTheirBuildIndices) {
  EXPECT_EQ(SceneRegistry::SceneNameAt(0), FrontEndScenes::StartUpScene());
  EXPECT_EQ(SceneRegistry::SceneNameAt(1), OneStartManager::MainMenuScene());
  EXPECT_EQ(SceneRegistry::SceneNameAt(2), ControlManager::LevelSelectionScene());
}

TEST_F(BootTest, NoNetworkAtLaunchIsOfflineAtOnceAndClearsThePracticeFlag) {
  ControlManager::SetFakeGame(1);
  Launch();
  t.Frames(1);
  EXPECT_TRUE(OneStartManager::testDone());
  EXPECT_FALSE(OneStartManager::internetConnectBool);
  EXPECT_EQ(ControlManager::GetFakeGame(), 0);
  EXPECT_EQ(OneStartManager::IdUAds.size(), 7u);
  // The menu is already showing, with the keeper still there.
  t.Frames(1);
  EXPECT_EQ(t.world.sceneName(), OneStartManager::MainMenuScene());
  ASSERT_NE(Keeper(), nullptr);
  EXPECT_EQ(Keeper()->ping, nullptr);
}

TEST_F(BootTest, AnAnsweredPingIsOnlineAndLeavesThePracticeFlag) {
  LoopbackListener listener;
  // With a bare host and port the completed connection is enough, so Answer() is never called
  // here. The URL form used further down stays pending until the request is answered.
  Online(listener.address());
  Launch();
  t.Frames(1);  // the keeper's start sends the ping
  // The answer comes in real time, the game's limit is in frames: let the answer arrive before the
  // frames go on, however busy the machine.
  ASSERT_NE(Keeper(), nullptr);
  // Waits at most 5000 times 2 ms, about ten seconds of real time, and runs no frame meanwhile, so
  // none of the game's limit is used up.
  if (Ping* ping = Keeper()->ping.get())
    for (int i = 0; i < 5000 && !ping->isDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  for (int i = 0; i < 600 && !OneStartManager::testDone(); ++i) t.Frames(1);
  EXPECT_TRUE(OneStartManager::internetConnectBool);
  EXPECT_TRUE(OneStartManager::CheckDoneDataconect);  // Play may now open the practice run
  EXPECT_EQ(ControlManager::GetFakeGame(), 1);
  EXPECT_EQ(t.world.sceneName(), OneStartManager::MainMenuScene());
}

TEST_F(BootTest, NoAnswerWithinFiveSecondsIsOffline) {
  LoopbackListener listener;  // takes the connection, never answers the request
  Online(listener.url());
  Launch();
  // 4.9 s and then 0.2 s more put the two looks on either side of the five second limit: still
  // undecided with the ping held, then decided at 5.1 s.
  t.Run(4.9f);
  EXPECT_FALSE(OneStartManager::testDone());
  ASSERT_NE(Keeper()->ping, nullptr);
  t.Run(0.2f);
  EXPECT_TRUE(OneStartManager::testDone());
  EXPECT_FALSE(OneStartManager::internetConnectBool);
  EXPECT_EQ(ControlManager::GetFakeGame(), 0);
}

TEST_F(BootTest, AnAnswerJustBeforeTheLimitCountsAsOnline) {
  LoopbackListener listener;
  Online(listener.url());
  Launch();
  t.Run(4.9f);
  ASSERT_FALSE(OneStartManager::testDone());
  // Can run on the test's own thread, since accept waits for the ping's connection if need be. No
  // game time passes, so the clock still stands at 4.9 s when the next frame sees the answer.
  listener.Answer();
  Ping* ping = Keeper()->ping.get();
  ASSERT_NE(ping, nullptr);
  for (int i = 0; i < 1000 && !ping->isDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  t.Frames(1);
  EXPECT_TRUE(OneStartManager::testDone());
  EXPECT_TRUE(OneStartManager::internetConnectBool);
}

TEST_F(BootTest, TheTestIsMadeOncePerRun) {
  Launch();
  t.Frames(2);
  ASSERT_FALSE(OneStartManager::internetConnectBool);
  OneStartManager* first = Keeper();

  // The network comes back and the start-up scene opens again: nothing is tested again, and the
  // second keeper goes.
  LoopbackListener listener;
  Online(listener.address());
  // A second test would now show: an online verdict would turn internetConnectBool to true, and an
  // offline one would clear this flag.
  ControlManager::SetFakeGame(1);
  Launch();
  t.Frames(3);
  EXPECT_EQ(t.world.FindObjectsOfType<OneStartManager>().size(), 1u);
  EXPECT_EQ(Keeper(), first);
  EXPECT_EQ(first->ping, nullptr);
  EXPECT_FALSE(OneStartManager::internetConnectBool);
  EXPECT_EQ(ControlManager::GetFakeGame(), 1);
}

TEST_F(BootTest, NoPingAddressMeansOffline) {
  Connectivity::SetReachabilityOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
  SettingsStore::Current().SetString(OneStartManager::kPingAddressKey, "");
  Launch();
  t.Frames(1);
  EXPECT_TRUE(OneStartManager::testDone());
  EXPECT_FALSE(OneStartManager::internetConnectBool);
}

}  // namespace
