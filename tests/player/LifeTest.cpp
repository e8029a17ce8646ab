// The hero's life on the test level: the clock, getting hurt, fireballs, score labels.
#include <cmath>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/PixelText.h"
#include "engine/ui/Label.h"
#include "player/BulletObj.h"
#include "player/BulletObjLeft.h"
#include "tests/player/HeroLevel.h"

namespace {
// Drives the hero through his controller's button calls and his life component's methods, then
// lets frames pass and reads back flags, pools and labels. MakeFire prepares the tests that need a
// big, armed hero; the others set just the state they need. Timed checks come in pairs, one short
// of the expected moment and one past it. Fireballs and score labels come from fixed pools, so
// those tests follow which slot is used next and when it is free again.
class Life : public HeroLevel {
 protected:
  static constexpr float kHazardX = HeroTestLevel::kHazardX;
  // Size comes before the fire set, because ApplyAnimationSet shows the small pictures for as long
  // as stateIsSmall is true. IsGun alone is not enough to throw; he must be big as well.
  void MakeFire() {
    life().ZoomBigPlayer();
    life().ApplyAnimationSet(control().animsuper);
    life().IsGun = true;
    Run(0.3f);
  }
  // A missing label gives a text that no expectation matches, so the test fails with a message
  // instead of dereferencing null.
  std::string Clock() { return level().lbTime ? level().lbTime->text() : "<none>"; }
};

TEST_F(Life, TheClockShowsRoundedSecondsAndItsEndKillsOnce) {
  // After 0.1 s this leaves 2.6, shown as 3, where cutting off the fraction would give 2. The 2.3
  // below leaves 2.2, shown as 2, where rounding up would give 3.
  control().timeLeft = 2.7f;
  Run(0.1f);
  EXPECT_EQ(Clock(), "3");
  control().timeLeft = 2.3f;
  Run(0.1f);
  EXPECT_EQ(Clock(), "2");
  control().timeLeft = 0.05f;
  Run(0.1f);
  EXPECT_TRUE(life().isDie);
  EXPECT_FALSE(control().isStartTime);
  EXPECT_FALSE(control().enabled()) << "the dead hero's controller stops, and the clock with it";
  EXPECT_EQ(Clock(), "0");
  life().ActionDie();  // a second death does nothing
  ASSERT_TRUE(level().FormGameOver);
  Run(2.5f);
  EXPECT_FALSE(level().FormGameOver->activeInHierarchy());
  Run(0.7f);
  EXPECT_TRUE(level().FormGameOver->activeInHierarchy()) << "three seconds after the death";
}

TEST_F(Life, HurtTwiceWithinTwoSecondsShrinksOnceThenASmallHeroDies) {
  MakeFire();
  Place(kHazardX - 3 * kTile);
  Place(kHazardX);
  EXPECT_TRUE(life().stateIsSmall);
  EXPECT_FALSE(life().IsGun) << "shrinking takes the fire";
  EXPECT_TRUE(life().IsResetState);
  Run(0.3f);
  EXPECT_EQ(hero().GetComponent<Animator>()->controller(), control().animsmall);
  // He leaves the hazard and comes back, so this is a fresh touch while IsResetState still holds.
  Place(kHazardX - 3 * kTile);
  Place(kHazardX);
  EXPECT_FALSE(life().isDie) << "the grace";
  Place(kHazardX - 3 * kTile);
  Run(1.5f);
  EXPECT_FALSE(life().IsResetState);
  Place(kHazardX);
  EXPECT_TRUE(life().isDie);
}

// A small hero is drawn with the small pictures whichever land or water set he is given; a big one
// with the set itself.
TEST_F(Life, ASmallHeroWearsTheSmallLookOfEverySet) {
  SmartPlatformController& c = control();
  Animator& shown = *hero().GetComponent<Animator>();
  struct Case {
    const char* set;
    std::shared_ptr<const AnimatorController> given, small;
  };
  for (const Case& k : {Case{"land", c.animdefaul, c.animsmall}, Case{"fire", c.animsuper, c.animsmall},
                        Case{"water", c.animdefaulWater, c.animsmallWater},
                        Case{"fire in water", c.animSuperWater, c.animsmallWater}}) {
    SCOPED_TRACE(k.set);
    // If both sets were the same object, the checks below would pass without any switch of
    // pictures.
    ASSERT_TRUE(k.given && k.small && k.given != k.small);
    // The flag is set by hand before each call, since the choice of pictures is made from it when
    // the set is applied.
    life().stateIsSmall = true;
    life().ApplyAnimationSet(k.given);
    EXPECT_EQ(shown.controller(), k.small);
    life().stateIsSmall = false;
    life().ApplyAnimationSet(k.given);
    EXPECT_EQ(shown.controller(), k.given);
  }
}

TEST_F(Life, FireballsGoInTheOrderZeroOneTwoSixSevenEightAndExpire) {
  MakeFire();
  Place(HeroTestLevel::kRunwayX);
  std::vector<int> used;
  for (int i = 0; i < 7; ++i) {
    // Read before the throw, which moves the counter on to the next slot.
    const int slot = life().countgunRight;
    used.push_back(slot);
    control().ToGunEnter();
    BulletObj& shot = *life().buillet_Right[static_cast<size_t>(slot)];
    EXPECT_TRUE(shot.gameObject().activeSelf());
    EXPECT_NEAR(shot.transform().position().x, At().x + 0.11f, 1e-4f);
    control().ResetSpeed();
    Frame();
  }
  // The seventh throw takes slot 0 again about 0.1 s after its first use, well inside a shot's 1.2
  // s, so a slot is reused even while its fireball is out.
  EXPECT_EQ(used, (std::vector<int>{0, 1, 2, 6, 7, 8, 0}));
  for (int unused : {3, 4, 5})
    EXPECT_FALSE(life().buillet_Right[static_cast<size_t>(unused)]->gameObject().activeSelf());

  // One throw on open ground: it bounces along and goes back to the pool 1.2 s later.
  Run(1.5f);
  const int slot = life().countgunRight;
  BulletObj& shot = *life().buillet_Right[static_cast<size_t>(slot)];
  control().ToGunEnter();
  control().ResetSpeed();
  const float x0 = shot.transform().position().x;
  bool rose = false;
  float lastY = shot.transform().position().y;
  for (int i = 0; i < 36; ++i) {  // 0.6 s: on the flat
    Frame();
    const float y = shot.transform().position().y;
    rose = rose || y > lastY;
    lastY = y;
    EXPECT_GT(y, 0) << "above the ground";
  }
  EXPECT_TRUE(rose) << "it bounced";
  EXPECT_GT(shot.transform().position().x, x0 + 0.5f);
  // 0.6 s and 0.5 s make 1.1 s, just short of the 1.2 s life; the next 0.2 s carries it past.
  Run(0.5f);
  EXPECT_TRUE(shot.gameObject().activeSelf());
  Run(0.2f);
  EXPECT_FALSE(shot.gameObject().activeSelf());
  EXPECT_TRUE(shot._rigi->isKinematic());

  // Facing left throws from the left pool.
  control().ToLefEnter();
  Run(0.2f);
  control().ToLefExit();
  control().ToGunEnter();
  EXPECT_TRUE(life().buillet_Left[0]->gameObject().activeSelf());
  // The left pool has its own counter, which starts at 0 however far the right one has moved.
  EXPECT_EQ(life().countgunLeft, 1);
}

TEST_F(Life, AFireballBurstsOnAWallAndIsBackInThePoolBeforeItsTime) {
  MakeFire();
  Place(HeroTestLevel::kWallLeft - 1.5f * kTile);
  const int slot = life().countgunRight;
  BulletObj& shot = *life().buillet_Right[static_cast<size_t>(slot)];
  control().ToGunEnter();
  control().ResetSpeed();
  // The frozen x position is the sign of the burst. This wait and the next last at most 1.1 s
  // together, so a return to the pool within them cannot be the ordinary 1.2 s expiry.
  ASSERT_TRUE(RunUntil([&] { return shot._rigi->freezePositionX(); }, 0.5f)) << "it burst";
  EXPECT_LT(shot.transform().position().x, HeroTestLevel::kWallLeft);
  EXPECT_TRUE(RunUntil([&] { return !shot.gameObject().activeSelf(); }, 0.6f)) << "the burst ends it";
  // The freeze must be lifted on the way back, or the next throw from this slot would hang in
  // place.
  EXPECT_FALSE(shot._rigi->freezePositionX());
}

TEST_F(Life, ASmallHeroThrowsNothing) {
  Place(HeroTestLevel::kStart.x);
  life().IsGun = true;  // fire power without size throws nothing
  control().ToGunEnter();
  EXPECT_EQ(life().countgunRight, 0);
  for (auto& b : life().buillet_Right) EXPECT_FALSE(b->gameObject().activeSelf());
}

TEST_F(Life, NineScoreLabelsInARowReuseTheFirst) {
  // Eight labels serve nine calls: the ninth wraps to index 0 and replaces "100" with "900", while
  // index 7 keeps "800". No frame passes in between, so the first label is taken over while still
  // in use.
  for (int i = 1; i <= 9; ++i) life().Showlbscore(std::to_string(i * 100), At());
  PixelText& first = *life().listlbscore[0];
  EXPECT_EQ(first.text, "900");
  EXPECT_EQ(life().listlbscore[7]->text, "800");
  EXPECT_TRUE(first.gameObject().activeSelf());
  const float y0 = first.transform().position().y;
  Run(0.3f);
  EXPECT_GT(first.transform().position().y, y0) << "it floats up";
  Run(0.3f);
  EXPECT_FALSE(first.gameObject().activeSelf()) << "and goes";
}
}  // namespace
