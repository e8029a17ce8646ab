/*
 * Checks a single Weapon without any boss: its flight, the put-away two seconds after a throw, a
 * second throw after a recall, and its spin. Each test builds a Thrown, whose weapon starts
 * switched off, throws it with StartRun and then steps the world by frames.
 */
#include <gtest/gtest.h>

#include "enemies/Weapon.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/CircleCollider2D.h"

namespace {
constexpr float kFrame = 1.0f / 60;

struct Thrown {
  World world{3};
  Weapon* weapon = nullptr;
  Thrown() {
    world.MakeCurrent();
    // The object is switched off before this scope closes, so it begins as a pooled weapon does:
    // put away until thrown.
    World::BuildScope scope(world);
    GameObject* g = world.CreateObject("Weapon");
    g->tag = "Weapon";
    g->AddComponent<Body2D>();
    auto* circle = g->AddComponent<CircleCollider2D>();
    circle->setTrigger(true);
    weapon = g->AddComponent<Weapon>();
    g->SetActive(false);
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) world.Tick(kFrame);
  }
  GameObject& object() const { return weapon->gameObject(); }
};
}  // namespace

TEST(BossWeapon, FliesFromTheThrowingPointAndIsPutAwayTwoSecondsLater) {
  Thrown t;
  // The velocity comes first and the throwing point second.
  t.weapon->StartRun({1.5f, 3, 9}, {2, 1, 0});
  EXPECT_TRUE(t.object().activeSelf());
  EXPECT_EQ(t.object().transform().position(), Vector3(2, 1, 0));
  t.Run(0.5f);
  const Vector3 p = t.object().transform().position();
  // 2 + 1.5 * 0.5 = 2.75; the tolerance is two frames of travel at 0.025 each.
  EXPECT_NEAR(p.x, 2 + 1.5f * 0.5f, 0.05f);  // under its own physics: x steady, y arcs
  EXPECT_GT(p.y, 1.0f);
  // Now 1.9 seconds after the throw, and 2.1 after the next run, on either side of the two-second
  // limit.
  t.Run(1.4f);
  EXPECT_TRUE(t.object().activeSelf());
  t.Run(0.2f);
  EXPECT_FALSE(t.object().activeSelf());
}

// Recalled in flight and thrown anew: the first throw's put-away must not cut the second short.
TEST(BossWeapon, ARecalledWeaponFliesItsFullTimeAgain) {
  Thrown t;
  t.weapon->StartRun({1, 0, 0}, {0, 0, 0});
  t.Run(1.5f);
  t.weapon->ResetDefaul();
  EXPECT_FALSE(t.object().activeSelf());
  t.weapon->StartRun({1, 0, 0}, {0, 0, 0});
  // The first throw's put-away would have fallen 0.5 seconds into this flight, so still flying at
  // 1.0 shows that the recall cancelled it.
  t.Run(1.0f);
  EXPECT_TRUE(t.object().activeSelf());
  t.Run(1.1f);
  EXPECT_FALSE(t.object().activeSelf());
}

TEST(BossWeapon, SpinsTheWayItIsThrownUntilPutAway) {
  Thrown t;
  t.weapon->spinPeriod = 0.5f;
  t.weapon->StartRun({-1, 0, 0}, {0, 0, 0});
  t.Run(0.2f);
  const float turned = t.object().transform().localRotation();
  EXPECT_GT(turned, 0.0f);  // thrown left: turns counter-clockwise
  t.Run(0.6f);
  // At 0.8 seconds the 0.5-second turn has been completed once and the angle keeps growing instead
  // of starting again from 0.
  EXPECT_GT(t.object().transform().localRotation(), 360.0f);  // on past the first turn
  t.Run(1.5f);
  EXPECT_FALSE(t.object().activeSelf());
  // Putting the weapon away must end the spin as well, or it would go on turning a hidden object.
  EXPECT_FALSE(t.world.tweens().IsRunning(t.object(), TweenKind::LocalRotation));
}
