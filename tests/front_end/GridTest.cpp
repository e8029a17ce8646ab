/*
 * Fetches the more-games data over a real loopback connection and checks what is made of good,
 * malformed and refused answers. One test steps frames until DynamicGrid has logged a result and
 * then counts its items; the other calls the blocking PopupMoreGame::GetHtmlFromUri. In both,
 * Answer() waits for a connection and so runs on a second thread, which is joined before the
 * listener is destroyed.
 */
#include <gtest/gtest.h>

#include <thread>

#include "ads_remote/DynamicGrid.h"
#include "engine/SceneRegistry.h"
#include "tests/front_end/FrontEndWorld.h"
#include "tests/front_end/LoopbackListener.h"

namespace {

// A grid with its item template, the list asked for at the listener.
DynamicGrid* Grid(World& world, const LoopbackListener& server) {
  SceneRegistry::RegisterPrefab("GridItemUnderTest",
                                [](World& w, Transform* parent) { return w.CreateObject("grid item", parent); });
  GameObject* templ = world.Instantiate("GridItemUnderTest");
  // The template is created outside the grid and switched off, so the grid's child count covers
  // only the items made from it.
  templ->SetActive(false);
  auto* grid = world.CreateObject("grid")->AddComponent<DynamicGrid>();
  grid->itemGo = templ;
  grid->listAddress = server.url("/configMoreGame.txt");
  return grid;
}

void RunUntil(FrontEndWorld& t, const std::function<bool()>& done) {
  // Gives up after 1500 rounds, at least three seconds, without failing by itself; the
  // expectations that follow report what is missing.
  for (int i = 0; i < 1500 && !done(); ++i) {
    t.Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

TEST(MoreGamesGrid, OneItemPerEntryOfTheDownloadedList) {
  struct Case {
    int status;
    const char* body;
    int items;
    const char* log;
  };
  // An entry counts even with fields missing: the full one, the one with only a name and the empty
  // one make three items. An object in place of the array, broken JSON and a 404 make none.
  for (Case c : {Case{200, R"({"more_game":[{"name":"A","link":"http://a.example","image":""},{"name":"B"},{}]})", 3,
                      "Duwx lieu la B"},
                 Case{200, R"({"more_game":{"name":"A"}})", 0, "has no \"more_game\" array"},
                 Case{200, "[1,2", 0, "has no \"more_game\" array"}, Case{404, "gone", 0, "WWW Error: "}}) {
    SCOPED_TRACE(c.body);
    FrontEndWorld t;
    LoopbackListener server;
    DynamicGrid* grid = Grid(t.world, server);
    std::thread answer([&] { server.Answer(c.status, c.body); });
    RunUntil(t, [&] { return Log::Contains("WWW "); });
    answer.join();
    t.Frames(1);
    EXPECT_EQ(grid->itemCount(), c.items);
    EXPECT_EQ(static_cast<int>(grid->transform().childCount()), c.items);
    EXPECT_TRUE(Log::Contains(c.log));
  }
}

TEST(MoreGamesGrid, TheBlockingDownloadKeepsEightyCharactersOfAGoodAnswer) {
  const std::string body(100, 'x');
  struct Case {
    int status;
    std::string want;
  };
  // The limit for a good answer lies between 298 and 299. The body has 100 characters, so a good
  // answer is seen to be cut to its first 80.
  for (const Case& c : {Case{200, body.substr(0, 80)}, Case{298, body.substr(0, 80)}, Case{299, ""}, Case{404, ""}}) {
    SCOPED_TRACE(c.status);
    FrontEndWorld t;
    LoopbackListener server;
    std::thread answer([&] { server.Answer(c.status, body); });
    EXPECT_EQ(PopupMoreGame::GetHtmlFromUri(server.url()), c.want);
    answer.join();
  }
  EXPECT_EQ(PopupMoreGame::GetHtmlFromUri("ftp://127.0.0.1/x"), "");
}

}  // namespace
