// What stands on a block when the hero bumps it from below: enemies are knocked out, coins taken.
#include "enemies/Trundless.h"
#include "level_objects/CheckBoxBrick.h"
#include "scenes/EnemyPrefabs.h"
#include "tests/level_objects/BlockLevel.h"

TEST_F(BlockLevel, ABumpKnocksOutTheEnemyAndTakesTheCoinOnTheBlockOnly) {
  BuildLevel();
  Place(BlockPrefabs::kBrick, 5, 3);
  Place(BlockPrefabs::kBrick, 6, 3);
  Place(BlockPrefabs::kBrick, 8, 3);
  GameObject* coin = Place(BlockPrefabs::kCoin, 5, 4);
  GameObject* neighbourCoin = Place(BlockPrefabs::kCoin, 8, 4);
  // The walker's origin is the middle of its box, a tile tall.
  const float onTop = 4.5f * BlockPrefabs::kTile + 1;
  auto& walker = *EnemyPrefabs::Spawn(world_, EnemyPrefabs::kTrundless, root_, {6.5f * BlockPrefabs::kTile, onTop})
                      ->GetComponent<Trundless>();
  auto& neighbour = *EnemyPrefabs::Spawn(world_, EnemyPrefabs::kTrundless, root_, {8.5f * BlockPrefabs::kTile, onTop})
                         ->GetComponent<Trundless>();
  Start(5.5f);
  ASSERT_TRUE(coin->activeSelf());
  ASSERT_FALSE(walker.isKill);

  // Under the seam of the two bricks: his head sensor bumps both.
  Jump();
  EXPECT_FALSE(coin->activeSelf());
  EXPECT_EQ(ControlManager::GetCoin(), 1);
  EXPECT_EQ(ControlManager::Score, 200) << "the coin pays; the knocked-out walker does not";
  EXPECT_EQ(record().CountPlays("coin"), 1);
  EXPECT_TRUE(walker.isKill);
  EXPECT_EQ(ControlManager::GetKillEnemy(), 1);

  EXPECT_TRUE(neighbourCoin->activeSelf());
  EXPECT_FALSE(neighbour.isKill);
}

TEST_F(BlockLevel, ACoinTakenByTheSensorShowsItsPoints) {
  BuildLevel();
  Place(BlockPrefabs::kBrick, 5, 3);
  Place(BlockPrefabs::kCoin, 5, 4);
  Start(5);
  control().JumpEnter();
  world_.Tick(kFrame);
  control().JumpExit();
  for (int i = 0; i < 30 && ControlManager::GetCoin() == 0; ++i) world_.Tick(kFrame);
  EXPECT_EQ(ControlManager::GetCoin(), 1);
  EXPECT_EQ(LastLabel(), "200");
}
