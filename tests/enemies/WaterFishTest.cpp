/*
 * Drives the two kinds of fish through a small level and reads back where they are, whether they
 * died, what was paid and which sounds played. A test puts the hero and a fish on chosen tiles,
 * then runs the world for a set time or until a condition holds, with a time limit so that a miss
 * fails instead of hanging. Positions read through X and Y are in tiles, and multiplying by kT
 * turns them into world units. Tables of cases share one level and one hero, so each pass sets the
 * hero's state and the score anew and switches its fish off at the end.
 */
#include "enemies/Cheep.h"
#include "enemies/CheepFly.h"
#include "enemies/StartFlyArea.h"
#include "engine/physics/Body2D.h"
#include "tests/enemies/WaterLevel.h"

// Speed is in world units per second, so the tiles covered in one second are multiplied by kT
// before comparing. The sign counts too: -0.5 must move the fish left and 0.3 right, with no
// change in height.
TEST_F(WaterLevel, FishSwimsAtItsOwnConstantVelocity) {
  for (float speed : {-0.5f, 0.3f}) {
    SCOPED_TRACE(speed);
    Cheep* fish = Put<Cheep>(WaterPrefabs::kCheep, 20, 4);
    fish->speedup = speed;  // as a level sets it, before the fish starts
    const float x = X(*fish), y = Y(*fish);
    Run(1);
    EXPECT_NEAR((X(*fish) - x) * kT, speed, 0.02f);
    EXPECT_FLOAT_EQ(Y(*fish), y);
    // The next pass puts its fish on the same tile, so this one has to be out of the way.
    fish->gameObject().SetActive(false);
  }
}

// The fireball's label shows the points, but only a star pays them.
TEST_F(WaterLevel, ShotFishShowsItsPointsWithoutPayingThem) {
  Cheep* fish = Put<Cheep>(WaterPrefabs::kCheep, 10, 0);
  fish->speedup = 0;
  // The fish is destroyed before the test ends, so its raw pointer can't be used to ask whether it
  // still exists. The Ref can: it turns false once the object is gone.
  Ref<GameObject> alive(&fish->gameObject());
  ShootFrom(7);
  ASSERT_TRUE(RunUntil([&] { return fish->isKill; }, 1.5f));
  EXPECT_EQ(ControlManager::Score, 0);
  EXPECT_EQ(Labels("200").size(), 1u);
  EXPECT_EQ(Kills(), 1);
  EXPECT_EQ(record().CountPlays("hit", "audioEnemy"), 1) << record().Describe();
  EXPECT_FALSE(fish->boxcoli2d->enabled());
  EXPECT_LT(fish->transform().localScale().y, 0);  // upside down
  EXPECT_FLOAT_EQ(fish->transform().position().z, -1);
  EXPECT_FALSE(fish->_body2D->isKinematic());
  EXPECT_FLOAT_EQ(fish->_body2D->gravityScale(), Cheep::kDeadGravity);
  const float y = Y(*fish);
  Run(1);
  EXPECT_LT(Y(*fish), y);  // falls away
  // About 3.1 seconds after the kill the object must be gone, so nothing below may go through the
  // fish pointer.
  Run(2.1f);
  EXPECT_FALSE(alive);
}

// A fish swimming into the hero.
TEST_F(WaterLevel, FishMeetingTheHero) {
  // The fields small, grace and star are set on the hero before the meeting. The rest is what must
  // be true after it.
  struct Case {
    const char* what;
    bool small, grace, star;
    bool heroSmallAfter, heroDies, fishDies;
    int score;
  };
  const Case cases[] = {
      {"grace", false, true, false, false, false, false, 0},
      {"big", false, false, false, true, false, false, 0},
      {"star", true, false, true, true, false, true, 200},
      {"grace beats star", true, true, true, true, false, false, 0},
      {"small", true, false, false, true, true, false, 0},  // last: the hero dies
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ControlManager::Score = 0;
    life().CancelInvoke();  // the last case's grace must not end in this one
    life().stateIsSmall = c.small;
    life().IsResetState = c.grace;
    life().unDying = c.star;
    PlaceHero(3, 0);
    // The fish starts three tiles to the right of the hero and swims left, so an X below 1.5 means
    // it has passed him without dying.
    Cheep* fish = Put<Cheep>(WaterPrefabs::kCheep, 6, 0);
    // Until it has swum through the hero or died on him.
    ASSERT_TRUE(RunUntil([&] { return X(*fish) < 1.5f || fish->isKill; }, 3));
    life().IsResetState = false;
    EXPECT_EQ(life().stateIsSmall, c.heroSmallAfter);
    EXPECT_EQ(life().isDie, c.heroDies);
    EXPECT_EQ(fish->isKill, c.fishDies);
    EXPECT_EQ(ControlManager::Score, c.score);
    if (c.heroDies) {
      EXPECT_FALSE(fish->boxcoli2d->enabled());
    }
    if (c.fishDies) {
      EXPECT_EQ(Labels("200").size(), 1u);
    }
    fish->gameObject().SetActive(false);
    Run(0.1f);
  }
}

// The start area travels with a view; each time the reset marker puts the fish back inside it, it
// leaps again, three times in all.
TEST_F(WaterLevel, LeapingFishLeapsThreeTimesAndIsPutBackEachTime) {
  CheepFly* fish = Put<CheepFly>(WaterPrefabs::kCheepFly, 20, 1);
  // The marker is given in layout units, 64 to a tile. Its centre is 27.5 tiles across and it is
  // 11 wide, so it spans 22 to 33; upward it spans 2.75 to 4.25. The waiting fish at 20.5 is
  // outside it and only meets it during a leap.
  GameObject* reset = EnemyPrefabs::Spawn(world_, WaterPrefabs::kCheepFlyReset, s_root,
                                          {(20 + 2 + 5.5f) * 64, 3.5f * 64});
  reset->GetComponent<BoxCollider2D>()->setSize({11 * 64.0f, 1.5f * 64});
  GameObject* view = world_.CreateObject("View");
  view->transform().setPosition({2 * kT, 1, 0});
  StartFlyArea* start = Put<StartFlyArea>(WaterPrefabs::kStartFly, 0, 1);
  start->gameObject().GetComponent<BoxCollider2D>()->setSize({2 * 64.0f, 2 * 64.0f});
  start->view = view;
  start->ahead = 0;
  const Vector3 from = fish->transform().position();

  Run(1);
  EXPECT_EQ(fish->numfly, 0) << "the view is far away";
  // 20.5 tiles is the centre of the fish's tile, and with ahead at 0 the start area is centred
  // there too.
  view->transform().setPosition({20.5f * kT, 1, 0});

  int leaps = 0, backs = 0;
  float highest = 0;
  bool flying = false;
  for (float t = 0; t < 8; t += kFrame) {
    world_.Tick(kFrame);
    const bool kinematic = fish->_body2D->isKinematic();
    // The body is kinematic while the fish waits and not while it leaps. A leap is counted on the
    // change from one to the other, not on each frame in the air.
    if (!kinematic && !flying) ++leaps;
    if (kinematic && flying) {
      ++backs;
      // The position is compared exactly: a fish put back even slightly off would drift from leap
      // to leap. Leftover speed would spoil the next leap in the same way.
      EXPECT_EQ(fish->transform().position(), from);
      EXPECT_EQ(fish->_body2D->velocity(), Vector2(0, 0));
    }
    flying = !kinematic;
    if (flying) highest = std::max(highest, Y(*fish) - from.y / kT);
  }
  EXPECT_EQ(leaps, 3);
  EXPECT_EQ(backs, 3);
  EXPECT_EQ(fish->numfly, 3);
  EXPECT_GT(highest, 4);  // out of the water, tiles above its start
  EXPECT_EQ(record().CountPlays("fish", "Enemy"), 3) << record().Describe();
  EXPECT_EQ(fish->transform().position(), from);
  EXPECT_FALSE(fish->isKill);
}

TEST_F(WaterLevel, StompedLeapingFishPaysAndDies) {
  CheepFly* fish = Put<CheepFly>(WaterPrefabs::kCheepFly, 10, 0);
  // The hero is placed above the fish and drops onto it, so the stomp comes from real physics and
  // not from a made-up touch.
  PlaceHero(10.5f, 2.5f);
  ASSERT_TRUE(RunUntil([&] { return fish->isKill; }, 2));
  EXPECT_EQ(ControlManager::Score, 200);
  EXPECT_EQ(Kills(), 1);
  EXPECT_EQ(Labels("200").size(), 1u);
  EXPECT_EQ(record().CountPlays("stomp", "audioEnemy"), 1) << record().Describe();
  EXPECT_GT(hero().GetComponent<Body2D>()->velocity().y, 1.0f);  // bounced
  EXPECT_FALSE(life().isDie);
  EXPECT_FLOAT_EQ(fish->_body2D->gravityScale(), 1);
}

// Every touch report counts; a star kills whatever carries it, a stomp needs the hero.
TEST_F(WaterLevel, LeapingFishTouchReports) {
  struct Case {
    const char* what;
    Vector2 normal;
    bool star, grace, heroTag;
    bool fishDies, heroShrinks;
    int score;
  };
  // The normal decides between stomp and hurt. With (0, 1) and the hero's tag the fish dies for
  // 200 points; the same normal without the tag shrinks him and pays nothing. With the star, even
  // a side touch without the tag kills.
  const Case cases[] = {
      {"side", {1, 0}, false, false, true, false, true, 0},
      {"side in grace", {1, 0}, false, true, true, false, false, 0},
      {"top", {0, 1}, false, false, true, true, false, 200},
      {"top without the hero's tag", {0, 1}, false, false, false, false, true, 0},
      {"star without the hero's tag", {1, 0}, true, false, false, true, false, 200},
  };
  const std::string tag = hero().tag;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ControlManager::Score = 0;
    life().stateIsSmall = false;
    life().IsResetState = c.grace;
    life().unDying = c.star;
    hero().tag = c.heroTag ? tag : "Untagged";
    CheepFly* fish = Put<CheepFly>(WaterPrefabs::kCheepFly, 20, 3);
    Run(0.05f);
    Touch(*fish, c.normal);
    // The tag is put back right after the touch, so the checks and the next pass work with the
    // usual hero.
    hero().tag = tag;
    EXPECT_EQ(fish->isKill, c.fishDies);
    EXPECT_EQ(life().stateIsSmall, c.heroShrinks);
    EXPECT_EQ(ControlManager::Score, c.score);
    fish->gameObject().SetActive(false);
  }
  // The last case leaves the star on.
  life().unDying = false;
}
