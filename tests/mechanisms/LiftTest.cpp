/*
 * Places endless lifts on a small level and checks their start, their rounds and the ride they
 * give the hero. Heights are local layout units, running between -450 and 450, while velocities
 * and hero positions are world units, 400 layout units to one. Where a test covers both
 * directions, a sign of 1 or -1 lets the same checks serve up and down.
 */
#include <cmath>

#include "level_objects/PlatformMoveItem.h"
#include "tests/mechanisms/MechanismLevel.h"

namespace {
using State = PlatformMoveItem::StatePlatform;

class Lift : public MechanismLevel {
 protected:
  PlatformMoveItem* Make(float tileX, State state, float delay = 0) {
    // Holds back waking until Make returns, so the lift wakes with its direction and delay already
    // set.
    World::BuildScope scope(world_);
    GameObject* rig = Place(MechanismPrefabs::kEndlessLift, tileX, 8);
    auto* lift = rig->GetComponentInChildren<PlatformMoveItem>();
    lift->estate = state;
    lift->timedelaymove = delay;
    return lift;
  }
};
}  // namespace

TEST_F(Lift, StartsAt450OnTheSideItsDirectionComesFromAfterItsDelay) {
  BuildLevel();
  PlatformMoveItem& up = *Make(10, State::Up);
  PlatformMoveItem& down = *Make(20, State::Down, 0.5f);
  // Neither end of the route, so a lift that is still waiting can be told from one that has
  // started.
  down.transform().setLocalPosition({0, 100, 0});
  world_.Tick(kFrame);
  EXPECT_EQ(up.transform().localPosition(), (Vector3{0, -450, 0}));
  EXPECT_NEAR(up.rigi2d->velocity().y, MechanismPrefabs::kLiftSpeed, 1e-5f);
  EXPECT_EQ(down.transform().localPosition(), (Vector3{0, 100, 0}));  // still waiting
  Run(0.5f);
  // Allows for one physics step of 0.02 s: at 180 units a second that is 3.6, so about 446.4. The
  // tolerance of 25 covers some 0.14 s of timing slack.
  EXPECT_NEAR(down.transform().localPosition().y, 450 - MechanismPrefabs::kLiftSpeed * 400 * 0.02f, 25);
  EXPECT_NEAR(down.rigi2d->velocity().y, -MechanismPrefabs::kLiftSpeed, 1e-5f);
  EXPECT_EQ(down.rigi2d->velocity().x, 0);
}

TEST_F(Lift, CyclesWithoutEndBetweenItsMarkers) {
  BuildLevel();
  for (State state : {State::Up, State::Down}) {
    SCOPED_TRACE(static_cast<int>(state));
    // The first lift stays in the world while the second is tested, hence the separate tiles.
    PlatformMoveItem& lift = *Make(state == State::Up ? 10 : 20, state);
    const float dir = state == State::Up ? 1 : -1;
    world_.Tick(kFrame);
    float last = lift.transform().localPosition().y, furthest = 0;
    int restarts = 0;
    // Fourteen seconds hold two rounds of about five seconds with time to spare.
    for (int i = 0; i < 60 * 14; ++i) {
      world_.Tick(kFrame);
      const float y = lift.transform().localPosition().y;
      // A frame's travel is about 3 units, so a move of over 100 against the direction can only be
      // the jump back to the start.
      if ((y - last) * dir < -100) {
        ++restarts;
        EXPECT_NEAR(y, -dir * 450, 10);
      }
      furthest = std::max(furthest, y * dir);
      last = y;
    }
    // 900 units and a little more at 180 units a second: about five seconds a round.
    EXPECT_GE(restarts, 2);
    EXPECT_LT(furthest, 450 + MechanismPrefabs::kPlatformHeight + 2 * MechanismPrefabs::kTile);
    EXPECT_GT(furthest, 450);
  }
}

TEST_F(Lift, CarriesTheHeroUpAndDown) {
  BuildLevel();
  for (State state : {State::Up, State::Down}) {
    SCOPED_TRACE(static_cast<int>(state));
    PlatformMoveItem& lift = *Make(state == State::Up ? 10 : 20, state);
    Start(30);
    // Wait for a fresh round, then stand the hero on it.
    const float dir = state == State::Up ? 1 : -1;
    // Eight seconds is longer than a round, so a restart falls within the wait. The settling and
    // the ride then take 1.3 s, about 234 of the 900 units, and no jump interrupts them.
    ASSERT_TRUE(RunUntil(8, [&] { return std::fabs(lift.transform().localPosition().y + dir * 450) < 10; }));
    const Vector3 top = lift.transform().position();
    hero_.hero->transform().setPosition({top.x, top.y + 0.005f, 0});
    Run(0.3f);
    ASSERT_TRUE(control().IsGrounded());
    // Measured after the hero has settled, so the small drop onto the lift doesn't count as
    // riding.
    const float from = HeroPos().y, liftFrom = lift.transform().position().y;
    Run(1.0f);
    const float rode = HeroPos().y - from;
    EXPECT_NEAR(rode, lift.transform().position().y - liftFrom, 0.02f);
    EXPECT_NEAR(rode * dir, MechanismPrefabs::kLiftSpeed, 0.05f);
    EXPECT_NEAR(HeroPos().y, lift.transform().position().y, 0.01f);
    EXPECT_NEAR(HeroPos().x, top.x, 0.01f);
  }
}
