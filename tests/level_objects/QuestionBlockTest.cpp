// The question block met by the real hero: what comes out for which hero, what a coin pays, and that
// the block gives once.
#include "level_objects/Boxquestion.h"
#include "tests/level_objects/BlockLevel.h"

namespace {
// Jumps the hero into question blocks and checks what comes out, what it pays and that it happens
// once. Choice feeds the parameterised test with the block's content, the hero's size and the one
// child expected to be switched on. The plain tests cover the coin, then touches that must not
// count as a bump and the area that removes blocks.
struct Choice {
  Boxquestion::IsItem item;
  bool big;
  const char* released;  // the power-up switched on; the others stay off
};

class QuestionBlockTest : public BlockLevel, public testing::WithParamInterface<Choice> {};

// Every choice is checked against this whole list, so an extra power-up coming out is caught as
// well.
const char* const kItems[] = {BlockPrefabs::kRedMushroom, BlockPrefabs::kGreenMushroom, BlockPrefabs::kFlower,
                              BlockPrefabs::kStar};

// A child that is not found counts as off, so a wrong name fails only where the item is expected
// to be on.
bool On(GameObject* block, const char* item) {
  Transform* t = block->transform().Find(item);
  return t && t->gameObject().activeSelf();
}
}  // namespace

TEST_P(QuestionBlockTest, ReleasesThePowerUpForTheHerosSize) {
  const Choice c = GetParam();
  BuildLevel();
  GameObject* block = Place(BlockPrefabs::kQuestionBlock, 5, 3);
  Part<Boxquestion>(block).ChooseItem = c.item;
  Start(5);
  if (c.big) Grow();
  // Read after Grow, so the comparison below covers only what the jump itself pays.
  const int coins = ControlManager::GetCoin();
  const int score = ControlManager::Score;

  Jump();
  for (const char* item : kItems) EXPECT_EQ(On(block, item), item == std::string(c.released)) << item;
  EXPECT_EQ(record().CountPlays("item_appear"), 1);
  EXPECT_EQ(ControlManager::GetCoin(), coins);
  EXPECT_EQ(ControlManager::Score, score);
  EXPECT_TRUE(block->activeSelf());  // a big hero does not break it
}

// Mushroom is listed for both sizes because it alone here gives a different item: red for a small
// hero, a flower for a big one.
INSTANTIATE_TEST_SUITE_P(Choices, QuestionBlockTest,
                         testing::Values(Choice{Boxquestion::IsItem::Mushroom, false, BlockPrefabs::kRedMushroom},
                                         Choice{Boxquestion::IsItem::Mushroom, true, BlockPrefabs::kFlower},
                                         Choice{Boxquestion::IsItem::GreenMushroom, true, BlockPrefabs::kGreenMushroom},
                                         Choice{Boxquestion::IsItem::Star, false, BlockPrefabs::kStar}));

TEST_F(BlockLevel, QuestionBlockPaysOneCoinOnceAndTurnsSolid) {
  BuildLevel();
  GameObject* block = Place(BlockPrefabs::kQuestionBlock, 5, 3);
  Boxquestion& q = Part<Boxquestion>(block);
  Start(5);

  Jump();
  EXPECT_EQ(ControlManager::GetCoin(), 1);
  EXPECT_EQ(ControlManager::Score, 200);
  EXPECT_EQ(LastLabel(), "200");
  EXPECT_EQ(record().CountPlays("coin"), 1);
  EXPECT_FALSE(q.oneplayanim);
  EXPECT_FALSE(q.boxcolider->isTrigger());
  EXPECT_TRUE(q.animControl->IsInState("Used"));

  Run(1);
  Jump();
  // The second jump must leave the coins, the score and the sound count as they were after the
  // first.
  EXPECT_EQ(ControlManager::GetCoin(), 1);
  EXPECT_EQ(ControlManager::Score, 200);
  EXPECT_EQ(record().CountPlays("coin"), 1);
}

TEST_F(BlockLevel, HeroBodyAndOtherAreasDoNotBumpButTheCleanUpAreaRemovesTheBlock) {
  BuildLevel();
  GameObject* block = Place(BlockPrefabs::kQuestionBlock, 5, 1);
  GameObject* brick = Place(BlockPrefabs::kBrick, 9, 1);
  Start(5);
  // The hero stands level with the block, his body box touching its side: no bump.
  hero_.hero->transform().setPosition({4.45f * kTileWorld, 1.0f * kTileWorld, 0});
  Run(0.5f);
  // Still set, so the block has not been used up by the touch from the side.
  EXPECT_TRUE(Part<Boxquestion>(block).oneplayanim);

  GameObject* cleanup = world_.CreateObject("CleanUp");
  cleanup->tag = "BoxCheckHidenObj";
  cleanup->AddComponent<Body2D>()->setKinematic(true);
  cleanup->AddComponent<BoxCollider2D>()->setTrigger(true);
  // Starts at 20 tiles, far from both blocks, so the next check shows that the area's mere
  // presence removes nothing.
  cleanup->transform().setPosition({20 * kTileWorld, 1.5f * kTileWorld, 0});
  Run(0.1f);
  EXPECT_TRUE(block->activeSelf());
  // These are the middles of columns 5 and 9, and 1.5 is the middle of row 1, so the area lands on
  // the question block and then on the brick.
  for (float x : {5.5f, 9.5f}) {
    cleanup->transform().setPosition({x * kTileWorld, 1.5f * kTileWorld, 0});
    // Time has to pass at each stop, or the area would move on before the touch is reported.
    Run(0.1f);
  }
  EXPECT_FALSE(block->activeSelf());
  EXPECT_FALSE(brick->activeSelf());
  EXPECT_EQ(ControlManager::GetCoin(), 0);
}
