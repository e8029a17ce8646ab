#include <cmath>

#include "enemies/Spiny.h"
#include "enemies/TrundlesUnDrop.h"
#include "enemies/Trundless.h"
#include "engine/anim/Animator.h"
#include "tests/enemies/EnemyLevel.h"

namespace {
// The hero drops from this many tiles above the walker's top.
void DropHeroOn(EnemyLevel& level, const Enemy& e, float height) { level.PlaceHero(EnemyLevel::X(e), 1 + height); }
}  // namespace

TEST_F(EnemyLevel, StompPaysTwoHundredCountsOneKillAndFlattens) {
  Trundless* w = Spawn<Trundless>(EnemyPrefabs::kTrundless, 10);
  GameObject& g = w->gameObject();
  DropHeroOn(*this, *w, 1.5f);
  ASSERT_TRUE(RunUntil([&] { return !w->boxcoli2d->enabled(); }, 2));
  const float bounce = hero().GetComponent<Body2D>()->velocity().y;

  EXPECT_EQ(ControlManager::Score, 200);
  EXPECT_EQ(Kills(), 1);
  EXPECT_EQ(Labels("200").size(), 1u);
  EXPECT_EQ(record().CountPlays("stomp", "audioEnemy"), 1) << record().Describe();
  EXPECT_GT(bounce, 2.0f);
  EXPECT_TRUE(w->IsDying);
  EXPECT_FALSE(w->isKill);  // flattened, not killed
  EXPECT_FALSE(w->_smartRect->enabled());
  EXPECT_TRUE(w->_body2D->isKinematic());
  EXPECT_EQ(w->_body2D->velocity(), Vector2(0, 0));
  EXPECT_EQ(g.transform().localScale(), Vector3(1, 0.3f, 1));
  EXPECT_TRUE(w->_animator->GetBool("Flat"));
  EXPECT_FALSE(life().isDie);

  // It lies still until its flattened animation switches it off; nothing destroys it.
  const float x = X(*w);
  Run(0.3f);
  EXPECT_FLOAT_EQ(X(*w), x);
  Run(0.4f);
  EXPECT_FALSE(g.activeSelf());
  Run(3.0f);
  EXPECT_FALSE(g.destroyed());
  EXPECT_EQ(Kills(), 1);
  EXPECT_EQ(ControlManager::Score, 200);
}

TEST_F(EnemyLevel, StompBounceIsTheSameWhateverTheFall) {
  std::vector<float> bounces;
  for (float height : {0.5f, 4.0f}) {
    Trundless* w = Spawn<Trundless>(EnemyPrefabs::kTrundless, 10 + 10 * static_cast<float>(bounces.size()));
    DropHeroOn(*this, *w, height);
    ASSERT_TRUE(RunUntil([&] { return !w->boxcoli2d->enabled(); }, 3)) << height;
    bounces.push_back(hero().GetComponent<Body2D>()->velocity().y);
    Run(1.5f);
  }
  EXPECT_NEAR(bounces[0], bounces[1], 1e-4f);
  EXPECT_NEAR(bounces[0], Trundless::kBounce / hero().GetComponent<Body2D>()->mass(), 1e-4f);
}

// A big hero walking into a walker shrinks once; the same touch goes on being reported without
// harm until the hero has left the walker's area and touched it anew.
TEST_F(EnemyLevel, SideTouchShrinksABigHeroOncePerTouch) {
  MakeHeroBig();
  Trundless* w = Spawn<Trundless>(EnemyPrefabs::kTrundless, 8);
  PlaceHero(6, 0);
  control().ToRightEnter();
  ASSERT_TRUE(RunUntil([&] { return life().stateIsSmall; }, 2));
  control().ToRightExit();
  EXPECT_TRUE(life().IsResetState);
  EXPECT_EQ(ControlManager::Score, 0);
  EXPECT_FALSE(w->isKill);  // it only hurt

  // Still in the area after the grace: further reports of that touch do nothing.
  Run(2.5f);
  ASSERT_FALSE(life().IsResetState);
  Touch(*w, {-1, 0});
  EXPECT_FALSE(life().isDie);

  // Away and back: a new touch hurts the small hero.
  PlaceHero(3, 0);
  Run(0.2f);
  EXPECT_FALSE(w->isCheckColider);
  PlaceHero(X(*w) - 1, 0);
  control().ToRightEnter();
  EXPECT_TRUE(RunUntil([&] { return life().isDie; }, 2));
}

TEST_F(EnemyLevel, DormantWalkerStandsStillHurtsAndCanBeStomped) {
  Trundless* stomped = Spawn<Trundless>(EnemyPrefabs::kTrundless, 10);
  Trundless* hurts = Spawn<Trundless>(EnemyPrefabs::kTrundless, 20);
  const float x = X(*hurts);
  Run(2);
  EXPECT_TRUE(hurts->IsDying);
  EXPECT_FLOAT_EQ(X(*hurts), x);

  DropHeroOn(*this, *stomped, 1);
  ASSERT_TRUE(RunUntil([&] { return ControlManager::Score == 200; }, 2));
  Run(1.5f);
  PlaceHero(17, 0);
  control().ToRightEnter();
  EXPECT_TRUE(RunUntil([&] { return life().isDie; }, 3));
  EXPECT_EQ(ControlManager::Score, 200);
}

// The stomp test is strict: exactly the kit's slope threshold is a side touch.
TEST_F(EnemyLevel, StompNeedsMoreThanTheSlopeThreshold) {
  struct Case {
    float dot;
    bool stomp;
  };
  for (Case c : {Case{0.49999997f, false}, Case{0.5f, true}, Case{1.0f, true}, Case{0.0f, false}}) {
    SCOPED_TRACE(c.dot);
    life().stateIsSmall = false;  // big, so a side touch shrinks instead of ending the test
    life().IsResetState = false;
    ControlManager::Score = 0;
    Trundless* w = Spawn<Trundless>(EnemyPrefabs::kTrundless, 20);
    Run(0.05f);
    Touch(*w, {std::sqrt(1 - c.dot * c.dot), c.dot});
    EXPECT_EQ(ControlManager::Score, c.stomp ? 200 : 0);
    EXPECT_EQ(life().stateIsSmall, !c.stomp);
    w->gameObject().SetActive(false);
  }
}

TEST_F(EnemyLevel, FireballKillPaysAndCountsOnce) {
  MakeHeroBig();
  life().IsGun = true;
  Trundless* w = Spawn<Trundless>(EnemyPrefabs::kTrundless, 9);
  GameObject& g = w->gameObject();
  Ref<GameObject> alive(&g);
  PlaceHero(6, 0);
  Run(0.1f);
  life().ActionGun();
  ASSERT_TRUE(RunUntil([&] { return w->isKill; }, 1.5f));
  EXPECT_EQ(ControlManager::Score, 200);
  EXPECT_EQ(Kills(), 1);
  EXPECT_EQ(record().CountPlays("hit"), 1) << record().Describe();
  EXPECT_LT(g.transform().localScale().y, 0);  // upside down
  EXPECT_FLOAT_EQ(g.transform().position().z, -1);
  EXPECT_FALSE(w->boxcoli2d->enabled());

  // Dying already: more fireballs and another death change nothing, and it falls through the floor.
  life().ActionGun();
  Run(0.5f);
  w->Kill();
  EXPECT_EQ(ControlManager::Score, 200);
  EXPECT_EQ(Kills(), 1);
  Run(0.5f);
  EXPECT_LT(Y(*w), 0);
  Run(2.2f);
  EXPECT_FALSE(alive);  // destroyed 3 s after its death
}

// TrundlesUnDrop walks off a ledge until it has touched a block's "BoxCheck" strip.
TEST_F(EnemyLevel, LedgeTurningStartsAfterBoxCheck) {
  for (bool learned : {false, true}) {
    SCOPED_TRACE(learned);
    GameObject* strip = learned ? Area("BoxCheck", 40, 2, 7, 0.25f) : nullptr;
    TrundlesUnDrop* w = Spawn<TrundlesUnDrop>(EnemyPrefabs::kTrundlesUnDrop, 43, 2);
    w->IsDying = false;
    Run(6);
    EXPECT_EQ(w->isTileGround, learned);
    if (learned) {
      EXPECT_NEAR(Y(*w), 2.5f, 0.05f);
      EXPECT_GE(X(*w), 40);
      EXPECT_LE(X(*w), 47);
    } else {
      EXPECT_LT(Y(*w), 1);
    }
    w->gameObject().SetActive(false);
    if (strip) strip->SetActive(false);
  }
}

TEST_F(EnemyLevel, SpinyHurtsAHeroLandingOnIt) {
  MakeHeroBig();
  Spiny* s = Spawn<Spiny>(EnemyPrefabs::kSpiny, 10);
  DropHeroOn(*this, *s, 1.5f);
  ASSERT_TRUE(RunUntil([&] { return life().stateIsSmall; }, 2));
  EXPECT_EQ(ControlManager::Score, 0);
  EXPECT_FALSE(s->isKill);
  EXPECT_LE(hero().GetComponent<Body2D>()->velocity().y, 0.0f);  // no bounce
}

// A star-powered touch kills every walker; the members differ in what it pays and plays.
TEST_F(EnemyLevel, StarContactByWalker) {
  struct Case {
    const char* prefab;
    int points;
    const char* sound;  // on the enemy's own source, or the level's walker-hit source
  };
  for (Case c : {Case{EnemyPrefabs::kTrundless, 200, "Enemy"}, Case{EnemyPrefabs::kTrundlesUnDrop, 0, "audioEnemy"},
                 Case{EnemyPrefabs::kSpiny, 200, nullptr}}) {
    SCOPED_TRACE(c.prefab);
    ControlManager::Score = 0;
    record().Clear();
    life().unDying = true;
    Enemy* e = Spawn(c.prefab, 12);
    PlaceHero(9, 0);
    control().ToRightEnter();
    ASSERT_TRUE(RunUntil([&] { return e->isKill; }, 3));
    control().ToRightExit();
    EXPECT_EQ(ControlManager::Score, c.points);
    // The label floats at the enemy, whichever member it is.
    const std::vector<Vector3> labels = Labels("200");
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_NEAR(labels[0].x / kT, X(*e), 0.5f);
    EXPECT_NEAR(labels[0].y / kT, Y(*e), 1.5f);
    EXPECT_EQ(record().CountPlays("hit"), c.sound ? 1 : 0) << record().Describe();
    if (c.sound) {
      EXPECT_EQ(record().CountPlays("hit", c.sound), 1) << record().Describe();
    }
    EXPECT_FALSE(life().stateIsSmall && life().isDie);
    Run(1);
  }
}
