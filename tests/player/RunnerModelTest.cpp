// The runner's movement model: the record's integration and tuning solvers, and the controller's
// walking, jumping and flags on a real floor with the collision kit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/kit/KitRectCollider.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "player/PlatformCharacterController.h"
#include "player/PlatformCharacterPhysics.h"

namespace {
constexpr float kStep = 0.02f;
using A = eControllerActions;

// Flies the record from rest on the ground: a jump with its boost held for `held` seconds.
float SimulatedJumpHeight(float speed, float acc, float held) {
  PlatformCharacterPhysics p;
  p.m_maxHSpeed = 0;
  p.m_vel.y = speed;
  float top = 0;
  for (float t = 0; t < 3; t += kStep) {
    if (t < held - 1e-5f) p.AddAcceleration({0, acc, 0});
    p.UpdatePhysics(kStep);
    top = std::max(top, p.m_pos.y);
    if (p.m_vel.y < 0 && p.m_pos.y < 0) break;
  }
  return top;
}

TEST(RunnerRecord, HorizontalSpeedSettlesAtTheLimitOrWhereDragEatsTheGain) {
  const float dragLimit = PlatformCharacterPhysics::SolveMaxSpeedWithAccAndDrag(12, 8);
  EXPECT_NEAR(dragLimit, 1.26f, 1e-4f);
  // Drag takes its share after the clamp, so the kept speed is the limit less a step's drag, or the
  // speed at which drag eats the whole gain, whichever is lower.
  for (float limit : {0.9f, 1.2f, 2.0f, 0.0f}) {
    PlatformCharacterPhysics p;
    p.m_gravity = {0, 0, 0};
    p.m_drag = {8, 0, 0};
    p.m_maxHSpeed = limit;
    for (int i = 0; i < 500; ++i) {
      p.AddAcceleration({12, 0, 0});
      p.UpdatePhysics(kStep);
    }
    EXPECT_LE(p.DeltaDisp().x, limit * kStep + 1e-6f) << limit;
    EXPECT_NEAR(p.m_vel.x, std::min(limit * (1 - 8 * kStep), dragLimit), 1e-3f) << limit;
  }
}

TEST(RunnerRecord, FallingStopsAtTheTerminalSpeedAndAccelerationIsUsedOnce) {
  PlatformCharacterPhysics p;
  p.m_terminalVel = 1.5f;
  p.AddAcceleration({0, 100, 0});
  p.UpdatePhysics(kStep);
  EXPECT_NEAR(p.m_vel.y, (100 - 9.8f) * kStep, 1e-5f);
  EXPECT_EQ(p.m_acc, (Vector3{0, 0, 0}));
  for (int i = 0; i < 200; ++i) p.UpdatePhysics(kStep);
  EXPECT_FLOAT_EQ(p.m_vel.y, -1.5f);
  EXPECT_NEAR(p.DeltaDisp().y, -1.5f * kStep - 0.5f * 9.8f * kStep * kStep, 1e-5f);
}

TEST(RunnerRecord, SolversAgreeWithTheIntegration) {
  struct Case {
    float speed, acc, held;
  } cases[] = {{2, 5, 0.5f}, {3, 6, 0.25f}, {2, 20, 0.1f}, {4, 0, 0}};
  const PlatformCharacterPhysics p;
  for (const Case& c : cases) {
    const float solved = p.SolveMaxJumpHeight(c.speed, c.acc, c.held);
    // The closed form is continuous; the record moves in steps, so it may peak a step's rise apart.
    EXPECT_NEAR(solved, SimulatedJumpHeight(c.speed, c.acc, c.held), c.speed * kStep) << c.speed << " " << c.acc;
    if (c.held > 0) {
      const float acc = p.SolveJumpAccToReachHeight(solved, c.speed, c.held);
      EXPECT_NEAR(p.SolveMaxJumpHeight(c.speed, acc, c.held), solved, 1e-3f);
    }
  }
  EXPECT_NEAR(p.SolveJumpSpeedToReachHeight(p.SolveMaxJumpHeight(3, 0, 0)), 3, 1e-4f);
  // A boost time between steps counts as the whole steps that give it.
  EXPECT_FLOAT_EQ(p.SolveMaxJumpHeight(2, 5, 0.41f), p.SolveMaxJumpHeight(2, 5, 0.42f));

  EXPECT_EQ(PlatformCharacterPhysics::SolveTimeToReachSpeed(0.5f, 12, 1 / kStep, 0.01f), 0);
  EXPECT_TRUE(std::isinf(PlatformCharacterPhysics::SolveTimeToReachSpeed(1.3f, 12, 8, 0.01f)));
  // 1.9 of a possible 1.98 takes over 6 s: the search gives up at its limit.
  EXPECT_EQ(PlatformCharacterPhysics::SolveTimeToReachSpeed(1.9f, 1, 0.5f, 1e-4f),
            PlatformCharacterPhysics::k_MaxTimeToSolveTimeToReachSpeed);
  const float t = PlatformCharacterPhysics::SolveTimeToReachSpeed(0.9f, 12, 8, 0.001f);
  float v = 0;
  for (float s = 0; s < t - 1e-4f; s += kStep) v = (v + 12 * kStep) * (1 - 8 * kStep);
  EXPECT_GE(v, 0.9f - 0.001f);
  EXPECT_LT((v / (1 - 8 * kStep)) - 12 * kStep, 0.9f);  // a step earlier it was short
}

// A character with a new controller's values standing on a wide floor; a wall further right.
class RunnerController : public testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    world_.MakeCurrent();
    Solid("Floor", {0, -0.5f}, {40, 1});
    Solid("Wall", {2.0f, 1.0f}, {0.2f, 2});
    hero_ = world_.CreateObject("Runner");
    hero_->transform().setPosition({0, 0.001f, 0});
    auto* body = hero_->AddComponent<Body2D>();
    body->setKinematic(true);
    kit_ = hero_->AddComponent<KitRectCollider>();
    kit_->Size = {0.1f, 0.15f};
    kit_->Offset = {0, 0.075f};
    kit_->SkinLeftWidth = kit_->SkinRightWidth = kit_->SkinTopWidth = kit_->SkinBottomWidth = 0.02f;
    ctrl_ = hero_->AddComponent<PlatformCharacterController>();
    ctrl_->m_maxWalkingSpeed = 1.0f;
    Steps(20);  // settles on the floor
  }
  void Solid(const char* name, Vector2 at, Vector2 size) {
    GameObject* g = world_.CreateObject(name);
    g->transform().setPosition({at.x, at.y, 0});
    g->AddComponent<BoxCollider2D>()->setSize(size);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world_.Tick(kStep);
  }
  float X() const { return hero_->transform().position().x; }
  float Y() const { return hero_->transform().position().y; }
  // Holds jump for `held` seconds (then lets go) and returns the highest the feet rose.
  float Jump(float held) {
    const float ground = Y();
    ctrl_->SetActionState(A::Jump, true);
    float top = 0;
    for (float t = 0; t < 2; t += kStep) {
      if (t >= held + kStep - 1e-5f) ctrl_->SetActionState(A::Jump, false);  // flags act a step late
      Steps(1);
      top = std::max(top, Y() - ground);
    }
    ctrl_->SetActionState(A::Jump, false);
    Steps(2);
    return top;
  }

  World world_;
  GameObject* hero_ = nullptr;
  KitRectCollider* kit_ = nullptr;
  PlatformCharacterController* ctrl_ = nullptr;
};

TEST_F(RunnerController, StandsGroundedAndSeesAFlagOneStepLate) {
  ASSERT_TRUE(ctrl_->IsGrounded());
  EXPECT_NEAR(Y(), 0, 0.002f);
  const float x0 = X();
  ctrl_->SetActionState(A::Right, true);
  EXPECT_FALSE(ctrl_->GetActionState(A::Right));
  Steps(1);
  EXPECT_TRUE(ctrl_->GetActionState(A::Right));
  EXPECT_TRUE(ctrl_->GetIfActionHasChanged(A::Right));
  EXPECT_FLOAT_EQ(X(), x0);
  Steps(1);
  EXPECT_GT(X(), x0);
  EXPECT_FALSE(ctrl_->GetIfActionHasChanged(A::Right));
  EXPECT_TRUE(ctrl_->IsGrounded());
}

TEST_F(RunnerController, WalkingReachesItsLimitAndAWallStopsIt) {
  ctrl_->m_maxWalkingSpeed = 0.5f;
  ctrl_->SetActionState(A::Right, true);
  Steps(60);
  EXPECT_NEAR(ctrl_->RealVelocity().x, 0.5f, 0.01f);
  Steps(200);
  // Against the wall's face (x 1.9) the box's right side stays put and the record's speed is gone.
  EXPECT_NEAR(X() + 0.05f, 1.9f, 0.003f);
  EXPECT_NEAR(ctrl_->RealVelocity().x, 0, 0.01f);
  EXPECT_TRUE(ctrl_->IsGrounded());
}

TEST_F(RunnerController, ANegativeSpeedScaleIsNoneAndLeftWithRightCancel) {
  ctrl_->HorizontalSpeedScale(-2);
  EXPECT_EQ(ctrl_->HorizontalSpeedScale(), 0);
  const float x0 = X();
  ctrl_->SetActionState(A::Right, true);
  Steps(30);
  EXPECT_FLOAT_EQ(X(), x0);
  ctrl_->SetActionState(A::Left, true);
  Steps(1);
  ctrl_->HorizontalSpeedScale(1);
  Steps(30);
  EXPECT_NEAR(X(), x0, 1e-5f);
}

TEST_F(RunnerController, JumpStartsAtItsSpeedAndTheHeldBoostRaisesIt) {
  ctrl_->SetActionState(A::Jump, true);
  Steps(2);  // seen one step late, then the take-off
  EXPECT_NEAR(ctrl_->PlatformCharacterPhysics().VSpeed(), 2 + (5 - 9.8f) * kStep, 1e-4f);
  EXPECT_TRUE(ctrl_->IsCheckTop.get() == nullptr);  // no head sensor on this one, and no harm
  ctrl_->SetActionState(A::Jump, false);
  Steps(100);
  const float full = Jump(2.0f);
  Steps(60);
  const float tap = Jump(0.02f);
  const PlatformCharacterPhysics& rec = ctrl_->PlatformCharacterPhysics();
  EXPECT_NEAR(full, rec.SolveMaxJumpHeight(2, 5, 0.5f), 0.05f);
  EXPECT_NEAR(tap, rec.SolveMaxJumpHeight(2, 5, 0.02f), 0.05f);
  EXPECT_GT(full, tap * 1.5f);
}

TEST_F(RunnerController, HoldingJumpAfterLandingDoesNotJumpAgainUntilReleased) {
  ctrl_->SetActionState(A::Jump, true);
  int takeOffs = 0;
  bool wasGrounded = true;
  for (int i = 0; i < 200; ++i) {
    Steps(1);
    if (wasGrounded && !ctrl_->IsGrounded()) ++takeOffs;
    wasGrounded = ctrl_->IsGrounded();
  }
  EXPECT_EQ(takeOffs, 1);
  EXPECT_TRUE(ctrl_->IsGrounded());
  ctrl_->SetActionState(A::Jump, false);
  Steps(2);
  ctrl_->SetActionState(A::Jump, true);
  Steps(3);
  EXPECT_FALSE(ctrl_->IsGrounded());
}

TEST_F(RunnerController, AStompBounceIsTheVelocityTheNextStepIntegrates) {
  ctrl_->PlatformCharacterPhysics().Velocity({0, 0.8f * ctrl_->JumpingSpeed(), 0});
  const float y0 = Y();
  Steps(1);
  EXPECT_NEAR(Y() - y0, 1.6f * kStep - 0.5f * 9.8f * kStep * kStep, 1e-4f);
  EXPECT_FALSE(ctrl_->IsGrounded());
}
// Down a 45-degree slope the character keeps to the ground, step after step.
TEST_F(RunnerController, WalkingDownASlopeStaysGrounded) {
  // A box turned by -45 degrees whose top face runs from (-1, 1) down to (0, 0), onto the floor.
  GameObject* slope = world_.CreateObject("Slope");
  const float half = std::sqrt(2.0f) / 2;
  slope->transform().setPosition({-0.5f - 0.1f * half, 0.5f - 0.1f * half, 0});
  slope->transform().setLocalRotation(-45);
  slope->AddComponent<BoxCollider2D>()->setSize({2 * half * 2, 0.2f});
  kit_->Teleport({-0.9f, 0.95f, 0});
  Steps(30);
  ASSERT_TRUE(ctrl_->IsGrounded());
  ctrl_->m_maxWalkingSpeed = 0.6f;
  ctrl_->SetActionState(A::Right, true);
  int airborne = 0;
  while (X() < -0.1f && airborne < 50) {
    Steps(1);
    airborne += !ctrl_->IsGrounded();
  }
  EXPECT_LE(airborne, 2);
  EXPECT_GT(ctrl_->RealVelocity().x, 0.3f);
}
}  // namespace
