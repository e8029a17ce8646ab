/*
 * Checks the engine's 2D physics through small worlds: contact reports, ray casts, layer rules,
 * body settings, and what happens when pieces are switched off, rescaled, destroyed or unloaded.
 * Objects are set up first, then Steps advances time by 0.02 seconds per step, and a Probe keeps
 * the reports as strings named after the other object. Clearing a Probe between phases makes later
 * counts cover the new phase alone. Moves and rescaling by code take effect at the next step,
 * whereas switching a collider or object off ends its contacts at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Log.h"
#include "engine/SceneRegistry.h"
#include "tests/physics/Scene2D.h"

namespace {

// A kinematic body keeps the velocity it is given and feels no gravity, so the lift's position
// follows directly from the step count.
GameObject* MakeLift(World& w, Vector2 at, Vector2 velocity) {
  GameObject* lift = MakeBox(w, "lift", at, {0.48f, 0.08f});
  auto* body = lift->AddComponent<Body2D>();
  body->setBodyType(BodyType2D::Kinematic);
  body->setVelocity(velocity);
  return lift;
}

// The marker has no Body2D and the lift's is kinematic, so the reports must come from overlap
// alone, with no dynamic body in the pair.
TEST(Physics, KinematicBodyMeetsStaticTriggerWithEnterStayExitOnBothSides) {
  World w;
  GameObject* marker = MakeBox(w, "marker", {0, 1.0f}, {0.32f, 0.16f}, true);
  auto* markerProbe = marker->AddComponent<Probe>();
  GameObject* lift = MakeLift(w, {0, 0}, {0, 1.5f});
  auto* liftProbe = lift->AddComponent<Probe>();
  Steps(w, 100);  // rises 3 units, through the marker and out again
  EXPECT_EQ(markerProbe->Count("trigger enter lift"), 1);
  EXPECT_EQ(markerProbe->Count("trigger exit lift"), 1);
  EXPECT_EQ(liftProbe->Count("trigger enter marker"), 1);
  EXPECT_EQ(liftProbe->Count("trigger exit marker"), 1);
  // Touching from 1.0 - 0.08 - 0.04 to 1.0 + 0.08 + 0.04 at 1.5 units/s: 0.24 / 0.03 = 8 steps.
  EXPECT_NEAR(markerProbe->Count("trigger stay lift"), 8, 1);
  // Enter comes before the stays, exit after them.
  auto& e = markerProbe->events;
  EXPECT_EQ(e.front(), "trigger enter lift");
  EXPECT_EQ(e.back(), "trigger exit lift");
}

TEST(Physics, AreaMovedByCodeMeetsARestingBody) {
  World w;
  MakeBox(w, "ground", {0, -0.08f}, {4.0f, kTile});
  GameObject* enemy = w.CreateObject("enemy");
  enemy->transform().setPosition({1.0f, 0.3f, 0});
  enemy->AddComponent<Body2D>();
  enemy->AddComponent<BoxCollider2D>()->setSize({kTile, kTile});  // a solid, so it rests on the ground
  auto* probe = enemy->AddComponent<Probe>();
  GameObject* area = MakeBox(w, "area", {-1.0f, 0.5f}, {0.4f, 1.0f}, true);  // like the view's activation area
  Steps(w, 80);  // the enemy settles and Box2D lets it sleep
  ASSERT_EQ(probe->Count("trigger enter area"), 0);
  // The area goes 3 units, from -1.0 to 2.0. Its right edge reaches the enemy's left side at 0.92
  // after about 35 steps and its left edge ends at 1.8, past the enemy, so one pass must give one
  // enter and one exit although the enemy was at rest.
  for (int i = 0; i < 60; ++i) {
    area->transform().Translate({0.05f, 0, 0});
    w.Tick(kStep);
  }
  EXPECT_EQ(probe->Count("trigger enter area"), 1);
  EXPECT_EQ(probe->Count("trigger exit area"), 1);
}

TEST(Physics, BallLandingGivesSolidContactsWithNormalAndImpactVelocity) {
  World w;
  GameObject* ground = MakeBox(w, "ground", {0, -0.08f}, {4.0f, kTile});
  auto* groundProbe = ground->AddComponent<Probe>();
  GameObject* ball = w.CreateObject("ball");
  ball->transform().setPosition({0, 1.0f, 0});
  ball->AddComponent<Body2D>();
  ball->AddComponent<CircleCollider2D>()->setRadius(0.08f);
  auto* probe = ball->AddComponent<Probe>();
  Steps(w, 60);
  ASSERT_EQ(probe->Count("collision enter ground"), 1);
  const Collision2D& hit = probe->collisions.front();
  EXPECT_EQ(hit.gameObject, ground);
  EXPECT_EQ(hit.body, nullptr);
  ASSERT_GE(hit.contactCount, 1);
  EXPECT_NEAR(hit.contacts[0].normal.y, 1.0f, 1e-4f);  // out of the ground, towards the ball
  EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.02f);
  // Falling 0.92 gives about 4.2 units/s; the ground's view of it points down, the ball's up.
  EXPECT_NEAR(hit.relativeVelocity.y, std::sqrt(2 * 9.8f * 0.92f), 0.25f);
  ASSERT_FALSE(groundProbe->collisions.empty());
  EXPECT_NEAR(groundProbe->collisions.front().relativeVelocity.y, -hit.relativeVelocity.y, 1e-5f);
  EXPECT_NEAR(groundProbe->collisions.front().contacts[0].normal.y, -1.0f, 1e-4f);
  EXPECT_GT(probe->Count("collision stay ground"), 10);

  // Switching the ground's collider off ends the contact at once, and the ball falls.
  probe->Clear();
  ground->GetComponent<BoxCollider2D>()->setEnabled(false);
  // No step has run since the switch, so the exit is delivered inside setEnabled. It carries no
  // contact points, and the steps that follow must not report it again.
  EXPECT_EQ(probe->events, std::vector<std::string>{"collision exit ground"});
  EXPECT_EQ(probe->collisions.back().contactCount, 0);
  Steps(w, 20);
  EXPECT_LT(Pos(ball).y, -0.3f);
  EXPECT_EQ(probe->Count("collision exit ground"), 1);
}

TEST(Physics, SwitchingAColliderOrItsObjectOffEndsTriggersWithExits) {
  struct Case {
    const char* how;
    bool deactivate;
  };
  for (Case c : {Case{"collider disabled", false}, Case{"object deactivated", true}}) {
    SCOPED_TRACE(c.how);
    World w;
    GameObject* marker = MakeBox(w, "marker", {0, 0}, {0.5f, 0.5f}, true);
    auto* markerProbe = marker->AddComponent<Probe>();
    // The lift stands still inside the marker, so only the switching can begin or end the contact.
    GameObject* lift = MakeLift(w, {0, 0}, {0, 0});
    auto* liftProbe = lift->AddComponent<Probe>();
    Steps(w, 3);
    ASSERT_EQ(liftProbe->Count("trigger enter marker"), 1);
    liftProbe->Clear();
    markerProbe->Clear();
    if (c.deactivate) marker->SetActive(false);
    else marker->GetComponent<BoxCollider2D>()->setEnabled(false);
    EXPECT_EQ(liftProbe->events, std::vector<std::string>{"trigger exit marker"});
    // The marker's own components hear of it only while its object is still on.
    EXPECT_EQ(markerProbe->Count("trigger exit lift"), c.deactivate ? 0 : 1);
    Steps(w, 3);
    EXPECT_EQ(liftProbe->Count("trigger enter marker"), 0);
    // Back on: a new contact begins.
    if (c.deactivate) marker->SetActive(true);
    else marker->GetComponent<BoxCollider2D>()->setEnabled(true);
    Steps(w, 1);
    EXPECT_EQ(liftProbe->Count("trigger enter marker"), 1);
  }
}

TEST(Physics, RayCastsSeeOnlyTheirLayersAndIncludeTriggers) {
  World w;
  MakeBox(w, "near", {1.0f, 0}, {0.2f, 0.2f}, false, 3);
  MakeBox(w, "sensor", {1.5f, 0}, {0.2f, 0.2f}, true, 4);
  MakeBox(w, "far", {2.0f, 0}, {0.2f, 0.2f}, false, 4);
  struct Case {
    uint32_t mask;
    const char* expect;  // nullptr: nothing hit
    float distance;
  };
  // Sensor and far share layer 4, so mask 1 << 4 shows both that triggers are hit and that the
  // nearer one wins. Distances run to the near face: 1.5 - 0.1 = 1.4. No step has run yet, so new
  // colliders must be visible to rays right away.
  for (Case c : {Case{Physics2D::kAllLayers, "near", 0.9f}, Case{1u << 4, "sensor", 1.4f}, Case{1u << 3, "near", 0.9f},
                 Case{1u << 7, nullptr, 0}}) {
    SCOPED_TRACE(c.mask);
    RaycastHit2D hit;
    bool found = w.Service<Physics2D>().Raycast({0, 0}, {1, 0}, 5.0f, hit, c.mask);
    ASSERT_EQ(found, c.expect != nullptr);
    if (!found) continue;
    EXPECT_EQ(hit.collider->gameObject().name, c.expect);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    EXPECT_NEAR(hit.point.x, c.distance, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);
  }
  RaycastHit2D endless;
  ASSERT_TRUE(w.Service<Physics2D>().Raycast({0, 0}, {1, 0}, std::numeric_limits<float>::infinity(), endless, 1u << 4));
  EXPECT_NEAR(endless.distance, 1.4f, 1e-3f);
  RaycastHit2D none;
  EXPECT_FALSE(w.Service<Physics2D>().Raycast({0, 0}, {1, 0}, 0.5f, none));  // too short
  EXPECT_FALSE(w.Service<Physics2D>().Raycast({0, 0}, {0, 0}, 5.0f, none));  // no direction
}

TEST(Physics, LayerMatrixRulesContactsAndTriggers) {
  World w;
  Physics2D& physics = w.Service<Physics2D>();
  // Set as (2, 3) and asked as (3, 2): the rule holds in either order. Ground and marker are on 2
  // and the ball on 3, so it must pass both without a report.
  physics.IgnoreLayerCollision(2, 3);
  EXPECT_FALSE(physics.LayersCollide(3, 2));
  EXPECT_TRUE(physics.LayersCollide(2, 2));
  MakeBox(w, "ground", {0, -0.08f}, {4.0f, kTile}, false, 2);
  GameObject* marker = MakeBox(w, "marker", {0, 0.6f}, {0.5f, 0.2f}, true, 2);
  auto* markerProbe = marker->AddComponent<Probe>();
  GameObject* ball = w.CreateObject("ball");
  ball->setLayer(3);
  ball->transform().setPosition({0, 1.0f, 0});
  ball->AddComponent<Body2D>();
  ball->AddComponent<CircleCollider2D>()->setRadius(0.08f);
  auto* probe = ball->AddComponent<Probe>();
  Steps(w, 60);
  EXPECT_LT(Pos(ball).y, -1.0f);  // through the ground
  EXPECT_TRUE(probe->events.empty());
  EXPECT_TRUE(markerProbe->events.empty());
  // Quiet mode covers just the call that is expected to complain. The message is still captured,
  // which the Contains check relies on.
  Log::SetQuiet(true);
  physics.IgnoreLayerCollision(5, 99);
  Log::SetQuiet(false);
  EXPECT_TRUE(Log::Contains("layer out of range"));
}

TEST(Physics, BodyFollowsItsSettings) {
  World w;
  // The bodies after the first are moved from the origin to places 5 units apart before any step
  // runs, so none touches another and each shows its own settings alone.
  auto make = [&](const char* name) {
    GameObject* g = w.CreateObject(name);
    auto* b = g->AddComponent<Body2D>();
    g->AddComponent<BoxCollider2D>()->setSize({0.2f, 0.2f});
    return b;
  };
  Body2D* frozen = make("frozen");
  frozen->setFreezePositionX(true);
  frozen->setVelocity({1.0f, 0});
  Body2D* heavy = make("heavy");
  heavy->setMass(2.0f);
  heavy->setGravityScale(0);
  heavy->transform().setPosition({5, 0, 0});
  heavy->AddForce({0.1f, 0}, ForceMode2D::Impulse);
  Body2D* floating = make("kinematic");
  floating->setBodyType(BodyType2D::Kinematic);
  floating->transform().setPosition({10, 0, 0});
  Body2D* dragged = make("dragged");
  dragged->setGravityScale(0);
  dragged->setDrag(5);
  dragged->transform().setPosition({15, 0, 0});
  dragged->setVelocity({1.0f, 0});
  Steps(w, 50);
  EXPECT_EQ(Pos(frozen).x, 0.0f);
  EXPECT_LT(Pos(frozen).y, -4.0f);                 // still falls
  // An impulse of 0.1 on a mass of 2 gives 0.05 units/s. With neither gravity nor contacts it
  // stays so, and the 50 steps, one second, carry the body 0.05 units.
  EXPECT_NEAR(heavy->velocity().x, 0.05f, 1e-5f);  // impulse over mass
  EXPECT_NEAR(Pos(heavy).x, 5.0f + 0.05f * 1.0f, 1e-3f);
  EXPECT_EQ(Pos(floating), Vector2(10, 0));  // no gravity on kinematic bodies
  // Drag divides the velocity by 1 + 5 * 0.02 = 1.1 per step, which leaves about 0.0085 of the
  // starting 1.0 after 50 steps.
  EXPECT_NEAR(dragged->velocity().x, std::pow(1 / (1 + 5 * kStep), 50), 1e-3f);
  // Moving the transform by code moves the body before the next step.
  floating->transform().setPosition({12, 3, 0});
  Steps(w, 1);
  EXPECT_NEAR(floating->position().x, 12.0f, 1e-6f);
  EXPECT_EQ(Pos(floating), Vector2(12, 3));
}

TEST(Physics, ColliderShapeFollowsTheWorldScale) {
  World w;
  GameObject* marker = MakeBox(w, "marker", {0.3f, 0}, {0.1f, 0.1f}, true);
  auto* probe = marker->AddComponent<Probe>();
  GameObject* hero = w.CreateObject("hero");
  auto* body = hero->AddComponent<Body2D>();
  body->setBodyType(BodyType2D::Kinematic);
  GameObject* sensor = w.CreateObject("sensor", &hero->transform());
  sensor->AddComponent<BoxCollider2D>()->setSize({0.2f, 0.2f});  // reaches x = 0.1, the marker starts at 0.25
  Steps(w, 5);
  ASSERT_EQ(probe->Count("trigger enter sensor"), 0);
  hero->transform().setLocalScale({3, 3, 1});  // now reaches 0.3
  Steps(w, 1);
  EXPECT_EQ(probe->Count("trigger enter sensor"), 1);
  // The child's reports also reach the body's object.
  hero->transform().setLocalScale({1, 1, 1});
  // Added after the scale was set back but before the step, and it still hears the exit: the new
  // shape is taken up when the world steps, not when the scale is set.
  auto* heroProbe = hero->AddComponent<Probe>();
  Steps(w, 1);
  EXPECT_EQ(heroProbe->Count("trigger exit marker"), 1);
}

TEST(Physics, BodiesTakeTheirCollidersAlongAndOutOfTheWorld) {
  World w;
  GameObject* crate = MakeBox(w, "crate", {0, 1.0f}, {0.2f, 0.2f});
  Steps(w, 1);
  auto* body = crate->AddComponent<Body2D>();  // the collider moves from its own static body onto this one
  body->setGravityScale(0);
  body->setVelocity({1.0f, 0});
  Steps(w, 10);
  auto* box = crate->GetComponent<BoxCollider2D>();
  EXPECT_EQ(box->attachedBody(), body);
  RaycastHit2D hit;
  Physics2D& physics = w.Service<Physics2D>();
  // After 10 steps at 1.0 the crate spans x = 0.1 to 0.3. Its old place ended at 0.1, so a ray
  // going up at x = 0.2 hits only if the collider moved along.
  ASSERT_TRUE(physics.Raycast({0.2f, 0}, {0, 1}, 3, hit));  // it went right with its body
  EXPECT_EQ(hit.collider, box);

  body->setEnabled(false);
  box->setOffset({0.01f, 0});  // rebuilt while the body is off: still out of the world
  Steps(w, 2);
  EXPECT_FALSE(physics.Raycast({0.2f, 0}, {0, 1}, 3, hit));
  body->setEnabled(true);
  Steps(w, 1);
  EXPECT_TRUE(physics.Raycast({0.2f, 0}, {0, 1}, 3, hit));

  // Destroyed objects end their contacts without reports.
  GameObject* marker = MakeBox(w, "marker", Pos(crate), {0.5f, 0.5f}, true);
  auto* probe = crate->AddComponent<Probe>();
  Steps(w, 1);
  ASSERT_EQ(probe->Count("trigger enter marker"), 1);
  // Unlike switching off, destroying the marker gives the crate no exit, so code that pairs enters
  // with exits cannot count on one here. The tracker must still drop the pair, or it would keep a
  // contact with an object that is gone.
  w.Destroy(marker);
  Steps(w, 2);
  EXPECT_EQ(probe->Count("trigger exit marker"), 0);
  EXPECT_EQ(w.Service<Physics2D>().tracker().pairCount(), 0u);
}

// A scene of level pieces for the unload test.
bool BuildLevel(World& w) {
  MakeBox(w, "ground", {0, -0.08f}, {4.0f, kTile});
  MakeBox(w, "area", {0, 0.5f}, {1.0f, 1.0f}, true);
  KitRectCollider* kit = MakeKitBox(w, "hero", {0, 0.3f});
  kit->gameObject().AddComponent<BoxCollider2D>()->setTrigger(true);
  GameObject* ball = w.CreateObject("ball");
  ball->transform().setPosition({0.5f, 1.0f, 0});
  ball->AddComponent<Body2D>();
  ball->AddComponent<CircleCollider2D>()->setRadius(0.08f);
  return true;
}

TEST(Physics, SceneUnloadEndsContactsQuietlyAndKeepsPersistentBodies) {
  SceneRegistry::RegisterScene("physics_level", 900, BuildLevel);
  SceneRegistry::RegisterScene("physics_empty", 901, [](World&) { return true; });
  World w;
  ASSERT_TRUE(w.LoadSceneNow("physics_level"));
  GameObject* keeper = w.CreateObject("keeper");
  // The centre of the area, so the two overlap from the start. Both are triggers and are still
  // expected to report each other.
  keeper->transform().setPosition({0, 0.5f, 0});
  keeper->AddComponent<Body2D>()->setBodyType(BodyType2D::Kinematic);
  keeper->AddComponent<BoxCollider2D>()->setTrigger(true);
  auto* probe = keeper->AddComponent<Probe>();
  // Must come before the next load, or the keeper would be destroyed with the scene and probe
  // would point at a component that is gone.
  w.DontDestroyOnLoad(keeper);
  Steps(w, 30);
  ASSERT_EQ(probe->Count("trigger enter area"), 1);
  probe->Clear();
  ASSERT_TRUE(w.LoadSceneNow("physics_empty"));
  EXPECT_TRUE(probe->events.empty());  // no exits from a scene being taken down
  EXPECT_EQ(w.Find("hero"), nullptr);
  // The survivor goes on in the next scene, and meets new pieces.
  ASSERT_TRUE(w.LoadSceneNow("physics_level"));
  Steps(w, 2);
  // The probe was cleared before the unload, so this enter belongs to the newly built area. A
  // contact left over from the old scene could show up as a late exit.
  EXPECT_EQ(probe->Count("trigger enter area"), 1);
  EXPECT_EQ(probe->Count("trigger exit area"), 0);
}

}  // namespace
