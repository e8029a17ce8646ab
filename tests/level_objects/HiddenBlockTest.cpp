// The invisible question block: found only from below, then solid, counted, and giving its content.
#include "engine/kit/KitRectCollider.h"
#include "level_objects/BoxQuestionHidenCheck.h"
#include "tests/level_objects/BlockLevel.h"

namespace {
bool On(GameObject* group, const char* child) { return group->transform().Find(child)->gameObject().activeSelf(); }
bool Found(GameObject* group) { return On(group, "Picture") && On(group, "Plane") && !On(group, "Check"); }
}  // namespace

TEST_F(BlockLevel, HiddenBlockIgnoresTouchesOnItsTopAndSides) {
  BuildLevel();
  GameObject* low = Place(BlockPrefabs::kHiddenBlock, 8, 0);   // at the hero's height
  GameObject* high = Place(BlockPrefabs::kHiddenBlock, 3, 2);  // he falls onto it
  Start(5);
  control().ToRightEnter();
  for (int i = 0; i < 240 && HeroPos().x < 11 * kTileWorld; ++i) world_.Tick(kFrame);
  control().ToRightExit();
  EXPECT_GT(HeroPos().x, 10 * kTileWorld) << "he walks through it";
  EXPECT_FALSE(Found(low));

  hero_.hero->transform().setPosition({3.5f * kTileWorld, 4 * kTileWorld, 0});
  Run(1.5f);
  EXPECT_LT(HeroPos().y, 0.01f) << "he falls through it to the ground";
  EXPECT_FALSE(Found(high));
  EXPECT_EQ(ControlManager::GetBoxHiden(), 0);
  EXPECT_EQ(ControlManager::GetCoin(), 0);
  EXPECT_EQ(record().CountPlays("bump"), 0);
}

TEST_F(BlockLevel, HiddenBlockFoundFromBelowCountsAndPaysACoinWithoutALabel) {
  BuildLevel();
  GameObject* group = Place(BlockPrefabs::kHiddenBlock, 5, 3);
  Start(5);
  Jump();
  EXPECT_TRUE(Found(group));
  EXPECT_EQ(ControlManager::GetBoxHiden(), 1);
  EXPECT_EQ(ControlManager::GetCoin(), 1);
  EXPECT_EQ(ControlManager::Score, 200);
  EXPECT_EQ(LastLabel(), "");
  EXPECT_EQ(record().CountPlays("bump"), 1);
  EXPECT_EQ(record().CountPlays("coin"), 1);

  // Found, it is a solid block that gives nothing more.
  Jump();
  EXPECT_EQ(ControlManager::GetBoxHiden(), 1);
  EXPECT_EQ(ControlManager::GetCoin(), 1);
}

// The kit moves the hero a whole step before it reports the touch, so a fast jump has his head deep
// inside the block by then; the block puts him back under it and he knocks his head as on any block,
// instead of rising through it onto its top.
TEST_F(BlockLevel, AFoundHiddenBlockStopsTheJumpThatFoundIt) {
  BuildLevel();
  const int rows[] = {2, 3, 4};
  for (int k = 0; k < 6; ++k)
    Place(BlockPrefabs::kHiddenBlock, 3 + 5 * static_cast<float>(k), static_cast<float>(rows[k % 3]));
  Start(3);
  KitRectCollider& kit = *hero_.hero->GetComponent<KitRectCollider>();
  for (int k = 0; k < 6; ++k) {
    if (k == 3) Grow();
    SCOPED_TRACE(testing::Message() << (k < 3 ? "small" : "big") << ", row " << rows[k % 3]);
    PlaceHero(3 + 5 * static_cast<float>(k));
    control().JumpEnter();
    world_.Tick(kFrame);
    control().JumpExit();
    float highestHead = 0;
    for (int i = 0; i < 90; ++i) {
      world_.Tick(kFrame);
      highestHead = std::max(highestHead, kit.CheckPoint(KitSide::Top, 0).y + kit.SkinWidthWorld(KitSide::Top));
    }
    EXPECT_LT(highestHead, rows[k % 3] * kTileWorld + 0.002f);
    EXPECT_LT(HeroPos().y, 0.01f) << "back on the ground, not on the block";
  }
  EXPECT_EQ(ControlManager::GetBoxHiden(), 6);
}

TEST_F(BlockLevel, HiddenBlockReleasesLikeTheQuestionBlock) {
  struct Case {
    BoxQuestionHidenCheck::IsItem item;
    bool big;
    const char* released;
  };
  // The flower for a big hero, as from the visible question block.
  const Case cases[] = {{BoxQuestionHidenCheck::IsItem::Mushroom, false, BlockPrefabs::kRedMushroom},
                        {BoxQuestionHidenCheck::IsItem::GreenMushroom, false, BlockPrefabs::kGreenMushroom},
                        {BoxQuestionHidenCheck::IsItem::Mushroom, true, BlockPrefabs::kFlower},
                        {BoxQuestionHidenCheck::IsItem::Star, true, BlockPrefabs::kStar}};
  BuildLevel();
  std::vector<GameObject*> groups;
  for (size_t i = 0; i < std::size(cases); ++i) {
    groups.push_back(Place(BlockPrefabs::kHiddenBlock, 4 + 8 * static_cast<float>(i), 3));
    Part<BoxQuestionHidenCheck>(groups.back()).ChooseItem = cases[i].item;
  }
  Start(4);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].released);
    if (cases[i].big && life().stateIsSmall) Grow();
    PlaceHero(4 + 8 * static_cast<float>(i));
    Jump();
    EXPECT_TRUE(Found(groups[i]));
    for (const char* item :
         {BlockPrefabs::kRedMushroom, BlockPrefabs::kGreenMushroom, BlockPrefabs::kFlower, BlockPrefabs::kStar})
      EXPECT_EQ(On(groups[i], item), item == std::string(cases[i].released)) << item;
  }
  EXPECT_EQ(ControlManager::GetBoxHiden(), 4);
  EXPECT_EQ(record().CountPlays("item_appear"), 4);
  EXPECT_EQ(ControlManager::GetCoin(), 0);
}
