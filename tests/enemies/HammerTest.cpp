#include <cmath>

#include "enemies/Hammer.h"
#include "enemies/Weapon.h"
#include "scenes/ThrowerPrefabs.h"
#include "tests/enemies/EnemyLevel.h"

namespace {
class HammerLevel : public EnemyLevel {
 public:
  static void SetUpTestSuite() {
    EnemyLevel::SetUpTestSuite();
    ThrowerPrefabs::Register();
  }
  static int Thrown(const Hammer& h) {
    int n = 0;
    for (const auto& w : h.ListWeapon) n += w && w->gameObject().activeSelf();
    return n;
  }
  static bool Out(const Hammer& h, int i) { return h.ListWeapon.at(static_cast<size_t>(i))->gameObject().activeSelf(); }
};
}  // namespace

// The six-step cycle from the first action a tenth of a second after the thrower appears: throw,
// throw, hop (weapon 2 stays home), throw, throw, throw and hop; half the interval after each hop.
// It reverses at every action and the throwing sound plays at each, hops included.
TEST_F(HammerLevel, SixStepCycleOfThrowsAndHopsReversingAtEach) {
  Hammer* h = Spawn<Hammer>(ThrowerPrefabs::kHammer, 20);
  ASSERT_NE(h, nullptr);
  struct Action {
    int step;
    bool throws, hops;
    float nextAfter;
  };
  const Action cycle[] = {{0, true, false, 3}, {1, true, false, 3}, {2, false, true, 1.5f},
                          {3, true, false, 3}, {4, true, false, 3}, {5, true, true, 1.5f}};
  double last = world_.time().time;
  float gap = Hammer::kFirstAction;
  float sign = 1;
  for (const Action& a : cycle) {
    SCOPED_TRACE(a.step);
    ASSERT_TRUE(RunUntil([&] { return h->countweapon == (a.step + 1) % 6; }, 4));
    EXPECT_NEAR(world_.time().time - last, gap, 0.05);  // the interval since the last action
    last = world_.time().time;
    gap = a.nextAfter;
    sign = -sign;
    EXPECT_FLOAT_EQ(h->WalkSpeed, 0.1f * sign);
    EXPECT_EQ(Out(*h, a.step), a.throws);
    EXPECT_EQ(Thrown(*h), a.throws ? 1 : 0);  // each flight ends after two seconds
    if (a.hops) {
      EXPECT_GT(h->_body2D->velocity().y, 1.0f);
    }
    EXPECT_EQ(record().CountPlays("hammer"), a.step + 1);
    Run(0.3f);
    EXPECT_GT(h->_body2D->velocity().x * sign, 0) << "walks along WalkSpeed's sign";
  }
  EXPECT_EQ(h->transform().localScale(), Vector3(1, 1, 1));  // never mirrored
}

// Landed on, the thrower pays and counts, bounces the hero and falls off upside down rather than
// lying flat; it throws no more and is gone three seconds later, its mallets left behind.
TEST_F(HammerLevel, StompKnocksItOffUpsideDown) {
  Hammer* h = Spawn<Hammer>(ThrowerPrefabs::kHammer, 20);
  GameObject& g = h->gameObject();
  const Ref<GameObject> alive(&g);
  Run(0.5f);
  PlaceHero(X(*h) + 0.2f, 3);
  ASSERT_TRUE(RunUntil([&] { return h->isKill; }, 2));
  EXPECT_EQ(ControlManager::Score, 200);
  EXPECT_EQ(Kills(), 1);
  EXPECT_EQ(Labels("200").size(), 1u);
  EXPECT_EQ(record().CountPlays("stomp"), 1);
  EXPECT_GT(hero().GetComponent<Body2D>()->velocity().y, 1.0f);
  EXPECT_FALSE(life().isDie);
  EXPECT_FLOAT_EQ(g.transform().localScale().y, -1);  // not flattened
  EXPECT_FALSE(h->isGun);
  Weapon* spare = h->ListWeapon[3].get();
  const int plays = record().CountPlays("hammer");
  Run(3.2f);
  EXPECT_FALSE(alive.get());  // destroyed and freed: only the weak reference may be asked
  EXPECT_EQ(record().CountPlays("hammer"), plays);
  ASSERT_NE(spare, nullptr);
  EXPECT_FALSE(spare->gameObject().activeSelf());
}

// A fireball kills it for its points, with the knocked-out sound.
TEST_F(HammerLevel, FireballKillsItForItsPoints) {
  MakeHeroBig();
  life().IsGun = true;
  Hammer* h = Spawn<Hammer>(ThrowerPrefabs::kHammer, 8);
  PlaceHero(4, 0);
  life().ActionGun();
  ASSERT_TRUE(RunUntil([&] { return h->isKill; }, 2));
  EXPECT_EQ(ControlManager::Score, 200);
  EXPECT_EQ(Kills(), 1);
  EXPECT_EQ(record().CountPlays("hit"), 1);
}

// Touched from the side, it hurts the hero.
TEST_F(HammerLevel, SideTouchHurts) {
  Hammer* h = Spawn<Hammer>(ThrowerPrefabs::kHammer, 20);
  Run(0.2f);
  Touch(*h, {-1, 0});
  EXPECT_TRUE(life().isDie);
  EXPECT_FALSE(h->isKill);
}

// Its mallets are the hero's hazard: the first one thrown comes down on a big hero a few tiles
// ahead of the thrower and shrinks him.
TEST_F(HammerLevel, ThrownMalletHurtsTheHero) {
  MakeHeroBig();
  Hammer* h = Spawn<Hammer>(ThrowerPrefabs::kHammer, 20);
  ASSERT_NE(h, nullptr);
  PlaceHero(17.5f, 0);
  ASSERT_TRUE(RunUntil([&] { return life().stateIsSmall; }, 1.0f));  // before the thrower itself comes near
  EXPECT_EQ(h->countweapon, 1);                                      // the first throw did it
  EXPECT_FALSE(h->isKill);
}
