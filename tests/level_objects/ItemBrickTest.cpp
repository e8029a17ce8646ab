// The brick that holds coins or a power-up, bumped by the hero's hidden-block sensor.
#include "level_objects/BoxHidenCheck.h"
#include "tests/level_objects/BlockLevel.h"

namespace {
// Plays the brick that holds coins or a power-up by jumping the hero into it from below. A test
// builds the level, places its blocks and sets any content on them before Start, then jumps and
// reads the global counters together with the block's look, collider and children. On reads a
// child's active state through Find without a null check, so the name passed must exist under the
// block.
bool On(GameObject* block, const char* child) { return block->transform().Find(child)->gameObject().activeSelf(); }
}  // namespace

TEST_F(BlockLevel, CoinBrickPaysEachOfItsCoinsThenShowsItsUsedLook) {
  BuildLevel();
  GameObject* block = Place(BlockPrefabs::kItemBrick, 5, 3);
  BoxHidenCheck& b = Part<BoxHidenCheck>(block);
  b.GetNumerCoin = 5;
  // Kept so that the end of the test can show the used look is a different sprite; if both were
  // the same, the sprite check in the loop would prove nothing.
  const Sprite* fresh = b.Topsprite->sprite;
  Start(5);
  // Two bumps more than there are coins, so bumps 6 and 7 check that an empty brick pays nothing.
  for (int bump = 1; bump <= 7; ++bump) {
    Jump();
    // Bump 3 expects 3 coins and 600 points; bump 7 is capped at 5 coins and 1000 points.
    const int paid = std::min(bump, 5);
    EXPECT_EQ(ControlManager::GetCoin(), paid) << "bump " << bump;
    EXPECT_EQ(ControlManager::Score, 200 * paid) << "bump " << bump;
    // The used look and the solid collider come with the fifth bump, the one that pays the last
    // coin, not with the one after it.
    EXPECT_EQ(b.Topsprite->sprite == b.spritechange, bump >= 5) << "bump " << bump;
    EXPECT_EQ(b.boxcolider->isTrigger(), bump < 5) << "bump " << bump;
  }
  EXPECT_NE(fresh, b.spritechange);
  EXPECT_EQ(b.countkick, 5);
  EXPECT_EQ(record().CountPlays("coin"), 5);
  EXPECT_EQ(LastLabel(), "");  // the last label has floated away
}

TEST_F(BlockLevel, CoinBrickWithNoCoinsOnlyRaisesItsSensor) {
  BuildLevel();
  GameObject* block = Place(BlockPrefabs::kItemBrick, 5, 3);
  BoxHidenCheck& b = Part<BoxHidenCheck>(block);
  const Sprite* fresh = b.Topsprite->sprite;
  Start(5);
  for (int bump = 1; bump <= 3; ++bump) {
    control().JumpEnter();
    world_.Tick(kFrame);
    control().JumpExit();
    bool sensorSeen = false;
    for (int i = 0; i < 40; ++i) {
      world_.Tick(kFrame);
      // Latched, because the loop runs its full 40 frames and the sensor may be down again by the
      // end.
      sensorSeen = sensorSeen || On(block, "CheckMushroom");
    }
    EXPECT_TRUE(sensorSeen) << "bump " << bump;
    for (int i = 0; i < 120 && !control().IsGrounded(); ++i) world_.Tick(kFrame);
  }
  EXPECT_EQ(ControlManager::GetCoin(), 0);
  EXPECT_EQ(ControlManager::Score, 0);
  EXPECT_EQ(b.Topsprite->sprite, fresh);
  // Still armed and still a trigger, so a later bump meets the brick as the first did.
  EXPECT_TRUE(b.oneplayanim);
  EXPECT_TRUE(b.boxcolider->isTrigger());
}

TEST_F(BlockLevel, PowerUpBrickReleasesByTheHerosSizeOnceAndPaysNothing) {
  struct Case {
    BoxHidenCheck::IsItem item;
    bool big;
    const char* released;
  };
  const Case cases[] = {{BoxHidenCheck::IsItem::Mushroom, false, BlockPrefabs::kRedMushroom},
                        {BoxHidenCheck::IsItem::Mushroom, true, BlockPrefabs::kFlower},
                        {BoxHidenCheck::IsItem::Greenmushroom, false, BlockPrefabs::kGreenMushroom},
                        {BoxHidenCheck::IsItem::Star, true, BlockPrefabs::kStar}};
  BuildLevel();
  std::vector<GameObject*> blocks;
  for (size_t i = 0; i < std::size(cases); ++i) {
    blocks.push_back(Place(BlockPrefabs::kItemBrick, 4 + 5 * static_cast<float>(i), 3));
    Part<BoxHidenCheck>(blocks.back()).IschooseItem = cases[i].item;
  }
  Start(4);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].released);
    if (cases[i].big && life().stateIsSmall) Grow();
    // The cases want small, big, small, big, so the hero grows before the second, shrinks here
    // before the third and grows again before the fourth.
    if (!cases[i].big && !life().stateIsSmall) {
      life().ZoomSmallPlayer();
      Run(2.2f);
    }
    PlaceHero(4 + 5 * static_cast<float>(i));
    const int score = ControlManager::Score;
    Jump();
    EXPECT_EQ(ControlManager::Score, score);
    // All four items are checked, so a second one switched on by mistake fails too. The
    // std::string makes this a comparison of text, not of pointers.
    for (const char* item :
         {BlockPrefabs::kRedMushroom, BlockPrefabs::kGreenMushroom, BlockPrefabs::kFlower, BlockPrefabs::kStar})
      EXPECT_EQ(On(blocks[i], item), item == std::string(cases[i].released)) << item;
    BoxHidenCheck& b = Part<BoxHidenCheck>(blocks[i]);
    EXPECT_EQ(b.Topsprite->sprite, b.spritechange);
    EXPECT_FALSE(b.oneplayanim);
    EXPECT_FALSE(b.boxcolider->isTrigger());
  }
  EXPECT_EQ(record().CountPlays("item_appear"), 4);
  EXPECT_EQ(ControlManager::GetCoin(), 0);
}
