// The brick met by the real hero: a small one bumps it as often as he likes, a big one breaks it.
#include "level_objects/CheckBoxBrick.h"
#include "level_objects/EffBrokenBrick.h"
#include "tests/level_objects/BlockLevel.h"

namespace {
GameObject* Sensor(GameObject* block) { return &block->transform().Find("CheckMushroom")->gameObject(); }
}  // namespace

TEST_F(BlockLevel, SmallHeroBumpsABrickAgainAndAgain) {
  BuildLevel();
  GameObject* brick = Place(BlockPrefabs::kBrick, 5, 3);
  Start(5);
  for (int bump = 1; bump <= 3; ++bump) {
    control().JumpEnter();
    world_.Tick(kFrame);
    control().JumpExit();
    bool sensorSeen = false;
    for (int i = 0; i < 30 && !sensorSeen; ++i) {
      world_.Tick(kFrame);
      sensorSeen = Sensor(brick)->activeSelf();
    }
    ASSERT_TRUE(sensorSeen) << "bump " << bump;
    Run(0.25f);
    EXPECT_TRUE(Sensor(brick)->activeSelf()) << "the sensor stays up 0.3 s";
    Run(0.1f);
    EXPECT_FALSE(Sensor(brick)->activeSelf());
    for (int i = 0; i < 120 && !control().IsGrounded(); ++i) world_.Tick(kFrame);
    EXPECT_EQ(record().CountPlays("bump"), bump);
  }
  EXPECT_TRUE(brick->activeSelf());
  EXPECT_TRUE(Part<CheckBoxBrick>(brick).oneplayanim);
  EXPECT_EQ(ControlManager::Score, 0);
  EXPECT_EQ(record().CountPlays("brick"), 0);
}

TEST_F(BlockLevel, BigHeroBreaksABrickForAHundred) {
  BuildLevel();
  GameObject* brick = Place(BlockPrefabs::kBrick, 5, 3);
  CheckBoxBrick& b = Part<CheckBoxBrick>(brick);
  Start(5);
  Grow();

  control().JumpEnter();
  world_.Tick(kFrame);
  control().JumpExit();
  for (int i = 0; i < 30 && b.oneplayanim; ++i) world_.Tick(kFrame);
  ASSERT_FALSE(b.oneplayanim);
  EXPECT_EQ(ControlManager::Score, 100);
  EXPECT_EQ(LastLabel(), "100");
  EXPECT_EQ(record().CountPlays("brick"), 1);
  EXPECT_EQ(record().CountPlays("bump"), 0);
  EXPECT_FALSE(b.spritop->enabled());
  // The first effect of the pool plays where the brick was, its pieces on top of the brick.
  GameObject* effect = level_->listeffBrick[0].get();
  EXPECT_TRUE(effect->activeSelf());
  EXPECT_EQ(level_->counteffBrick, 1);
  EXPECT_NEAR(effect->transform().position().x, brick->transform().position().x, 1e-5f);
  EffBrokenBrick& pieces = *effect->GetComponent<EffBrokenBrick>();
  EXPECT_GT(pieces.topleft->transform().position().y, brick->transform().position().y);

  Run(0.35f);
  EXPECT_TRUE(brick->activeSelf()) << "the brick stays a moment";
  Run(0.1f);
  EXPECT_FALSE(brick->activeSelf());
  // The pieces fly apart: left ones to the left, right ones to the right, all falling by then.
  EXPECT_LT(pieces.topleft->transform().position().x, brick->transform().position().x);
  EXPECT_GT(pieces.bottomright->transform().position().x, brick->transform().position().x);
  Run(1.0f);
  EXPECT_TRUE(effect->activeSelf());
  Run(0.1f);
  EXPECT_FALSE(effect->activeSelf()) << "the pieces go 1.5 s after the break";
  EXPECT_EQ(ControlManager::Score, 100);
}

TEST_F(BlockLevel, BreaksTakeThePoolsEffectsInTurn) {
  BuildLevel();
  std::vector<GameObject*> bricks;
  for (int i = 0; i < 4; ++i) bricks.push_back(Place(BlockPrefabs::kBrick, 4 + 3 * i, 3));
  Start(4);
  Grow();
  const std::vector<Ref<GameObject>>& pool = level_->listeffBrick;
  ASSERT_EQ(pool.size(), 3u);
  for (int i = 0; i < 4; ++i) {
    PlaceHero(4 + 3 * i);
    Jump();
    ASSERT_FALSE(Part<CheckBoxBrick>(bricks[i]).oneplayanim) << "brick " << i;
    // The effect that played last is where this brick was: 0, 1, 2, then 0 again, moved.
    GameObject* effect = pool[static_cast<size_t>(i % 3)].get();
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_NEAR(effect->transform().position().x, bricks[i]->transform().position().x, 1e-5f) << "brick " << i;
  }
  EXPECT_EQ(ControlManager::Score, 400);
}
