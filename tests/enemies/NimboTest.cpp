#include <cmath>

#include "enemies/Nimbo.h"
#include "enemies/Spiny.h"
#include "engine/anim/Animator.h"
#include "scenes/ThrowerPrefabs.h"
#include "tests/enemies/EnemyLevel.h"

namespace {
// The enemy level with a view to ride with: an object standing for the camera (layout-scaled, as a
// level's camera is) and the level's riding area travelling with it.
class NimboLevel : public EnemyLevel {
 public:
  static void SetUpTestSuite() {
    EnemyLevel::SetUpTestSuite();
    ThrowerPrefabs::Register();
  }

  Nimbo* Rider(float x, float y) {
    view_ = world_.CreateObject("Main Camera");
    view_->transform().setLocalScale({kLayoutToWorld, kLayoutToWorld, 1});
    view_->transform().setPosition({x * kT, y * kT, -10});
    ThrowerPrefabs::AddRideArea(world_, view_);
    Nimbo* n = Spawn<Nimbo>(ThrowerPrefabs::kNimbo, x, y);
    if (n) n->_tranCamera = &view_->transform();
    Area("CheckEnableFirst", x - 2, y - 1, 4, 3);  // it wakes and drifts
    return n;
  }
  std::vector<Spiny*> Dropped() const {
    std::vector<Spiny*> out;
    for (Spiny* s : world_.FindObjectsOfType<Spiny>())
      if (s->gameObject().name == Nimbo::DropName()) out.push_back(s);
    return out;
  }
  void MoveView(float dx, float seconds) {
    const float steps = seconds / kFrame;
    for (float t = 0; t < seconds; t += kFrame) {
      view_->transform().Translate({dx / steps, 0, 0});
      world_.Tick(kFrame);
    }
  }

 protected:
  GameObject* view_ = nullptr;
};
}  // namespace

// In the riding area the rider joins the view and moves with it; it drops a spiny every two seconds,
// placed under its first parent (the level), until it meets a stop area, which also ends a drop
// already due.
TEST_F(NimboLevel, RidesWithTheViewAndDropsASpinyEveryTwoSecondsUntilItsStopArea) {
  Nimbo* n = Rider(20, 6);
  ASSERT_NE(n, nullptr);
  Run(0.1f);
  ASSERT_FALSE(n->checkparent);
  EXPECT_EQ(n->transform().parent(), &view_->transform());
  EXPECT_FALSE(n->IsDying);

  const float before = X(*n);
  MoveView(1.0f, 1.0f);  // a unit to the right in a second; the rider drifts a little left meanwhile
  EXPECT_GT(X(*n) - before, 1.0f / kT - 3);
  EXPECT_TRUE(Dropped().empty());

  Run(1.05f);
  ASSERT_EQ(Dropped().size(), 1u);
  Spiny* first = Dropped()[0];
  EXPECT_EQ(first->transform().parent(), s_root);
  EXPECT_EQ(first->transform().localScale(), Vector3(1, 1, 1));
  EXPECT_NEAR(X(*first), X(*n), 0.5f);
  EXPECT_EQ(record().CountPlays("spiny_drop"), 1);
  Run(2.0f);
  EXPECT_EQ(Dropped().size(), 2u);

  // A drop is due in a second when the stop area comes: it never comes.
  Run(1.0f);
  ASSERT_TRUE(n->IsInvoking("GunSpiny"));
  Area("DestroyNimbo", X(*n) - 1, Y(*n) - 1, 2, 2);
  Run(5.0f);
  EXPECT_EQ(Dropped().size(), 2u);
  EXPECT_FALSE(n->isGun);
  // The dropped spinies fell to the floor, where the enemies' rules go on for them.
  EXPECT_LT(Y(*first), 1.0f);
}

// Drifting out of the riding area the rider turns back and drifts the other way.
TEST_F(NimboLevel, TurnsBackAtTheRidingAreasEdge) {
  Nimbo* n = Rider(20, 6);
  ASSERT_TRUE(RunUntil([&] { return n->transform().localScale().x < 0; }, 10));
  EXPECT_LT(X(*n), 20 - ThrowerPrefabs::kRideArea.x / 2 / kT);  // past the left edge
  Run(0.5f);
  EXPECT_GT(n->_body2D->velocity().x, 0);
  EXPECT_TRUE(RunUntil([&] { return n->transform().localScale().x > 0; }, 20));  // and at the right edge
}

// Every touch report counts: a big hero shrunk from the side who is still touching it when his
// grace ends is hurt again.
TEST_F(NimboLevel, SideTouchHurtsAgainAfterTheGrace) {
  Nimbo* n = Rider(20, 6);
  MakeHeroBig();
  Touch(*n, {-1, 0});
  ASSERT_TRUE(life().stateIsSmall);
  ASSERT_TRUE(life().IsResetState);
  Touch(*n, {-1, 0});
  EXPECT_FALSE(life().isDie);  // the grace
  Run(2.5f);
  ASSERT_FALSE(life().IsResetState);
  Touch(*n, {-1, 0});
  EXPECT_TRUE(life().isDie);
}

// Landed on, it is flattened for its points and a kill, and its pending drop never comes; bumped
// from below it is not even hurt.
TEST_F(NimboLevel, StompFlattensAndEndsTheDrops) {
  Nimbo* n = Rider(20, 1);
  Run(0.1f);
  ASSERT_TRUE(n->IsInvoking("GunSpiny"));
  PlaceHero(X(*n) - 0.3f, 3);
  ASSERT_TRUE(RunUntil([&] { return n->IsDying; }, 2));
  EXPECT_EQ(ControlManager::Score, 200);
  EXPECT_EQ(Kills(), 1);
  EXPECT_GT(hero().GetComponent<Body2D>()->velocity().y, 2.0f);  // bounce 5 on the hero's mass
  EXPECT_FLOAT_EQ(n->transform().localScale().y, 0.3f);
  EXPECT_TRUE(n->_animator->GetBool("Flat"));
  EXPECT_FALSE(n->IsInvoking("GunSpiny"));
  Run(3);
  EXPECT_TRUE(Dropped().empty());
  EXPECT_FALSE(life().isDie);
}

TEST_F(NimboLevel, BumpFromBelowDoesNothing) {
  Nimbo* n = Rider(20, 6);
  Area("CheckMushroom", X(*n) - 1, Y(*n) - 1, 2, 2);
  Run(0.2f);
  EXPECT_FALSE(n->isKill);
  EXPECT_FALSE(n->IsDying);
}
