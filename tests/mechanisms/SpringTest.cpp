#include <cmath>

#include "engine/kit/KitReports.h"
#include "level_objects/SpringBoxJump.h"
#include "player/PlatformCharacterController.h"
#include "tests/mechanisms/MechanismLevel.h"

namespace {
class Spring : public MechanismLevel {
 protected:
  SpringBoxJump* Make(float tileX, float tilt = 0) {
    GameObject* g = Place(MechanismPrefabs::kSpring, tileX, 0);
    g->transform().setLocalRotation(tilt);
    return g->GetComponent<SpringBoxJump>();
  }
  // A plain body standing in for whatever touches the spring in a report made by hand.
  GameObject* Crate(Vector2 at) {
    GameObject* g = world_.CreateObject("Crate");
    auto* body = g->AddComponent<Body2D>();
    body->setGravityScale(0);
    g->transform().setPosition({at.x, at.y, 0});
    return g;
  }
  static KitCollision Touch(GameObject* who, Vector2 relativeVelocity, Vector2 normal) {
    KitCollision c;
    c.gameObject = who;
    c.body = who->GetComponent<Body2D>();
    c.relativeVelocity = relativeVelocity;
    c.normal = normal;
    return c;
  }
  // The hero dropped onto the spring from a little above it.
  void DropHeroOn(const SpringBoxJump& spring) {
    const Vector3 at = spring.transform().position();
    hero_.hero->transform().setPosition({at.x, at.y + 0.3f, 0});
  }
};
}  // namespace

// Only a body moving onto the top presses it: not one leaving it, and not one walking into its side
// (which drifts down under gravity all the same).
TEST_F(Spring, PressedOnlyByABodyComingOntoItsTop) {
  BuildLevel();
  struct Case {
    const char* what;
    Vector2 relativeVelocity, normal;
    float tilt;
    bool pressed;
  };
  const Case cases[] = {
      {"landing on the top", {0, -2}, {0, 1}, 0, true},
      {"landing at a slant", {1, -0.5f}, {0, 1}, 0, true},
      {"rising off the top", {0, 1}, {0, 1}, 0, false},
      {"resting without moving", {0, 0}, {0, 1}, 0, false},
      {"walking into its side", {1.5f, -0.2f}, {-1, 0}, 0, false},
      {"landing on a tilted top", {0, -2}, {std::sin(30 * kDegToRad), std::cos(30 * kDegToRad)}, -30, true},
  };
  float x = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SpringBoxJump& spring = *Make(x += 3, c.tilt);
    world_.Tick(kFrame);
    spring.OnKitCollisionStay(Touch(Crate({0, 3}), c.relativeVelocity, c.normal));
    EXPECT_EQ(spring.m_isActivated, c.pressed);
    world_.Tick(kFrame);
    EXPECT_EQ(spring.Open->activeSelf(), !c.pressed);
    EXPECT_EQ(spring.Close->activeSelf(), c.pressed);
  }
}

TEST_F(Spring, APressDuringThePressTimeDoesNotRestartTheCountdown) {
  BuildLevel();
  SpringBoxJump& spring = *Make(10);
  GameObject* crate = Crate({5, 3});
  world_.Tick(kFrame);
  spring.OnKitCollisionStay(Touch(crate, {0, -1}, {0, 1}));
  const double pressed = world_.time().time;
  Run(0.2f);
  spring.OnKitCollisionStay(Touch(crate, {0, -1}, {0, 1}));
  ASSERT_TRUE(RunUntil(1, [&] { return !spring.m_isActivated; }));
  const double thrown = world_.time().time - pressed;
  EXPECT_GE(thrown, spring.ActivationTime);
  EXPECT_LT(thrown, spring.ActivationTime + 0.05);
  EXPECT_EQ(record().CountPlays("spring_down"), 1);
  // A plain body is thrown with a force (an impulse here) along the spring's up: mass 1, so Impulse.
  Run(0.05f);
  EXPECT_NEAR(crate->GetComponent<Body2D>()->velocity().y, spring.Impulse, 1e-3f);
  EXPECT_EQ(record().CountPlays("spring_up"), 1);
}

// A character with its own movement record has its velocity replaced, whatever it was, and the throw
// makes no sound; a tilted spring throws it sideways as well.
TEST_F(Spring, ACharacterGetsItsVelocityReplacedSilently) {
  BuildLevel();
  GameObject* runner = Crate({5, 3});
  auto* controller = runner->AddComponent<PlatformCharacterController>();
  controller->setEnabled(false);  // the record stays as the spring leaves it
  ::PlatformCharacterPhysics& movement = controller->PlatformCharacterPhysics();
  for (float tilt : {0.0f, -20.0f}) {
    SCOPED_TRACE(tilt);
    SpringBoxJump& spring = *Make(10 + tilt, tilt);
    world_.Tick(kFrame);
    movement.Velocity({3, -7, 0});
    spring.OnKitCollisionStay(Touch(runner, {0, -1}, spring.transform().up()));
    Run(0.4f);
    const Vector2 up = spring.transform().up();
    const Vector3 velocity = movement.Velocity();
    EXPECT_NEAR(velocity.x, up.x * spring.Impulse, 1e-4f);
    EXPECT_NEAR(velocity.y, up.y * spring.Impulse, 1e-4f);
    EXPECT_EQ(runner->GetComponent<Body2D>()->velocity(), (Vector2{0, 0}));
  }
  EXPECT_GT(movement.Velocity().x, 1);  // the tilted one, leaning right
  EXPECT_EQ(record().CountPlays("spring_up"), 0);
  EXPECT_EQ(record().CountPlays("spring_down"), 2);
}

TEST_F(Spring, APressWithNothingToThrowIsReleasedQuietly) {
  BuildLevel();
  SpringBoxJump& spring = *Make(10);
  GameObject* scenery = world_.CreateObject("Scenery");
  world_.Tick(kFrame);
  spring.OnKitCollisionStay(Touch(scenery, {0, -1}, {0, 1}));
  Run(0.5f);
  EXPECT_FALSE(spring.m_isActivated);
  EXPECT_TRUE(spring.Open->activeSelf());
  EXPECT_EQ(record().CountPlays("spring_up"), 0);
}

// A plain Box2D body falling on it (no kit collider) presses it through the engine's contact report.
TEST_F(Spring, APlainFallingBodyIsThrownBack) {
  BuildLevel();
  SpringBoxJump& spring = *Make(10);
  GameObject* crate = world_.CreateObject("Crate");
  auto* body = crate->AddComponent<Body2D>();
  body->setFreezeRotation(true);
  crate->AddComponent<BoxCollider2D>()->setSize({0.1f, 0.1f});
  const Vector3 at = spring.transform().position();
  crate->transform().setPosition({at.x, at.y + 0.4f, 0});
  ASSERT_TRUE(RunUntil(2, [&] { return spring.m_isActivated; }));
  ASSERT_TRUE(RunUntil(1, [&] { return body->velocity().y > 1; }));
  EXPECT_EQ(record().CountPlays("spring_up"), 1);
}

// The level hero lands on it, it gives under him, and a moment later throws him far higher than a jump,
// up through a one-way floor that then holds him.
TEST_F(Spring, ThrowsTheHeroUpThroughAOneWayFloorThatHoldsHim) {
  BuildLevel();
  SpringBoxJump& spring = *Make(10);
  GameObject* floor = world_.CreateObject("OneWayFloor", root_);
  floor->setLayer(HeroPrefab::kLayerOneWay);
  floor->AddComponent<BoxCollider2D>()->setSize({4 * kTile, kTile / 2});
  floor->transform().setLocalPosition({10.5f * kTile, 6.75f * kTile, 0});
  const float floorTop = 7 * kTileWorld;
  Start(30);
  DropHeroOn(spring);
  ASSERT_TRUE(RunUntil(1, [&] { return spring.m_isActivated; }));
  EXPECT_TRUE(spring.Close->activeSelf());
  EXPECT_FALSE(spring.Open->activeSelf());
  EXPECT_EQ(record().CountPlays("spring_down"), 1);
  float highest = HeroPos().y;
  bool belowFloorWhileRising = false;
  for (int i = 0; i < 180; ++i) {
    world_.Tick(kFrame);
    if (HeroPos().y > highest) {
      highest = HeroPos().y;
      belowFloorWhileRising = belowFloorWhileRising || HeroPos().y < floorTop - 0.2f;
    }
  }
  EXPECT_TRUE(belowFloorWhileRising);
  EXPECT_GT(highest, floorTop + 0.3f);
  // Held on top of the floor, not dropped back onto the spring.
  EXPECT_NEAR(HeroPos().y, floorTop, 0.01f);
  EXPECT_TRUE(control().IsGrounded());
  EXPECT_EQ(record().CountPlays("spring_up"), 1);  // he is a plain body to the spring
}

TEST_F(Spring, TheHeroWalkingIntoItsSideIsStoppedNotThrown) {
  BuildLevel();
  SpringBoxJump& spring = *Make(10);
  Start(6);
  control().ToRightEnter();
  bool pressed = false;
  for (int i = 0; i < 90; ++i) {
    world_.Tick(kFrame);
    pressed = pressed || spring.m_isActivated;
  }
  control().ToRightExit();
  EXPECT_FALSE(pressed);
  EXPECT_LT(HeroPos().x, spring.transform().position().x);
  EXPECT_NEAR(HeroPos().y, 0, 0.01f);
  EXPECT_EQ(record().CountPlays("spring_down"), 0);
}
