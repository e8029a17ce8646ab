/*
 * Follows the list of advertised games from JSON text to a click.
 * RemoteSettingController::ParseJson fills the static GameData arrays, either directly or after a
 * RemoteSettings fetch. A popup then copies two neighbouring entries into its left and right
 * items, and a click on an item goes out through UrlOpener. The list and the online flag are
 * static, so the tests that open the popup set both before it is activated. Popup builds a small
 * stand-alone copy of the menu's popup for this.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "ads_remote/ClickItemMoreGame.h"
#include "ads_remote/RemoteSettingController.h"
#include "engine/SceneRegistry.h"
#include "engine/ui/Label.h"
#include "engine/web/RemoteSettings.h"
#include "tests/front_end/FrontEndWorld.h"
#include "tests/support/TempFolder.h"

namespace {

// The second entry has an empty image and a member the list does not use; neither may cost it its
// place in the list.
const char* kTwo = R"([{"name":"Cave Run","link":"https://games.example/cave","image":"http://127.0.0.1:9/cave.png"},
                      {"name":"Sky Hop","link":"https://games.example/sky","image":"","extra":3}])";

TEST(MoreGamesList, ParsingFillsTheListAndAnythingButAnArrayKeepsIt) {
  FrontEndWorld t;
  RemoteSettingController::ParseJson(kTwo);
  ASSERT_EQ(GameData::lengtMoregame, 2);
  EXPECT_EQ(GameData::arrName, (std::vector<std::string>{"Cave Run", "Sky Hop"}));
  EXPECT_EQ(GameData::arrlink[1], "https://games.example/sky");
  EXPECT_EQ(GameData::arrlinkimage[0], "http://127.0.0.1:9/cave.png");

  // None of these is a complete array: nothing, an object, an array cut off, a number, and a
  // string whose content merely looks like an array. The two entries parsed above must survive
  // them all.
  for (const char* bad : {"", "{\"name\":\"x\"}", "[{\"name\":", "42", "\"[]\""}) {
    SCOPED_TRACE(bad);
    RemoteSettingController::ParseJson(bad);
    EXPECT_EQ(GameData::lengtMoregame, 2);
    EXPECT_EQ(GameData::arrName.size(), 2u);
  }

  // A later list replaces all three arrays; entries without text members give empty texts.
  RemoteSettingController::ParseJson(R"([{"name":7}])");
  // The number 7 is not a text, so the name is empty, but the entry still counts. The three arrays
  // keep one length, so an index is good for all of them.
  EXPECT_EQ(GameData::lengtMoregame, 1);
  EXPECT_EQ(GameData::arrName, std::vector<std::string>{""});
  EXPECT_EQ(GameData::arrlink.size(), 1u);
  EXPECT_EQ(GameData::arrlinkimage.size(), 1u);
  RemoteSettingController::ParseJson("[]");
  // An empty array is a valid list, so unlike the texts above it does clear the old entries.
  EXPECT_EQ(GameData::lengtMoregame, 0);
  EXPECT_TRUE(GameData::arrName.empty());
}

TEST(MoreGamesList, TheRemoteSettingsSetTheIntervalAndTheList) {
  FrontEndWorld t;
  TempFolder folder;
  const std::string file = folder.File("remote.json");
  // The list is nested in the document as a real array, not as a string holding JSON.
  WriteFile(file, std::string(R"({"CountTimeAndroid": 45, "MoreGameAndroid": )") + kTwo + "}");
  t.world.CreateObject("remote")->AddComponent<RemoteSettingController>();
  auto& remote = t.world.Service<RemoteSettings>();
  remote.Configure({.file = file});
  remote.Fetch();
  t.Frames(3);
  EXPECT_EQ(GameData::CountTimeAndroid(), 45);
  // The interval also goes into the saved settings. The fallback 0 differs from 45, so a value
  // that was never saved fails here.
  EXPECT_EQ(SettingsStore::Current().GetInt(Common::CountTime_Android, 0), 45);
  EXPECT_EQ(GameData::lengtMoregame, 2);

  // A document without the keys falls back to the defaults: the interval 20 and the saved list text.
  WriteFile(file, R"({"AdCountTime": 30})");
  remote.Fetch();
  t.Frames(3);
  EXPECT_EQ(GameData::CountTimeAndroid(), Common::CountTimeAndroid);
  EXPECT_EQ(GameData::lengtMoregame, 2);  // no saved list text: nothing to parse
}

// A popup of the menu's shape: two items with a label each.
struct Popup {
  explicit Popup(World& world) {
    GameObject* g = world.CreateObject("popup");
    // Switched off before the component is added, so the connectivity hook and both items are in
    // place by the time Open activates it.
    g->SetActive(false);
    popup = g->AddComponent<PopupMoreGame>();
    popup->internetConnected = [] { return OneStartManager::internetConnectBool; };  // as the menu's builder does
    for (ClickItemMoreGame** item : {&left, &right}) {
      GameObject* i = world.CreateObject("item", &g->transform());
      *item = i->AddComponent<ClickItemMoreGame>();
      (*item)->lbnam = world.CreateObject("name", &i->transform())->AddComponent<Label>();
    }
    popup->itemLeft = left;
    popup->itemRight = right;
  }
  // The tick after activation gives the popup its chance to pick entries or hide itself before the
  // caller looks.
  void Open(World& world) {
    popup->gameObject().SetActive(true);
    world.Tick(FrontEndWorld::kFrame);
  }
  // The world given to the constructor owns all three components, so they must not be used after
  // it is gone.
  PopupMoreGame* popup;
  ClickItemMoreGame* left = nullptr;
  ClickItemMoreGame* right = nullptr;
};

// Tries seeds 1 to 999 until the first draw from the range is the wanted one. A generator given
// that seed repeats the draw, provided its first call uses the same range.
uint64_t SeedDrawing(int wanted, int range) {
  for (uint64_t seed = 1; seed < 1000; ++seed)
    if (Random(seed).Range(0, range) == wanted) return seed;
  ADD_FAILURE() << "no seed draws " << wanted;
  return 1;
}

TEST(MoreGamesPopup, PicksTwoNeighbouringEntries) {
  struct Case {
    const char* list;
    int draw;
    int left, right;
  };
  const char* kOne = R"([{"name":"Cave Run","link":"https://games.example/cave","image":""}])";
  // The draw is the left entry and its neighbour goes right, round the end of the list: with two
  // entries a draw of 1 gives 1 and 0. With a single entry both sides show entry 0.
  for (Case c : {Case{kTwo, 1, 1, 0}, Case{kTwo, 0, 0, 1}, Case{kOne, 0, 0, 0}}) {
    SCOPED_TRACE(c.draw);
    FrontEndWorld t;
    OneStartManager::internetConnectBool = true;
    RemoteSettingController::ParseJson(c.list);
    Popup p(t.world);
    // Seeded after the parse, because the range is the list's length, and right before opening, so
    // that no other draw comes first.
    t.world.random().Seed(SeedDrawing(c.draw, GameData::lengtMoregame));
    p.Open(t.world);
    EXPECT_TRUE(p.popup->gameObject().activeSelf());
    EXPECT_EQ(p.popup->id01, c.left);
    EXPECT_EQ(p.popup->id02, c.right);
    EXPECT_EQ(p.left->lbnam->text(), GameData::arrName[static_cast<size_t>(c.left)]);
    EXPECT_EQ(p.right->lbnam->text(), GameData::arrName[static_cast<size_t>(c.right)]);
    EXPECT_EQ(p.right->_link, GameData::arrlink[static_cast<size_t>(c.right)]);
  }
}

TEST(MoreGamesPopup, StaysHiddenOfflineOrWithoutAList) {
  struct Case {
    const char* list;
    bool online;
  };
  // The first case fails only for being offline. The last two texts leave the list as it is, and
  // by then the "[]" case has emptied it.
  for (Case c : {Case{kTwo, false}, Case{"[]", true}, Case{"not json", true}, Case{"{\"a\":1}", true}}) {
    SCOPED_TRACE(c.list);
    FrontEndWorld t;
    OneStartManager::internetConnectBool = c.online;
    RemoteSettingController::ParseJson(c.list);
    Popup p(t.world);
    p.Open(t.world);
    // Open switched the popup on, so finding it off means it hid itself; the empty label shows
    // that no entry was filled in.
    EXPECT_FALSE(p.popup->gameObject().activeSelf());
    EXPECT_EQ(p.left->lbnam->text(), "");
  }
}

TEST(MoreGamesPopup, OnlyWebAddressesFromTheListAreOpened) {
  FrontEndWorld t;
  std::vector<std::string> opened;
  // Records the address in place of starting a browser, and reports success.
  UrlOpener::SetHandler([&opened](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  ClickItemMoreGame* item = t.world.CreateObject("item")->AddComponent<ClickItemMoreGame>();
  item->OnClick();  // before any list: the game's own page
  for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", "market://details?id=x", ""}) {
    item->LoadDataItem("Bad", bad);
    item->OnClick();
  }
  item->LoadDataItem("Good", "http://games.example/good");
  item->OnClick();
  // Five times the own page: once for the click before any data and once for each of the four
  // refused links. Plain http is accepted.
  EXPECT_EQ(opened, (std::vector<std::string>{ClickItemMoreGame::kOwnPage, ClickItemMoreGame::kOwnPage,
                                              ClickItemMoreGame::kOwnPage, ClickItemMoreGame::kOwnPage,
                                              ClickItemMoreGame::kOwnPage, "http://games.example/good"}));
}

TEST(MoreGamesPopup, TheMenuShowsItOnlineWithAList) {
  FrontEndWorld t;
  OneStartManager::internetConnectBool = true;
  RemoteSettingController::ParseJson(kTwo);
  ASSERT_TRUE(t.world.LoadSceneNow(OneStartManager::MainMenuScene()));
  t.Frames(1);
  auto* popup = t.world.FindObjectOfType<PopupMoreGame>();
  ASSERT_NE(popup, nullptr);
  // The draw is not seeded here, so either game may be on the left; only an empty name is wrong.
  EXPECT_NE(popup->itemLeft->lbnam->text(), "");
}

}  // namespace
