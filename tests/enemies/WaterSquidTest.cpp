/*
 * Drops squids into a water level and measures how they move and what touches them. PushTimes
 * samples the vertical speed frame by frame and turns sudden rises into a list of times, which the
 * first two tests compare with the expected rhythm in open water and at the surface. The remaining
 * tests cover fireballs, the squid that stays still, and contact with the hero in three states.
 */
#include <vector>

#include "enemies/Blooper.h"
#include "enemies/BlooperIdle.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "player/BulletObj.h"
#include "tests/enemies/WaterLevel.h"

namespace {
// The game-clock times of the squid's pushes: the steps where it starts rising at a push's speed.
std::vector<float> PushTimes(WaterLevel& level, Blooper& squid, float seconds) {
  std::vector<float> out;
  // Starting from the present speed keeps a squid that is already rising from being counted as a
  // push.
  float t = 0, last = squid._body2D->velocity().y;
  for (; t < seconds; t += WaterLevel::kFrame) {
    level.Run(WaterLevel::kFrame);
    const float vy = squid._body2D->velocity().y;
    // A gain of more than 0.1 within one frame counts as a push. The time noted is that of the
    // frame's start.
    if (vy > last + 0.1f) out.push_back(t);
    last = vy;
  }
  return out;
}
}  // namespace

TEST_F(WaterLevel, SquidRisesInPushesEveryTwoSeconds) {
  Blooper* squid = Put<Blooper>(WaterPrefabs::kBlooper, 20, 3);
  const float y = Y(*squid);
  const std::vector<float> pushes = PushTimes(*this, *squid, 7.5f);
  // Pushes at about 1, 3, 5 and 7 seconds fit into 7.5 seconds, hence four.
  ASSERT_EQ(pushes.size(), 4u);
  EXPECT_NEAR(pushes[0], 1, 2 * kFrame);
  for (size_t i = 1; i < pushes.size(); ++i) EXPECT_NEAR(pushes[i] - pushes[i - 1], 2, 2 * kFrame);
  EXPECT_GT(Y(*squid), y);  // it gains a little with each push
  EXPECT_LT(Y(*squid), y + 5);
}

TEST_F(WaterLevel, SquidAtTheSurfaceWaitsAboutFourSeconds) {
  Area("TopWater", 10, 3, 20, 1);
  Blooper* squid = Put<Blooper>(WaterPrefabs::kBlooper, 20, 3);
  const float y = Y(*squid);
  const std::vector<float> pushes = PushTimes(*this, *squid, 5);
  // In open water there would be pushes at 1 and 3 seconds already; here the first comes after 4.
  ASSERT_EQ(pushes.size(), 1u);
  EXPECT_GE(pushes[0], 4.0f - kFrame);
  EXPECT_LE(pushes[0], 4.2f + 2 * kFrame);
  EXPECT_LT(Y(*squid), y - 1);  // it sank meanwhile
}

TEST_F(WaterLevel, FireballsBurstOnBothSquidsWithoutHarm) {
  for (const char* kind : {WaterPrefabs::kBlooper, WaterPrefabs::kBlooperIdle}) {
    SCOPED_TRACE(kind);
    Blooper* squid = Put<Blooper>(kind, 10, 0);
    squid->_body2D->setGravityScale(0);  // it stays in the fireball's way
    ShootFrom(7);
    Run(1);
    EXPECT_FALSE(squid->isKill);
    EXPECT_TRUE(squid->gameObject().activeSelf());
    EXPECT_TRUE(squid->circle->enabled());
    EXPECT_EQ(ControlManager::Score, 0);
    EXPECT_EQ(Kills(), 0);
    EXPECT_EQ(record().CountPlays("hit") + record().CountPlays("stomp"), 0) << record().Describe();
    // The fireball stopped where it burst instead of flying on.
    int flying = 0;
    for (const auto& f : life().buillet_Right)
      if (f && f->gameObject().activeSelf() && X(*f) > 11.5f) ++flying;
    EXPECT_EQ(flying, 0);
    // Switching the squid off clears the path before the next kind is put in the same place.
    squid->gameObject().SetActive(false);
    Run(1.5f);
  }
}

TEST_F(WaterLevel, StillSquidNeverMovesAndIgnoresTheSurface) {
  Area("TopWater", 10, 3, 20, 1);
  BlooperIdle* squid = Put<BlooperIdle>(WaterPrefabs::kBlooperIdle, 20, 3);
  const Vector3 at = squid->transform().position();
  Run(6);
  EXPECT_EQ(squid->transform().position(), at);
  EXPECT_FALSE(squid->IsInvoking("Runblooper"));
}

TEST_F(WaterLevel, SquidMeetingTheHero) {
  struct Case {
    const char* what;
    bool small, star;
    bool heroSmallAfter, heroDies;
  };
  const Case cases[] = {
      {"star", false, true, false, false},
      {"big", false, false, true, false},
      {"small", true, false, true, true},  // last: the hero dies
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one hero, so delayed calls and state left by the previous case are cleared
    // before the new state is set.
    life().CancelInvoke();
    life().IsResetState = false;
    life().stateIsSmall = c.small;
    life().unDying = c.star;
    PlaceHero(20, 0);
    BlooperIdle* squid = Put<BlooperIdle>(WaterPrefabs::kBlooperIdle, 20, 0);
    Run(0.3f);
    EXPECT_EQ(life().stateIsSmall, c.heroSmallAfter);
    EXPECT_EQ(life().isDie, c.heroDies);
    // The squid's collider stays on after meeting a starred or big hero and goes off in the case
    // where the hero dies.
    EXPECT_EQ(squid->circle->enabled(), !c.heroDies);
    EXPECT_EQ(ControlManager::Score, 0);
    squid->gameObject().SetActive(false);
    Run(0.1f);
  }
}
