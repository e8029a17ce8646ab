/*
 * Puts a kit box into small tile and box worlds and checks where it stops, what its skins touch
 * and what it reports. Geometry comes from LevelGeometry or MakeBox, the kit from MakeKitBox, and
 * time then advances in steps of 0.02 seconds. Position and skin queries show the state after the
 * last step, while a Probe gathers reports until it is cleared, so front() gives the first meeting
 * and back() the latest. Several tests run with and without a contact area, because both ways of
 * finding neighbours must give the same result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Log.h"
#include "tests/physics/Scene2D.h"

namespace {

// Moves its object by code each step, as the game's walking does.
class Mover : public Component {
 public:
  Vector2 velocity;

 protected:
  void Step(float dt) override { transform().Translate(Vector3(velocity * dt)); }
};

// Half the default MakeKitBox size of 0.16 by 0.24. A kit standing on a surface has its centre
// kHalfH above it; one pressed against a wall has it kHalfW from the face.
constexpr float kHalfH = 0.12f, kHalfW = 0.08f;

// Ground two tiles thick whose top is at y = 0, from x = 0 to 3.2.
void Ground(World& w) { LevelGeometry::Build(w, GridFrom({"####################", "####################"}), nullptr); }

TEST(Kit, FallsOntoMergedTilesAndRestsWithoutJitter) {
  Log::ClearCaptured();
  World w;
  // The empty top row takes up y = 0.16 down to 0, which puts the ground's top at 0 and the kit's
  // resting centre at 0.12.
  auto built = LevelGeometry::Build(w, GridFrom({"..........", "##########", "##########"}, {0, kTile}));
  ASSERT_EQ(built.colliders, 1);  // both rows merge into one box
  KitRectCollider* kit = MakeKitBox(w, "hero", {0.8f, 0.6f});
  auto* probe = kit->gameObject().AddComponent<Probe>();
  Steps(w, 100);

  const Vector2 rest = Pos(kit);
  EXPECT_NEAR(rest.y, kHalfH, 1e-4f);
  EXPECT_NEAR(rest.x, 0.8f, 1e-6f);
  probe->Clear();
  for (int i = 0; i < 200; ++i) {
    w.Tick(kStep);
    // Compared with the settled position and not with 0.12, so the small error allowed above
    // cannot hide movement from one step to the next.
    ASSERT_EQ(Pos(kit), rest) << "moved at step " << i;
    for (int r = 0; r < kit->CheckPointCount(KitSide::Bottom); ++r)
      ASSERT_TRUE(kit->SkinRayTouches(KitSide::Bottom, r));
    ASSERT_FALSE(kit->SkinTouches(KitSide::Left));
    ASSERT_FALSE(kit->SkinTouches(KitSide::Right));
    ASSERT_LE(kit->RelativeVelocity().y, 1e-5f);
  }
  EXPECT_EQ(kit->body()->velocity().y, 0.0f);  // gravity does not pile up while resting
  ASSERT_FALSE(probe->sides.empty());          // it is held up against gravity every step
  EXPECT_GT(probe->sides.back().impulse.y, 0.0f);
  EXPECT_EQ(probe->sides.back().gameObject->tag, "Tile_Ground");
  EXPECT_FALSE(Log::Contains("ERROR"));
}

TEST(Kit, WallStopsWalkingAndSideReportCarriesSidewaysImpulse) {
  for (bool area : {false, true}) {
    SCOPED_TRACE(area ? "with a contact area" : "bare");
    World w;
    LevelGeometry::Build(w, GridFrom({"......B...", "......B...", "##########"}, {0, 3 * kTile}));
    // Ground top at y = 0.16; the wall's left face at x = 0.96.
    KitRectCollider* kit = MakeKitBox(w, "hero", {0.5f, kTile + kHalfH}, {0.16f, 0.24f}, area);
    auto* probe = kit->gameObject().AddComponent<Probe>();
    // At 0.7 units/s a step walks 0.014. From 0.5 to the wall stop at 0.88 takes about 28 steps,
    // so the rest of the 60 press against the wall.
    kit->gameObject().AddComponent<Mover>()->velocity = {0.7f, 0};
    Steps(w, 60);

    EXPECT_NEAR(Pos(kit).x, 0.96f - kHalfW, 1e-4f);
    EXPECT_NEAR(Pos(kit).y, kTile + kHalfH, 1e-4f);
    EXPECT_TRUE(kit->SkinTouches(KitSide::Right));
    EXPECT_TRUE(kit->SkinTouches(KitSide::Bottom));
    EXPECT_FALSE(kit->horizontallyStuck());
    ASSERT_FALSE(probe->sides.empty());
    const KitSideCollision& last = probe->sides.back();
    EXPECT_NEAR(last.impulse.x, -0.7f * kStep, 1e-4f);  // this step's walk, taken back
    ASSERT_GE(last.contactCount, 2);
    // The wall comes first, so a walker that checks the first contact sees a steep one.
    EXPECT_NEAR(last.contacts[0].normal.x, -1.0f, 1e-5f);
    EXPECT_LE(last.contacts[0].normal.Dot({0, 1}), KitRectCollider::SlopeThreshold);
    EXPECT_EQ(last.contacts[0].collider->gameObject().tag, "Tile_Box");
    // Wall and ground are both touched but the report names one object, the one of the first
    // contact.
    EXPECT_EQ(last.gameObject->tag, "Tile_Box");
    EXPECT_NEAR(last.contacts[1].normal.y, 1.0f, 1e-5f);
  }
}

TEST(Kit, OneWayFloorLetsItUpThroughAndHoldsItFromAbove) {
  constexpr int kOneWayLayer = 5;
  struct Case {
    bool oneWay;
    bool endsOnTop;
  };
  for (Case c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.oneWay ? "one-way floor" : "solid floor");
    World w;
    Ground(w);
    // A one-tile floor from x = 0.48 to 1.28, its top at y = 0.8.
    GameObject* floor = MakeBox(w, "floor", {0.88f, 0.8f - kTile / 2}, {0.8f, kTile}, false, kOneWayLayer);
    KitRectCollider* kit = MakeKitBox(w, "hero", {0.88f, kHalfH});
    // The solid mask leaves out the floor's layer and the one-way mask names it, so the floor
    // holds the kit only from above. The solid case restores the full mask with
    // OneWayCollisionDown still set, and the floor must then block from below too.
    kit->LayerCollision = Physics2D::kAllLayers & ~(1u << kOneWayLayer);
    kit->OneWayCollisionDown = 1u << kOneWayLayer;
    if (!c.oneWay) kit->LayerCollision = Physics2D::kAllLayers;
    Steps(w, 2);
    kit->body()->setVelocity({0, 4.5f});  // rises about 1.03 if nothing stops it
    float highest = Pos(kit).y;
    // The peak is tracked per step because the flight ends long before the loop does: 4.5 / 9.8 is
    // about 0.46 seconds of rise, or 23 steps.
    for (int i = 0; i < 150; ++i) {
      w.Tick(kStep);
      highest = std::max(highest, Pos(kit).y);
    }
    if (c.endsOnTop) {
      EXPECT_GT(highest - kHalfH, 0.8f);  // its feet went past the floor
      EXPECT_NEAR(Pos(kit).y, 0.8f + kHalfH, 1e-4f);
      EXPECT_TRUE(kit->SkinTouches(KitSide::Bottom));
      EXPECT_EQ(kit->TouchedCollider(KitSide::Bottom), floor->GetComponent<BoxCollider2D>());
    } else {
      EXPECT_NEAR(highest + kHalfH, 0.8f - kTile, 1e-4f);  // its head met the floor's underside
      EXPECT_NEAR(Pos(kit).y, kHalfH, 1e-4f);
    }
  }
}

// At 20 units/s a step covers 0.4, as much as the floor's 0.16 plus the kit's 0.24, so looking at
// end positions alone could step right over the floor. The phases shift the start height, so steps
// end at different places around the floor's top.
TEST(Kit, FastFallsDoNotPassAOneTileFloor) {
  constexpr int kOneWayLayer = 6;
  for (bool area : {false, true})
    for (bool oneWay : {false, true})
      for (float speed : {5.0f, 20.0f})
        for (float phase : {0.0f, 0.037f, 0.113f, 0.29f, 0.391f}) {
          SCOPED_TRACE(testing::Message() << (oneWay ? "one-way" : "solid") << " at " << speed << " from +" << phase
                                          << (area ? " with a contact area" : ""));
          World w;
          // A floating floor, nothing under it: its top at y = 0.16.
          MakeBox(w, "floor", {0.8f, kTile / 2}, {1.6f, kTile}, false, oneWay ? kOneWayLayer : 0);
          KitRectCollider* kit = MakeKitBox(w, "hero", {0.8f, 1.2f + phase}, {0.16f, 0.24f}, area);
          if (oneWay) {
            kit->LayerCollision = 1u;
            kit->OneWayCollisionDown = 1u << kOneWayLayer;
          }
          kit->body()->setVelocity({0, -speed});
          Steps(w, 40);
          EXPECT_NEAR(Pos(kit).y, kTile + kHalfH, 1e-4f);
          EXPECT_TRUE(kit->SkinTouches(KitSide::Bottom));
        }
}

TEST(Kit, TriggerStayGoesToTheTriggersOwnerWithTheNormalOfTheSideMet) {
  struct Case {
    const char* name;
    Vector2 start;
    Vector2 walk;
    Vector2 normal;
  };
  // A walker-sized trigger standing on the ground at x = 1.6.
  for (bool area : {false, true})
    for (Case c :
         {Case{"landing", {1.6f, 0.9f}, {0, 0}, {0, 1}}, Case{"walking in", {1.0f, kHalfH}, {0.7f, 0}, {-1, 0}}}) {
      SCOPED_TRACE(testing::Message() << c.name << (area ? " with a contact area" : ""));
      World w;
      Ground(w);
      GameObject* walker = MakeBox(w, "walker", {1.6f, kTile / 2}, {kTile, kTile}, true);
      auto* owner = walker->AddComponent<Probe>();
      KitRectCollider* kit = MakeKitBox(w, "hero", c.start, {0.16f, 0.24f}, area);
      kit->gameObject().AddComponent<Mover>()->velocity = c.walk;
      // Size of the hit list before a tick. Its growth during the tick is the number of reports
      // made in that step, which must be 0 or 1 for this single trigger.
      size_t before = 0;
      int stepsWithHits = 0;
      for (int i = 0; i < 120; ++i) {
        w.Tick(kStep);
        ASSERT_LE(owner->triggerHits.size() - before, 1u) << "one report per step";
        stepsWithHits += owner->triggerHits.size() > before;
        before = owner->triggerHits.size();
      }
      ASSERT_GE(stepsWithHits, 1);
      const KitTriggerHit& first = owner->triggerHits.front();
      EXPECT_EQ(first.collider, kit);
      EXPECT_EQ(first.body, kit->body());
      EXPECT_EQ(first.trigger, walker->GetComponent<BoxCollider2D>());
      EXPECT_NEAR(first.normal.x, c.normal.x, 1e-5f);
      EXPECT_NEAR(first.normal.y, c.normal.y, 1e-5f);
      // An enemy's stomp test: only the landing counts as from above.
      EXPECT_EQ(first.normal.Dot({0, 1}) > KitRectCollider::SlopeThreshold, c.normal.y > 0);
      if (c.normal.y > 0) EXPECT_NEAR(first.point.y, kTile, 1e-4f);
      else EXPECT_NEAR(first.point.x, 1.6f - kTile / 2, 1e-4f);
    }
}

// The kit's feet fall 0.42 to the spring's top at 0.16, arriving at about sqrt(2 * 9.8 * 0.42) =
// 2.9 units/s. The first report must carry that speed, not the zero left after landing.
TEST(Kit, CollisionStayReachesBothSidesWithTheApproachVelocity) {
  World w;
  GameObject* spring = MakeBox(w, "spring", {0.8f, kTile / 2}, {0.32f, kTile});
  auto* springProbe = spring->AddComponent<Probe>();
  KitRectCollider* kit = MakeKitBox(w, "hero", {0.8f, 0.7f});
  auto* heroProbe = kit->gameObject().AddComponent<Probe>();
  Steps(w, 60);
  ASSERT_FALSE(springProbe->kitCollisions.empty());
  const KitCollision& landing = springProbe->kitCollisions.front();
  EXPECT_EQ(landing.gameObject, &kit->gameObject());
  EXPECT_EQ(landing.body, kit->body());
  EXPECT_EQ(landing.kitCollider, kit);
  // The spring's report holds the kit's velocity as seen from the spring, which points down, so it
  // is negated before the comparison with up. The hero's report holds the opposite vector.
  EXPECT_GT(Vector2(0, 1).Dot(-landing.relativeVelocity), 1.0f);  // it came down onto the top
  ASSERT_FALSE(heroProbe->kitCollisions.empty());
  EXPECT_EQ(heroProbe->kitCollisions.front().gameObject, spring);
  EXPECT_EQ(heroProbe->kitCollisions.front().body, nullptr);  // the spring is static
  EXPECT_NEAR(heroProbe->kitCollisions.front().relativeVelocity.x, -landing.relativeVelocity.x, 1e-6f);
  EXPECT_NEAR(heroProbe->kitCollisions.front().relativeVelocity.y, -landing.relativeVelocity.y, 1e-6f);
}

// The kit spans x = 0.92 to 1.08, its left half over the ledge and its right edge on the wall's
// face. With scaleX 1, ray 0 is at the world left, over the ledge. With -1 it is at the world
// right, over the gap, and the side called Left faces the wall.
TEST(Kit, RaysAreNumberedFromTheLeadingCornerAndMirrorWithTheScale) {
  struct Case {
    float scaleX;
    bool firstRayOnGround;   // ground ends under the box's middle, on the world left
    bool leftSkinMeetsWall;  // a wall stands on the world right
  };
  for (Case c : {Case{1, true, false}, Case{-1, false, true}}) {
    SCOPED_TRACE(c.scaleX);
    World w;
    MakeBox(w, "ledge", {0.5f, -0.08f}, {1.0f, kTile});        // top at 0, ends at x = 1.0
    MakeBox(w, "wall", {1.08f + 0.08f, 0.3f}, {kTile, 0.6f});  // left face at x = 1.08
    KitRectCollider* kit = MakeKitBox(w, "walker", {1.0f, kHalfH});
    kit->transform().setLocalScale({c.scaleX, 1, 1});
    Steps(w, 3);
    const int last = kit->CheckPointCount(KitSide::Bottom) - 1;
    EXPECT_EQ(kit->SkinRayTouches(KitSide::Bottom, 0), c.firstRayOnGround);
    EXPECT_EQ(kit->SkinRayTouches(KitSide::Bottom, last), !c.firstRayOnGround);
    EXPECT_EQ(kit->SkinTouches(KitSide::Left), c.leftSkinMeetsWall);
    EXPECT_EQ(kit->SkinTouches(KitSide::Right), !c.leftSkinMeetsWall);
    EXPECT_NEAR(kit->SideDirection(KitSide::Left).x, -c.scaleX, 1e-6f);
  }
}

TEST(Kit, RidesMovingPlatformsAndIsGroundedOnThem) {
  struct Case {
    Vector2 velocity;
  };
  for (Case c : {Case{{1.0f, 0}}, Case{{0, 1.5f}}, Case{{0, -1.0f}}}) {
    SCOPED_TRACE(testing::Message() << c.velocity.x << "," << c.velocity.y);
    World w;
    GameObject* lift = MakeBox(w, "lift", {1.0f, 0.0f}, {0.48f, 0.08f});
    auto* body = lift->AddComponent<Body2D>();
    body->setBodyType(BodyType2D::Kinematic);
    KitRectCollider* kit = MakeKitBox(w, "hero", {1.0f, 0.04f + kHalfH}, {0.16f, 0.24f}, true);
    Steps(w, 5);
    body->setVelocity(c.velocity);
    const Vector2 start = Pos(kit), liftStart = Pos(lift);
    for (int i = 0; i < 40; ++i) {
      w.Tick(kStep);
      ASSERT_TRUE(kit->SkinTouches(KitSide::Bottom)) << "step " << i;
      ASSERT_LE(std::fabs(kit->RelativeVelocity().y), 1e-5f) << "step " << i;
    }
    Vector2 moved = Pos(kit) - start, liftMoved = Pos(lift) - liftStart;
    EXPECT_NEAR(moved.x, liftMoved.x, 1e-4f);
    EXPECT_NEAR(moved.y, liftMoved.y, 1e-4f);
  }
}

// The kit's top starts at 0.24, under a ceiling at 0.42. The lift rises 0.01 per step, so the gap
// of 0.18 closes after about 18 steps, well within the 60 allowed.
TEST(Kit, SqueezedBetweenALiftAndACeilingReportsStuck) {
  World w;
  MakeBox(w, "ceiling", {1.0f, 0.5f}, {1.0f, kTile});  // underside at 0.42
  GameObject* lift = MakeBox(w, "lift", {1.0f, -0.04f}, {0.48f, 0.08f});
  auto* body = lift->AddComponent<Body2D>();
  body->setBodyType(BodyType2D::Kinematic);
  KitRectCollider* kit = MakeKitBox(w, "hero", {1.0f, kHalfH});
  auto* probe = kit->gameObject().AddComponent<Probe>();
  Steps(w, 3);
  body->setVelocity({0, 0.5f});
  bool stuck = false;
  // Ends at the first stuck report, so the kit's own flags below are read in the state of that
  // same step.
  for (int i = 0; i < 60 && !stuck; ++i) {
    w.Tick(kStep);
    for (const auto& s : probe->smarts) stuck = stuck || s.verticallyStuck;
  }
  EXPECT_TRUE(stuck);
  EXPECT_TRUE(kit->verticallyStuck());
  EXPECT_FALSE(kit->horizontallyStuck());
}

TEST(Kit, TeleportAndPlacementsDoNotSweepThroughWalls) {
  World w;
  Ground(w);
  MakeBox(w, "wall", {1.6f, 0.5f}, {kTile, 1.0f});
  KitRectCollider* kit = MakeKitBox(w, "hero", {1.0f, kHalfH});
  Steps(w, 3);
  kit->Teleport({2.0f, kHalfH, 0});
  Steps(w, 3);
  EXPECT_NEAR(Pos(kit).x, 2.0f, 1e-5f);
  // A move by code shorter than a placement is swept: the wall stops it.
  kit->Teleport({1.3f, kHalfH, 0});
  // The sweep has to start from the teleport's target. Starting from the earlier 2.0, a move to
  // 1.9 would not meet the wall's left face; from 1.3 it stops at 1.52 - 0.08 = 1.44.
  kit->transform().setPosition({1.3f + 0.6f, kHalfH, 0});
  Steps(w, 1);
  EXPECT_NEAR(Pos(kit).x, 1.6f - kTile / 2 - kHalfW, 1e-4f);
  // A jump across the level is a placement.
  kit->transform().setPosition({2.9f, kHalfH, 0});
  Steps(w, 1);
  EXPECT_NEAR(Pos(kit).x, 2.9f, 1e-5f);
}

// Disabling the kit leaves its Body2D falling under gravity, about 7 units in these 1.2 seconds.
// The object has no other collider that could hold it up.
TEST(Kit, SwitchedOffItNeitherMovesNorReports) {
  World w;
  Ground(w);
  KitRectCollider* kit = MakeKitBox(w, "hero", {1.0f, 0.5f});
  auto* probe = kit->gameObject().AddComponent<Probe>();
  kit->setEnabled(false);
  Steps(w, 60);
  EXPECT_LT(Pos(kit).y, -1.0f);  // its body fell through the level
  EXPECT_TRUE(probe->sides.empty());
  EXPECT_FALSE(kit->SkinTouches(KitSide::Bottom));
}

}  // namespace
