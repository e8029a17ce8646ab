/*
 * Drives a plant enemy through its pipe cycle in a headless level and checks what it does to the
 * hero and what ends it. The fixture spawns it asleep, and a test starts it by laying down the
 * activation area. From then on the tests read the height of the plant's bottom, together with its
 * movement flag, to tell hidden from out. Hero state and score are set directly where a case needs
 * a known start.
 */
#include "enemies/FlowerZombie.h"
#include "enemies/PipeControl.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/enemies/WaterLevel.h"

namespace {
// The fixture's ledge (tiles 40 to 46, two high) stands in for the pipe; the plant's pipe mouth is
// on its top at x = 45 tiles.
constexpr float kMouthX = 45, kMouthY = 2;
// Asleep, the plant's bottom sits this far below the mouth, so its top is level with the pipe's
// rim.
constexpr float kRise = WaterPrefabs::kPlantHeight / WaterPrefabs::kTile;  // tiles
}  // namespace

class PlantLevel : public WaterLevel {
 public:
  void SetUp() override {
    // Comes first because the spawn below hangs the plant under s_root, which the level build
    // fills in.
    WaterLevel::SetUp();
    GameObject* rig = EnemyPrefabs::Spawn(world_, WaterPrefabs::kFlowerZombie, s_root,
                                          {kMouthX * WaterPrefabs::kTile, kMouthY * WaterPrefabs::kTile});
    ASSERT_NE(rig, nullptr);
    plant_ = rig->GetComponentInChildren<FlowerZombie>();
    ASSERT_NE(plant_, nullptr);
  }
  FlowerZombie& plant() { return *plant_; }
  GameObject& plantObject() { return plant_->gameObject(); }
  float Feet() { return Y(*plant_); }  // the plant's bottom, tiles
  // The activation area reaching the pipe.
  void Wake() { Area("CheckEnableFirst", 30, -1, 20, 8); }
  // The 0.01 tile of slack accepts a bottom that stops a hair under the rim: above 1.99 counts as
  // out.
  bool Out() { return Feet() > kMouthY - 0.01f; }

 private:
  FlowerZombie* plant_ = nullptr;
};

TEST_F(PlantLevel, WakesWithTheActivationAreaAndBitesInALoop) {
  // As long as the wait allowed after waking, so staying down here shows that the area is what
  // starts it.
  Run(3);
  EXPECT_NEAR(Feet(), kMouthY - kRise, 1e-3f) << "asleep in its pipe";
  EXPECT_FALSE(plant().isMove);

  Wake();
  ASSERT_TRUE(RunUntil([&] { return Out(); }, 3));
  EXPECT_TRUE(plant().isMove);
  EXPECT_TRUE(plant().anim->GetBool(FlowerZombie::EmergeFlag()));
  ASSERT_TRUE(RunUntil([&] { return !plant().isMove; }, 4));
  EXPECT_NEAR(Feet(), kMouthY - kRise, 0.05f) << "back in its pipe";
  EXPECT_TRUE(RunUntil([&] { return Out(); }, 4)) << "and out again";
}

// It bites while it is out; a star-powered hero makes it fade instead.
TEST_F(PlantLevel, BitesTheHero) {
  struct Case {
    const char* what;
    bool small, star;
    bool heroSmallAfter, heroDies, fades;
  };
  // One plant and one hero serve all the cases, so the order matters.
  const Case cases[] = {
      {"star", false, true, false, false, true},
      {"big", false, false, true, false, false},
      {"small", true, false, true, true, false},  // last: the hero dies
  };
  Wake();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ControlManager::Score = 0;
    // Drops the hero's delayed calls left from the previous case, so they can't change the state
    // set here.
    life().CancelInvoke();
    life().IsResetState = false;
    life().stateIsSmall = c.small;
    life().unDying = c.star;
    plantObject().SetActive(true);
    // Bottom plus height is the top, so this waits until the head is more than half a tile above
    // the rim, at 2.5 tiles, where the hero is then put.
    ASSERT_TRUE(RunUntil([&] { return Feet() > kMouthY + 0.5f - kRise && plant().isMove; }, 6));
    PlaceHero(kMouthX, kMouthY + 0.5f);  // into its head
    Run(0.2f);
    EXPECT_EQ(life().stateIsSmall, c.heroSmallAfter);
    EXPECT_EQ(life().isDie, c.heroDies);
    EXPECT_EQ(plant().box2d->enabled(), !c.heroDies && !c.fades);
    EXPECT_EQ(plant().anim->enabled(), !c.fades);
    EXPECT_EQ(ControlManager::Score, 0);
    EXPECT_EQ(Kills(), 0);
    if (c.fades) {
      EXPECT_EQ(Labels("200").size(), 1u);
      Run(1);
      EXPECT_FALSE(plantObject().activeSelf());
      // The fade left the collider and animator off and the sprite transparent; the next case
      // needs them back.
      plant().box2d->setEnabled(true);
      plant().anim->setEnabled(true);
      plantObject().GetComponent<SpriteRenderer>()->alpha = 1;
    }
    PlaceHero(3, 0);
    Run(0.2f);
  }
}

TEST_F(PlantLevel, StaysInItsPipeWhileTheHeroStandsThere) {
  Wake();
  PlaceHero(kMouthX - 1, kMouthY);
  bool cameOut = false;
  for (float t = 0; t < 6; t += kFrame) {
    Run(kFrame);
    // A hidden plant may keep any height, so only an active one counts as out.
    cameOut = cameOut || (plantObject().activeSelf() && Out());
  }
  EXPECT_FALSE(cameOut);
  EXPECT_FALSE(plantObject().activeSelf());

  PlaceHero(30, 0);
  Run(0.1f);
  EXPECT_TRUE(plantObject().activeSelf());
  EXPECT_TRUE(RunUntil([&] { return Out(); }, 4)) << "shown again, it comes out again";
}

// A plant that is out when the hero arrives stays out.
TEST_F(PlantLevel, APlantAlreadyOutStaysOut) {
  Wake();
  ASSERT_TRUE(RunUntil([&] { return Out(); }, 3));
  life().unDying = false;
  MakeHeroBig();
  PlaceHero(kMouthX - 2, kMouthY);
  Run(0.3f);
  EXPECT_TRUE(plantObject().activeSelf());
  EXPECT_TRUE(plant().isMove);
}

TEST_F(PlantLevel, ShotPlantFadesAwayCountingAKillWithoutPoints) {
  Wake();
  ASSERT_TRUE(RunUntil([&] { return Out(); }, 3));
  ShootFrom(kMouthX - 4, kMouthY);
  // The collider goes off at the hit while the object stays active for the fade, so this marks the
  // moment of the shot.
  ASSERT_TRUE(RunUntil([&] { return !plant().box2d->enabled(); }, 1.5f));
  EXPECT_EQ(ControlManager::Score, 0);
  EXPECT_EQ(Kills(), 1);
  EXPECT_EQ(Labels("200").size(), 1u);
  EXPECT_EQ(record().CountPlays("hit", "audioEnemy"), 1) << record().Describe();
  EXPECT_FALSE(plant().anim->enabled());
  const float feet = Feet();
  Run(0.5f);
  // Half a second in, the fade is about halfway; by 1.1 seconds the object is off.
  const float alpha = plantObject().GetComponent<SpriteRenderer>()->alpha;
  EXPECT_GT(alpha, 0.3f);
  EXPECT_LT(alpha, 0.7f);
  EXPECT_TRUE(plantObject().activeSelf());
  EXPECT_FLOAT_EQ(Feet(), feet) << "it fades where it was shot";
  Run(0.6f);
  EXPECT_FALSE(plantObject().activeSelf());
  // The end of the fade must not count the kill a second time.
  EXPECT_EQ(Kills(), 1);
}
