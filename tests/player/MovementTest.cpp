// The hero's movement on the test level: edges, jumps, ceilings, walls, slopes, running, floors.
#include <cmath>

#include "engine/anim/Animator.h"
#include "tests/player/HeroLevel.h"

namespace {
using State = SmartPlatformController::eState;

// Every test places the hero before acting, so none relies on where an earlier case left him.
class Movement : public HeroLevel {
 protected:
  // Walks right off the pit's edge and returns once the ground test has failed.
  void WalkOffTheEdge() {
    Place(HeroTestLevel::kPitLeftEdge - 1.5f * kTile);
    control().ToRightEnter();
    // ASSERT_TRUE returns from the function it stands in, so this helper has to be void, and after
    // a failure the calling test still goes on.
    ASSERT_TRUE(RunUntil([&] { return !control().IsGrounded(); }, 2));
    control().ToRightExit();
  }
};

TEST_F(Movement, AJumpStillStartsWithinATenthOfASecondAfterTheEdge) {
  struct Case {
    int framesLate;
    bool jumps;
  };
  // Three frames late and seven frames late bracket the limit; the exact frame between them is
  // left open.
  for (Case c : {Case{1, true}, Case{3, true}, Case{7, false}, Case{12, false}}) {
    SCOPED_TRACE(c.framesLate);
    WalkOffTheEdge();
    for (int i = 0; i < c.framesLate; ++i) Frame();
    control().JumpEnter();
    Frame();
    control().JumpExit();
    // Read before another frame runs, so gravity and drag have not yet worn the push down.
    EXPECT_EQ(control().m_jumpSpeed > 0, c.jumps);
    Run(0.35f);
    // Over the pit: a jump carries him up past the edge's height, a fall takes him below it.
    EXPECT_EQ(At().y > 0, c.jumps) << At().y;
  }
}

TEST_F(Movement, ATouchJumpStartsAtTheCutLimitAndTheKeyJumpIsFullUntilReleased) {
  Place(HeroTestLevel::kStart.x);
  control().JumpEnter();
  Frame();
  control().JumpExit();
  EXPECT_FLOAT_EQ(control().m_jumpSpeed, control().CutJumpSpeedLimit);
  Run(1.2f);
  ASSERT_TRUE(control().IsGrounded());

  const float step = world().time().fixedDeltaTime;
  // The first step already takes drag off the starting speed. With a step of 0.02 and a factor of
  // 0.5, say, 1 - 4 * 0.5 * 0.02 leaves 0.96 of JumpSpeed.
  const float full = control().JumpSpeed * (1 - 4.0f * control().JumpDragFactor * step);
  // Without this gap the checks below could not tell a full jump from a cut one.
  ASSERT_GT(full, control().CutJumpSpeedLimit);
  Key(SDLK_c, true);
  Frame();
  EXPECT_FLOAT_EQ(control().m_jumpSpeed, full);
  Frame();
  EXPECT_GT(control().m_jumpSpeed, control().CutJumpSpeedLimit) << "held, the push only fades by gravity and drag";
  Key(SDLK_c, false);
  Frame();
  EXPECT_FLOAT_EQ(control().m_jumpSpeed, control().CutJumpSpeedLimit);
  Run(1.2f);
  // Holding the key after landing does not jump again: it has to go up first.
  Key(SDLK_c, true);
  Frame();
  // Long enough to land with the key still down; a second jump would show as a push or as no
  // ground.
  Run(1.2f);
  EXPECT_TRUE(control().IsGrounded());
  EXPECT_EQ(control().m_jumpSpeed, 0);
  Key(SDLK_c, false);
  Frame();
}

TEST_F(Movement, AHeadOnTheCeilingEndsTheJumpPush) {
  Place(HeroTestLevel::kCeilingX);
  Key(SDLK_c, true);
  ASSERT_TRUE(RunUntil([&] { return kit().SkinTouches(KitSide::Top); }, 1));
  // The key is still held here, so it is the contact that ended the push and not a release.
  EXPECT_EQ(control().m_jumpSpeed, 0);
  Key(SDLK_c, false);
  Frame();
  // The position is at the feet and the kit's size is unscaled, so the head is the scaled height
  // above it.
  const float headTop = At().y + kit().Size.y * std::fabs(hero().transform().lossyScale().y);
  EXPECT_LE(headTop, HeroTestLevel::kCeilingBottom + 0.002f);
  Run(0.8f);
  EXPECT_TRUE(control().IsGrounded());
}

TEST_F(Movement, AWallStopsTheWalkButASlopeIsWalkedUp) {
  Place(HeroTestLevel::kWallLeft - 2 * kTile);
  control().ToRightEnter();
  Run(1.0f);
  // Facing left makes the x scale negative, hence the absolute value.
  const float halfWidth = kit().Size.x * std::fabs(hero().transform().lossyScale().x) / 2;
  EXPECT_LE(At().x + halfWidth, HeroTestLevel::kWallLeft + 0.002f);
  EXPECT_EQ(control().m_walkVeloc.x, 0) << "the wall took the walking speed";
  // The state follows the held control: he counts as walking although the wall leaves him no
  // speed.
  EXPECT_EQ(control().State(), State::Walking);
  control().ToRightExit();

  Place(HeroTestLevel::kSlopeFoot - 1.5f * kTile);
  control().ToRightEnter();
  Run(0.9f);
  EXPECT_GT(At().y, 1.0f * kTile) << "up the slope";
  EXPECT_FLOAT_EQ(control().m_walkVeloc.x, control().WalkSpeed) << "still at full walking speed";
  Run(0.4f);
  EXPECT_NEAR(At().y, 2 * kTile, 0.002f) << "on the top";
  EXPECT_TRUE(control().IsGrounded());
  control().ToRightExit();
}

TEST_F(Movement, FireArmsTheRunAfterATenthAndItsSpeedOutlastsTheReleaseBySevenTenths) {
  SmartPlatformController& c = control();
  Place(HeroTestLevel::kStart.x);
  c.ToRightEnter();
  c.ToGunEnter();
  // 0.06 s is short of the tenth; the 0.08 s further down brings the hold to 0.14 s, past it.
  Run(0.06f);
  EXPECT_FALSE(c.ischecks);
  EXPECT_FLOAT_EQ(c.WalkSpeed, c.SpeedWalkDefaul);
  Run(0.08f);
  EXPECT_TRUE(c.ischecks);
  EXPECT_FLOAT_EQ(c.WalkSpeed, c.SpeedRun);
  Run(0.3f);
  EXPECT_EQ(c.State(), State::Runing);
  EXPECT_TRUE(hero().GetComponent<Animator>()->IsInState("Runing"));

  c.ResetSpeed();
  Frame();
  Frame();
  EXPECT_EQ(c.State(), State::Walking) << "walking at once";
  // With the two frames above this stays inside the 0.7 s; the next 0.2 s goes beyond it.
  Run(0.6f);
  EXPECT_FLOAT_EQ(c.WalkSpeed, c.SpeedRun) << "the run's speed lasts a while";
  Run(0.2f);
  EXPECT_FLOAT_EQ(c.WalkSpeed, c.SpeedWalkDefaul);

  // A press again within the 0.7 s keeps the run's speed; a release before the tenth arms nothing.
  c.ToGunEnter();
  Run(0.2f);
  c.ResetSpeed();
  Run(0.4f);
  c.ToGunEnter();
  Run(0.05f);
  c.ResetSpeed();
  // 0.4 + 0.05 + 0.5 puts this 0.95 s after the first release but only 0.5 s after the second, so
  // the speed survives only if the second press renews the wait.
  Run(0.5f);
  EXPECT_FLOAT_EQ(c.WalkSpeed, c.SpeedRun);
  EXPECT_FALSE(c.ispressUpspeeds);
  EXPECT_FALSE(c.ischecks);
  c.ToRightExit();

  // The Z key does the same as the control.
  Run(1.0f);
  Key(SDLK_z, true);
  Run(0.2f);
  EXPECT_TRUE(c.ischecks);
  Key(SDLK_z, false);
  Frame();
  EXPECT_FALSE(c.ischecks);
}

TEST_F(Movement, LeftAndRightTogetherGoRight) {
  Place(HeroTestLevel::kStart.x + 3 * kTile);
  const float x0 = At().x;
  control().ToLefEnter();
  control().ToRightEnter();
  Run(0.5f);
  EXPECT_GT(At().x, x0);
  EXPECT_GT(hero().transform().localScale().x, 0) << "facing right";
  // Lets go of both directions; with right still held, the left press below would lose to it.
  control().ToExitDpad();
  control().ToLefEnter();
  Run(0.5f);
  EXPECT_LT(hero().transform().localScale().x, 0) << "turned to the left";
  control().ToLefExit();
}

TEST_F(Movement, DownAndJumpDropThroughAOneWayFloor) {
  Place(HeroTestLevel::kOneWayX, 3.5f * kTile);
  ASSERT_TRUE(control().IsGrounded());
  EXPECT_NEAR(At().y, 3 * kTile, 0.002f) << "the floor holds from above";
  // Down and jump are both down before the frame runs, so the controller meets them together.
  Key(SDLK_DOWN, true);
  Key(SDLK_c, true);
  Frame();
  Key(SDLK_c, false);
  Key(SDLK_DOWN, false);
  Run(0.6f);
  EXPECT_NEAR(At().y, 0, 0.002f) << "through it to the ground";
  EXPECT_TRUE(control().IsGrounded());
  // From below he jumps up through it and lands on top.
  Key(SDLK_c, true);
  // The key is held this long because a cut jump rises less, and the floor is three tiles up.
  Run(0.45f);
  Key(SDLK_c, false);
  Run(0.8f);
  EXPECT_NEAR(At().y, 3 * kTile, 0.002f);
}
}  // namespace

namespace {
TEST_F(Movement, ALadderIsClimbedUpThroughTheFloorAndDownAgain) {
  // Starting 0.2 of a tile off the middle gives the pull towards the ladder something to correct.
  Place(HeroTestLevel::kLadderX + 0.2f * kTile);
  Key(SDLK_UP, true);
  Run(0.2f);
  EXPECT_TRUE(control().IsClimbing());
  // Climbing switches gravity off; leaving the ladder has to restore it, as checked after the
  // climb.
  EXPECT_EQ(body().gravityScale(), 0);
  EXPECT_NEAR(At().x, HeroTestLevel::kLadderX, 0.01f) << "drawn to the ladder's middle";
  EXPECT_EQ(control().State(), SmartPlatformController::eState::Climbing);
  Run(1.0f);
  Key(SDLK_UP, false);
  Run(0.3f);
  EXPECT_FALSE(control().IsClimbing()) << "off the top";
  EXPECT_EQ(body().gravityScale(), 1);
  EXPECT_TRUE(control().IsGrounded());
  EXPECT_NEAR(At().y, 3 * kTile, 0.002f) << "standing on the floor above";

  // He stands on the floor over the ladder, so down has to take hold of it from above.
  Key(SDLK_DOWN, true);
  Run(0.2f);
  EXPECT_TRUE(control().IsClimbing());
  Run(1.0f);
  Key(SDLK_DOWN, false);
  Run(0.3f);
  EXPECT_FALSE(control().IsClimbing());
  EXPECT_NEAR(At().y, 0, 0.002f) << "down on the ground";
}
}  // namespace
