// Power-ups out of their blocks: untouchable while they rise, then taken; mushrooms walking and
// turning at walls.
#include "engine/kit/KitRectCollider.h"
#include "level_objects/Boxquestion.h"
#include "level_objects/GreenMushroom.h"
#include "level_objects/RedMushroom.h"
#include "tests/level_objects/BlockLevel.h"

// Follows power-ups once they are out: the rise during which they cannot be taken, the walk off
// the block, the turn at a wall and the areas that switch them off. The first two tests release
// the item by a jump into a question block, while the later ones instantiate mushrooms directly in
// a level. Time is ticked frame by frame where the exact moment matters, and passed with Run where
// only the outcome does.
TEST_F(BlockLevel, APowerUpCannotBeTakenWhileItRises) {
  struct Case {
    Boxquestion::IsItem item;
    bool big;
    const char* released;
  };
  const Case cases[] = {{Boxquestion::IsItem::Mushroom, false, BlockPrefabs::kRedMushroom},
                        {Boxquestion::IsItem::Mushroom, true, BlockPrefabs::kFlower},
                        {Boxquestion::IsItem::Star, true, BlockPrefabs::kStar},
                        {Boxquestion::IsItem::GreenMushroom, true, BlockPrefabs::kGreenMushroom}};
  BuildLevel();
  std::vector<GameObject*> blocks;
  for (size_t i = 0; i < std::size(cases); ++i) {
    blocks.push_back(Place(BlockPrefabs::kQuestionBlock, 4 + 8 * static_cast<float>(i), 3));
    Part<Boxquestion>(blocks.back()).ChooseItem = cases[i].item;
  }
  Start(4);
  KitRectCollider& kit = *hero_.hero->GetComponent<KitRectCollider>();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].released);
    // Taking the first case's mushroom makes the hero big, so the later cases normally find him
    // grown already.
    if (cases[i].big && life().stateIsSmall) Grow();
    PlaceHero(4 + 8 * static_cast<float>(i));
    control().JumpEnter();
    world_.Tick(kFrame);
    control().JumpExit();
    GameObject* item = &blocks[i]->transform().Find(cases[i].released)->gameObject();
    // Stops on the frame the item appears, so the 40 frames below count from its release and not
    // from the jump.
    for (int f = 0; f < 30 && !item->activeSelf(); ++f) world_.Tick(kFrame);
    ASSERT_TRUE(item->activeSelf());
    // Stand the hero on the block, right in the power-up's way out.
    const Vector3 top = blocks[i]->transform().position() + Vector3{0, 0.5f * kTileWorld + 0.001f, 0};
    // The height is half a tile above the block's position plus 0.001, which starts him just clear
    // of its upper face instead of inside it.
    kit.Teleport(top);
    const int score = ControlManager::Score;
    const int hearts = ControlManager::GetHeart();
    // The item is checked after every tick, so the message tells how many frames after the release
    // it was taken too early.
    for (int f = 0; f < 40; ++f) {
      world_.Tick(kFrame);
      ASSERT_TRUE(item->activeSelf()) << "taken " << f << " frames after the release";
    }
    EXPECT_EQ(ControlManager::Score, score);
    Run(0.3f);
    EXPECT_FALSE(item->activeSelf()) << "taken once it has come out";
    // The reward is 1000 points for each of the four kinds; what else they give is checked by the
    // switch.
    EXPECT_EQ(ControlManager::Score, score + 1000);
    // The labels are indexes into cases, so reordering that table means reordering these too.
    switch (i) {
      case 0: EXPECT_FALSE(life().stateIsSmall); break;
      case 1: EXPECT_TRUE(life().IsGun); break;
      case 2: EXPECT_TRUE(life().unDying); break;
      case 3: EXPECT_EQ(ControlManager::GetHeart(), hearts + 1); break;
    }
    Run(1);
  }
}

TEST_F(BlockLevel, AMushroomComesOutWalksOffItsBlockAndAway) {
  BuildLevel();
  GameObject* block = Place(BlockPrefabs::kQuestionBlock, 5, 3);
  Part<Boxquestion>(block).ChooseItem = Boxquestion::IsItem::Mushroom;
  Start(5);
  Jump();
  // Moves the hero out of the way, so that he does not take the mushroom as it comes out.
  PlaceHero(1);
  GameObject* mushroom = &block->transform().Find(BlockPrefabs::kRedMushroom)->gameObject();
  RedMushroom& m = *mushroom->GetComponent<RedMushroom>();
  // The collider coming on marks the end of the rise; the start position is read only then.
  for (int f = 0; f < 60 && !m.colider->enabled(); ++f) world_.Tick(kFrame);
  ASSERT_TRUE(m.colider->enabled());
  const float startX = mushroom->transform().position().x;
  EXPECT_NEAR(startX, block->transform().position().x, 0.001f);
  // The block is in row 3, so its top is at 4 tiles. The mushroom's position is at its foot, which
  // is why the same coordinate is near 0 on the ground.
  EXPECT_NEAR(mushroom->transform().position().y, 4 * kTileWorld, 0.005f) << "on top of its block";
  Run(2);
  EXPECT_GT(mushroom->transform().position().x, startX + 3 * kTileWorld) << "it walks right";
  EXPECT_NEAR(mushroom->transform().position().y, 0, 0.01f) << "down on the ground";
}

// Between two walls closer than a second's walk, a mushroom spends the rest of each second pressed
// against a wall before it may turn again.
TEST_F(BlockLevel, AMushroomTurnsAtAWallAtMostOnceASecond) {
  // Walls in columns 3 and 6 leave a gap from 4 to 6 tiles, the bounds checked at the end.
  BuildLevel({"   B  B "});
  GameObject* g = world_.Instantiate(BlockPrefabs::kRedMushroom, root_,
                                     Vector3{4.5f * kTileWorld, -0.4f * kTileWorld, 0});
  RedMushroom& m = *g->GetComponent<RedMushroom>();
  KitRectCollider& kit = *g->GetComponent<KitRectCollider>();
  Start(1);
  std::vector<double> turns;
  int pressedWaiting = 0;
  // A turn shows as a change of the x scale, which mirrors the mushroom.
  float facing = g->transform().localScale().x;
  for (int f = 0; f < 8 * 60; ++f) {
    world_.Tick(kFrame);
    if (g->transform().localScale().x != facing) {
      facing = g->transform().localScale().x;
      turns.push_back(world_.time().time);
    }
    // Counts frames in which it touches the left wall while its turn timer is still running, which
    // is the wait the test is about.
    if (kit.enabled() && kit.SkinTouches(KitSide::Left) && m.m_turnTimer > 0) ++pressedWaiting;
  }
  EXPECT_TRUE(m.isRun) << "the walls are wall tiles";
  // Without enough turns the loop over neighbouring pairs would pass with little or nothing to
  // compare.
  ASSERT_GE(turns.size(), 5u);
  // The slack of 0.021 s allows for turns being seen only once a frame: a gap of 0.98 s passes,
  // one of 0.97 s fails.
  for (size_t i = 1; i < turns.size(); ++i) EXPECT_GE(turns[i] - turns[i - 1], 1.0 - 0.021) << "turn " << i;
  EXPECT_GT(pressedWaiting, 60);
  EXPECT_GT(g->transform().position().x, 4 * kTileWorld);
  EXPECT_LT(g->transform().position().x, 6 * kTileWorld);
}

TEST_F(BlockLevel, AGreenMushroomWalksFromTheStartButTurnsOnlyAfterABoxCheck) {
  BuildLevel({"   B     "});
  GameObject* g = world_.Instantiate(BlockPrefabs::kGreenMushroom, root_,
                                     Vector3{6.5f * kTileWorld, -0.4f * kTileWorld, 0});
  g->transform().setLocalScale({1, 1, 1});  // facing right walks left, to the wall
  GreenMushroom& m = *g->GetComponent<GreenMushroom>();
  Start(1);
  Run(3);
  EXPECT_FALSE(m.isRun);
  // The wall fills column 3, so its right face is at 4 tiles; the mushroom's position comes to
  // rest 0.07 from it.
  EXPECT_NEAR(g->transform().position().x, 4 * kTileWorld + 0.07f, 0.01f) << "pressed against the wall, not turned";
  EXPECT_GT(g->transform().localScale().x, 0);

  // A small trigger placed on the mushroom's own position, so they overlap although the mushroom
  // is stuck at the wall. After that isRun is set and it can turn.
  GameObject* check = world_.CreateObject("BoxCheck");
  check->tag = "BoxCheck";
  check->AddComponent<BoxCollider2D>()->setTrigger(true);
  check->transform().setPosition(g->transform().position());
  check->transform().setLocalScale({0.1f, 0.1f, 1});
  Run(0.5f);
  EXPECT_TRUE(m.isRun);
  EXPECT_LT(g->transform().localScale().x, 0) << "turned back";
  Run(1);
  EXPECT_GT(g->transform().position().x, 5 * kTileWorld);
}

TEST_F(BlockLevel, MushroomsGoInDeathZonesAndTheRedOneInTheCleanUpArea) {
  struct Case {
    const char* prefab;
    const char* area;
    // True where the area must switch the mushroom off; the green one has to survive the clean-up
    // area.
    bool gone;
  };
  const Case cases[] = {{BlockPrefabs::kRedMushroom, "Ground_Die", true},
                        {BlockPrefabs::kRedMushroom, "BoxCheckHidenObj", true},
                        {BlockPrefabs::kGreenMushroom, "Ground_Die", true},
                        {BlockPrefabs::kGreenMushroom, "BoxCheckHidenObj", false}};
  BuildLevel();
  std::vector<GameObject*> items;
  for (size_t i = 0; i < std::size(cases); ++i) {
    // The items start at 3, 7, 11 and 15 tiles. Each area is centred 1.5 tiles to the right of its
    // item, so the mushroom has to walk into it. The survivor comes last, with no other area ahead
    // of it.
    const float x = (3 + 4 * static_cast<float>(i)) * kTileWorld;
    items.push_back(world_.Instantiate(cases[i].prefab, root_, Vector3{x, -0.4f * kTileWorld, 0}));
    GameObject* area = world_.CreateObject(cases[i].area);
    area->tag = cases[i].area;
    area->AddComponent<BoxCollider2D>()->setTrigger(true);
    area->transform().setPosition({x + 1.5f * kTileWorld, 0.5f * kTileWorld, 0});
    area->transform().setLocalScale({kTileWorld, kTileWorld, 1});
  }
  Start(1);
  Run(2);
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(!items[i]->activeSelf(), cases[i].gone) << cases[i].prefab << " in " << cases[i].area;
}
