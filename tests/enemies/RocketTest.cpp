#include <cmath>

#include "enemies/Cannon.h"
#include "enemies/Rocket.h"
#include "engine/physics/BoxCollider2D.h"
#include "player/BulletObj.h"
#include "scenes/RocketPrefabs.h"
#include "tests/enemies/EnemyLevel.h"

namespace {
// The enemy level with the launchers' prefabs. A cannon stands on the floor at a tile; its rockets
// fly along a tile above the floor, at the hero's height whether he is small or big.
class RocketLevel : public EnemyLevel {
 public:
  static void SetUpTestSuite() {
    EnemyLevel::SetUpTestSuite();
    RocketPrefabs::Register();
  }

  Cannon* PlaceCannon(float x, float floorY = 0) {
    const float t = EnemyPrefabs::kTile;
    GameObject* g = EnemyPrefabs::Spawn(world_, RocketPrefabs::kCannon, s_root, {(x + 0.5f) * t, floorY * t});
    EXPECT_NE(g, nullptr);
    return g ? g->GetComponent<Cannon>() : nullptr;
  }
  static Rocket& At(Cannon& c, int i) { return *c.ListRocket.at(static_cast<size_t>(i)); }
  static bool Flying(const Rocket& r) { return r.gameObject().activeInHierarchy() && r.isRun; }
  int FlyingCount(Cannon& c) const {
    int n = 0;
    for (auto& r : c.ListRocket) n += Flying(*r);
    return n;
  }
  void HitFromTheSide(bool big);
  // Runs until the cannon's next shot; the rocket it fired.
  Rocket& FireOnce(Cannon& c) {
    const int before = c.countrocket;
    EXPECT_TRUE(RunUntil([&] { return c.countrocket != before; }, 4));
    return At(c, before);
  }
};
}  // namespace

// The first rocket leaves a tenth of a second after the cannon appears, then one every three seconds,
// the six of the pool in turn; the seventh shot takes rocket 0 back to the muzzle though it still flies.
TEST_F(RocketLevel, FiresEveryThreeSecondsFromAPoolOfSixInTurn) {
  Cannon* c = PlaceCannon(50);
  ASSERT_NE(c, nullptr);
  Run(0.05f);
  ASSERT_EQ(c->ListRocket.size(), 6u);
  EXPECT_EQ(FlyingCount(*c), 0);
  Run(0.1f);
  ASSERT_TRUE(Flying(At(*c, 0)));
  EXPECT_EQ(FlyingCount(*c), 1);

  const Vector3 muzzle = At(*c, 0).tranStart;
  EXPECT_LT(muzzle.x / kT, 50.0f);  // out of its left face, at a tile's height
  EXPECT_NEAR(muzzle.y / kT, 1.0f, 1e-3f);
  for (int shot = 1; shot < 6; ++shot) {
    Run(2.9f);
    EXPECT_EQ(FlyingCount(*c), shot) << shot;
    Run(0.1f);
    EXPECT_TRUE(Flying(At(*c, shot))) << shot;
  }
  EXPECT_EQ(FlyingCount(*c), 6);
  EXPECT_EQ(record().CountPlays("cannon"), 6) << record().Describe();

  // Rocket 0 has flown left at one unit a second for fifteen seconds; its next turn restarts it.
  Rocket& first = At(*c, 0);
  EXPECT_NEAR(first.transform().position().x, muzzle.x - 15.0f, 0.25f);
  Run(3.0f);
  EXPECT_TRUE(Flying(first));
  EXPECT_NEAR(first.transform().position().x, muzzle.x, 0.05f);
  EXPECT_EQ(c->countrocket, 1);
}

// A small hero standing in a rocket's way dies and the rocket's contact area stays off until it is
// fired again; a big one shrinks and keeps his life; either way the rocket flies on, paying nothing.
void RocketLevel::HitFromTheSide(bool big) {
  if (big) MakeHeroBig();
  Cannon* c = PlaceCannon(10);
  PlaceHero(6, 0);
  Rocket& r = FireOnce(*c);
  ASSERT_TRUE(RunUntil([&] { return big ? life().stateIsSmall : life().isDie; }, 2));
  EXPECT_EQ(life().isDie, !big);
  EXPECT_EQ(r.m_boxcolider2D->enabled(), big);
  EXPECT_FALSE(r.IsDying);
  const float x = r.transform().position().x;
  Run(0.2f);
  EXPECT_LT(r.transform().position().x, x);
  EXPECT_EQ(ControlManager::Score, 0);
}
TEST_F(RocketLevel, SmallHeroHitFromTheSideDies) { HitFromTheSide(false); }
TEST_F(RocketLevel, BigHeroHitFromTheSideShrinks) { HitFromTheSide(true); }

// Landed on, a rocket bounces the hero, turns over and sinks straight down for two seconds at a
// unit a second, then waits hidden at the muzzle; it pays nothing, counts nothing and is silent.
// Its next flight starts upright with its contact area on.
TEST_F(RocketLevel, LandedOnFallsAwayAndReturnsToThePool) {
  Cannon* c = PlaceCannon(20);
  Rocket& r = FireOnce(*c);
  PlaceHero(r.transform().position().x / kT - 1.6f, 2.4f);
  ASSERT_TRUE(RunUntil([&] { return r.IsDying; }, 1.5f));
  const Vector3 at = r.transform().position();
  EXPECT_GT(hero().GetComponent<Body2D>()->velocity().y, 1.0f);  // bounced
  EXPECT_FALSE(life().isDie);
  EXPECT_FALSE(life().stateIsSmall == false);  // still small: not hurt either
  EXPECT_FALSE(r.m_boxcolider2D->enabled());
  EXPECT_LT(r.transform().localScale().y, 0);
  EXPECT_FLOAT_EQ(at.z, -1);

  Run(1.0f);
  EXPECT_NEAR(r.transform().position().x, at.x, 1e-4f);
  EXPECT_NEAR(r.transform().position().y, at.y - 1.0f, 0.05f);
  EXPECT_TRUE(r.gameObject().activeSelf());
  Run(1.05f);
  EXPECT_FALSE(r.gameObject().activeSelf());
  EXPECT_NEAR(r.transform().position().x, r.tranStart.x, 1e-4f);
  EXPECT_NEAR(r.transform().position().y, r.tranStart.y, 1e-4f);
  EXPECT_EQ(ControlManager::Score, 0);
  EXPECT_EQ(Kills(), 0);
  EXPECT_EQ(record().CountPlays("stomp"), 0);
  EXPECT_EQ(record().CountPlays("hit"), 0);

  // Six shots later it flies again, as new.
  for (int i = 0; i < 6; ++i) FireOnce(*c);
  EXPECT_TRUE(Flying(r));
  EXPECT_FALSE(r.IsDying);
  EXPECT_TRUE(r.m_boxcolider2D->enabled());
  EXPECT_EQ(r.transform().localScale(), Vector3(1, 1, 1));
}

// A star-powered hero knocks a rocket away for no points.
TEST_F(RocketLevel, StarKnocksItAwayForNothing) {
  Cannon* c = PlaceCannon(10);
  PlaceHero(6, 0);
  life().unDying = true;
  Rocket& r = FireOnce(*c);
  ASSERT_TRUE(RunUntil([&] { return r.IsDying; }, 2));
  EXPECT_FALSE(life().isDie);
  EXPECT_EQ(ControlManager::Score, 0);
  EXPECT_EQ(Kills(), 0);
}

// The hero's fireballs fly through rockets: both go on.
TEST_F(RocketLevel, FireballsPassThrough) {
  MakeHeroBig();
  life().IsGun = true;
  Cannon* c = PlaceCannon(14, -0.5f);  // sunk half a tile: its rockets skim the floor like fireballs
  PlaceHero(4, 0);
  Rocket& r = FireOnce(*c);
  Run(0.3f);
  life().ActionGun();
  BulletObj* ball = nullptr;
  for (BulletObj* b : world_.FindObjectsOfType<BulletObj>())
    if (b->gameObject().activeInHierarchy()) ball = b;
  ASSERT_NE(ball, nullptr);
  // Watch them cross: their boxes must meet for the test to mean anything.
  bool met = false;
  for (int i = 0; i < 60 && !met; ++i) {
    Run(kFrame);
    Vector2 lo, hi, blo, bhi;
    for (Collider2D* box : ball->gameObject().GetComponents<Collider2D>())
      if (r.m_boxcolider2D->bounds(lo, hi) && box->bounds(blo, bhi))
        met = met || (blo.x <= hi.x && bhi.x >= lo.x && blo.y <= hi.y && bhi.y >= lo.y);
  }
  ASSERT_TRUE(met);
  Run(0.1f);
  EXPECT_TRUE(Flying(r));
  EXPECT_FALSE(r.IsDying);
  EXPECT_EQ(ControlManager::Score, 0);
}

// The clean-up area switches a cannon off, and every rocket of its pool with it.
TEST_F(RocketLevel, CleanUpHidesTheCannonAndItsRockets) {
  Cannon* c = PlaceCannon(30);
  Run(3.2f);
  ASSERT_EQ(FlyingCount(*c), 2);
  GameObject* sweep = Area("BoxCheckHidenObj", 29, 0, 3, 3);
  sweep->AddComponent<Body2D>()->setKinematic(true);  // it travels with the view in a level
  Run(0.1f);
  EXPECT_FALSE(c->gameObject().activeSelf());
  EXPECT_EQ(FlyingCount(*c), 0);
}
