/*
 * Plays a level through the harness, opens its coin shop and taps the goods, then checks the coin
 * balance, the stock, the buttons still offered and the analytics events. Each test first fixes
 * the balance and enters the shop, mostly through one helper. Since the balance, stock and hero
 * state are read when the shop opens or a button is tapped, the order of setup, opening and
 * tapping matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Common.h"
#include "engine/ads/HostActivity.h"
#include "front_end/ClickBuyItem.h"
#include "tests/level/LevelHarness.h"

namespace {

// The shop opened from play in level 7.
class CoinShop : public LevelHarness {
 protected:
  void Open(int coins) {
    // SetCoin adds to the balance rather than replacing it, so the difference is passed: with 99
    // coins held, Open(300) adds 201. An ASSERT here leaves only this helper, not the calling
    // test.
    ControlManager::SetCoin(coins - ControlManager::GetCoin());
    StartAndPlay();
    Tap(parts().shopButton);
    ASSERT_TRUE(Shown(level().FormShop));
  }
  ClickBuyItem& shop() { return *parts().shop; }
  bool Popup() { return Shown(shop().PopupNotEnough); }
  bool Offered(Button* b) { return b->gameObject().activeSelf(); }
  std::vector<std::string> Events() {
    std::vector<std::string> out;
    for (const auto& e : world_.Service<HostActivity>().analytics().events()) out.push_back(e.text);
    return out;
  }
};

TEST_F(CoinShop, EachGoodCostsItsPriceGoesToStockAndSendsItsTwoEvents) {
  struct Case {
    // A pointer to member, so that the table can name a button before the level's parts are
    // fetched; it is resolved after Open.
    Button* LevelSkeleton::Parts::*button;
    int price;
    int (*stock)();
    const char* tap;
    const char* bought;
  };
  const Case cases[] = {
      {&LevelSkeleton::Parts::buyFlower, 300, &ControlManager::GetFlower, "CLickItem_BlueWater", "BuyItemBlueWater"},
      {&LevelSkeleton::Parts::buyMushroom, 200, &ControlManager::GetRedMushroom, "CLickItem_GreenWater",
       "BuyItemGreenWater"},
      {&LevelSkeleton::Parts::buyStar, 200, &ControlManager::GetStar, "CLickItem_Sheild", "BuyItemSheild"},
      {&LevelSkeleton::Parts::buyX2, 500, &ControlManager::GetX2, "CLickItem_X2Coin", "BuyItemX2Coin"},
  };
  world_.Service<HostActivity>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tap);
    ControlManager::SetX2(0);
    Open(c.price);  // exactly enough
    Button* b = parts().*(c.button);
    Tap(b);
    EXPECT_EQ(ControlManager::GetCoin(), 0);
    EXPECT_EQ(c.stock(), 1);
    EXPECT_FALSE(Offered(b));
    EXPECT_FALSE(Popup());
    // The list keeps growing from case to case, so the pair is read from its end. The size check
    // comes first because size() - 2 would wrap on a shorter list.
    std::vector<std::string> events = Events();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2], c.tap);
    EXPECT_EQ(events.back(), c.bought);
  }
}

TEST_F(CoinShop, TooFewCoinsShowThePopupWhichFadesAwayWhileTheClockStandsStill) {
  Open(299);
  Tap(parts().buyFlower);
  EXPECT_EQ(ControlManager::GetCoin(), 299);
  EXPECT_EQ(ControlManager::GetFlower(), 0);
  EXPECT_TRUE(Offered(parts().buyFlower));
  EXPECT_TRUE(Popup());
  EXPECT_EQ(world_.timeScale(), 0.0f);
  // Game time is stopped, so the fade has to run on real time: still visible after 0.8 s, gone by
  // 2.0 s.
  Run(0.8f);
  EXPECT_TRUE(Popup());
  Run(1.2f);
  EXPECT_FALSE(Popup());

  // A later purchase that succeeds hides it at once; the doubler's leaves it showing.
  Tap(parts().buyUnlock);
  EXPECT_TRUE(Popup());
  Tap(parts().buyMushroom);
  EXPECT_FALSE(Popup());
  EXPECT_EQ(ControlManager::GetCoin(), 99);
  // Adds to the 99 left, making 699: too little for the unlock at 1000, enough for the doubler at
  // 500.
  ControlManager::SetCoin(600);
  Tap(parts().buyUnlock);
  EXPECT_TRUE(Popup());
  Tap(parts().buyX2);
  EXPECT_TRUE(Popup());
  EXPECT_EQ(ControlManager::GetX2(), 1);
}

TEST_F(CoinShop, WithTheDoublerOnTheStarTakesExactlyItsPrice) {
  ControlManager::SetX2(1);
  Open(450);
  EXPECT_FALSE(Offered(parts().buyX2));
  Tap(parts().buyStar);
  EXPECT_EQ(ControlManager::GetCoin(), 250);
  EXPECT_EQ(Text(level().lbShop), "250");
}

TEST_F(CoinShop, OffersFollowTheHerosState) {
  struct Case {
    bool small, gun, unDying;
    int doubler;
    bool mushroom, flower, star, x2;
  };
  const Case cases[] = {
      {true, false, false, 0, true, true, true, true},
      {false, true, false, 0, false, false, true, true},  // big with fire power: neither growth nor flower
      {true, false, true, 1, true, true, false, false},
  };
  // With no coins the goods are still offered, so an offer doesn't depend on being able to pay.
  Open(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.small << c.gun << c.unDying << c.doubler);
    ControlManager::SetX2(c.doubler);
    // The state changes while the shop is closed, because offers are worked out on opening.
    Tap(parts().shopBack);
    hero().stateIsSmall = c.small;
    hero().IsGun = c.gun;
    hero().unDying = c.unDying;
    Tap(parts().shopButton);
    EXPECT_EQ(Offered(parts().buyMushroom), c.mushroom);
    EXPECT_EQ(Offered(parts().buyFlower), c.flower);
    EXPECT_EQ(Offered(parts().buyStar), c.star);
    EXPECT_EQ(Offered(parts().buyX2), c.x2);
    EXPECT_TRUE(Offered(parts().buyUnlock));
  }
}

TEST_F(CoinShop, BuyingTheUnlockOpensTheNextLevelAndStaysSoldForThisVisit) {
  world_.Service<HostActivity>();
  Open(1000);
  Tap(parts().buyUnlock);
  EXPECT_EQ(ControlManager::GetCoin(), 0);
  EXPECT_EQ(ControlManager::GetLevel(8), 1);
  EXPECT_EQ(ControlManager::GetHightLeveL(), 8);
  std::vector<std::string> events = Events();
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events[events.size() - 3], "CLickItem_Unlock");
  EXPECT_EQ(events[events.size() - 2], "BuyItemUnlock");
  EXPECT_EQ(events.back(), "LevelWin7");
  Tap(parts().shopBack);
  Tap(parts().shopButton);
  EXPECT_FALSE(Offered(parts().buyUnlock));
}

// The last level's shop sells no unlock: there is no level after it.
TEST_F(CoinShop, TheLastLevelsShopOffersNoUnlockAndTakesNoCoinsForOne) {
  ControlManager::SetCoin(5000 - ControlManager::GetCoin());
  StartAndPlay();
  // Changed between starting play and opening the shop, which is why Open isn't used here.
  level().NumSCENE = Common::kLastLevel;
  Tap(parts().shopButton);
  ASSERT_TRUE(Shown(level().FormShop));
  EXPECT_FALSE(Offered(parts().buyUnlock));
  // Called directly because the button is hidden: the purchase itself must refuse, even with 5000
  // coins.
  shop().BuyUnlook();
  EXPECT_EQ(ControlManager::GetCoin(), 5000);
  EXPECT_EQ(ControlManager::GetLevel(Common::kLastLevel + 1), 0);
  EXPECT_LE(ControlManager::GetHightLeveL(), Common::kLastLevel);
}

TEST_F(CoinShop, AScenePriceIsThePriceCharged) {
  Open(150);
  // Set after opening and below the usual 200, so a fixed price would refuse the sale and leave
  // 150 coins.
  shop().numCoinStar = 150;
  Tap(parts().buyStar);
  EXPECT_EQ(ControlManager::GetCoin(), 0);
  EXPECT_EQ(ControlManager::GetStar(), 1);
}

}  // namespace
