// The pieces that serve the blocks: the break effect, loose pieces, the clearing area and the blocks
// the activation area shows.
#include "engine/anim/Animator.h"
#include "level_objects/CheckShowBoxBrick.h"
#include "level_objects/EffBrokenBrick.h"
#include "level_objects/EffItembrick.h"
#include "tests/level_objects/BlockLevel.h"

// The second start comes one second into the first run. If the time did not begin again, the
// object would be off by the check 1.3 s later, 2.3 s after the first start. The last two checks
// together place the effect's life between about 1.3 and 1.6 s.
TEST_F(BlockLevel, ABreakEffectStartedAgainRestartsItsPiecesAndItsTime) {
  BuildLevel();
  Start();
  GameObject* g = level_->listeffBrick[0].get();
  EffBrokenBrick& e = *g->GetComponent<EffBrokenBrick>();
  g->transform().setPosition({1, 0.5f, 0});
  e.StartBroken();
  Run(1);
  ASSERT_TRUE(g->activeSelf());
  g->transform().setPosition({2, 0.5f, 0});
  e.StartBroken();
  world_.Tick(kFrame);
  // All four pieces leave from one local point, taken through the object's transform so that its
  // new place and scale count. It is read after one tick, so each piece is expected one frame of
  // its own speed away from it.
  const Vector2 start = g->transform().TransformPoint({0, 33.5f, 0}).xy();
  struct Expect {
    const Ref<Body2D>& piece;
    float vx;
    float vy;
  };
  for (const Expect& p : {Expect{e.topleft, -0.3f, 1}, Expect{e.topright, 0.3f, 1}, Expect{e.bottomleft, -0.3f, 0.7f},
                          Expect{e.bottomright, 0.3f, 0.7f}}) {
    const Vector2 at = p.piece->transform().position().xy();
    EXPECT_NEAR(at.x, start.x + p.vx * kFrame, 0.003f);
    EXPECT_NEAR(at.y, start.y + p.vy * kFrame, 0.003f);
    EXPECT_NEAR(p.piece->velocity().x, p.vx, 1e-4f);
  }
  Run(1.3f);
  EXPECT_TRUE(g->activeSelf()) << "the time runs from the second start";
  Run(0.3f);
  EXPECT_FALSE(g->activeSelf());
}

TEST_F(BlockLevel, ALoosePieceStopsOnlyOnItsNamedObject) {
  BuildLevel();
  auto piece = [&](float x) {
    GameObject* g = world_.CreateObject("Piece");
    g->transform().setPosition({x, 1, 0});
    g->AddComponent<Body2D>();
    // The piece and the thing it lands on are both triggers, so contact alone cannot hold the
    // piece up. The stop has to come from EffItembrick.
    g->AddComponent<BoxCollider2D>()->setTrigger(true);
    g->transform().setLocalScale({0.02f, 0.02f, 1});
    g->AddComponent<EffItembrick>();
    return g->GetComponent<Body2D>();
  };
  auto rest = [&](const char* name, float x) {
    GameObject* g = world_.CreateObject(name);
    g->AddComponent<BoxCollider2D>()->setTrigger(true);
    g->transform().setPosition({x, 0.45f, 0});
    g->transform().setLocalScale({0.2f, 0.1f, 1});
  };
  Body2D* stops = piece(1);
  Body2D* falls = piece(2);
  // The two rests are alike in size and height and differ only in name, so the name alone explains
  // why one piece stops and the other falls through.
  rest("BrickRest", 1);
  rest("Elsewhere", 2);
  Start();
  EXPECT_TRUE(stops->isKinematic());
  EXPECT_NEAR(stops->transform().position().y, 0.45f, 0.1f);
  EXPECT_EQ(stops->velocity().y, 0);
  EXPECT_FALSE(falls->isKinematic());
  EXPECT_LT(falls->transform().position().y, 0.4f);
}

TEST_F(BlockLevel, TheClearingAreaTakesCoinsAndBlocksOnly) {
  BuildLevel();
  GameObject* coin = Place(BlockPrefabs::kCoin, 4, 2);
  GameObject* question = Place(BlockPrefabs::kQuestionBlock, 6, 2);
  GameObject* brick = Place(BlockPrefabs::kBrick, 8, 2);
  GameObject* mushroom = Place(BlockPrefabs::kRedMushroom, 10, 0);
  // The area starts far to the right, so nothing is cleared before the loop brings it over each
  // tile's centre, for example 4.5 tiles for column 4.
  GameObject* area = Place(BlockPrefabs::kClearArea, 30, 2);
  Start(1);
  for (float x : {4.f, 6.f, 8.f}) {
    area->transform().setPosition({(x + 0.5f) * kTileWorld, 2.5f * kTileWorld, 0});
    Run(0.05f);
  }
  // The mushroom may have walked since it was placed, so the area goes to where it is now and not
  // to its starting tile.
  area->transform().setPosition(mushroom->transform().position() + Vector3{0, 0.5f * kTileWorld, 0});
  Run(0.05f);
  EXPECT_FALSE(coin->activeSelf());
  EXPECT_FALSE(question->activeSelf());
  EXPECT_FALSE(brick->activeSelf());
  EXPECT_TRUE(mushroom->activeSelf());
  EXPECT_EQ(ControlManager::GetCoin(), 0);
}

TEST_F(BlockLevel, AShowBlockAppearsWhenTheActivationAreaReachesIt) {
  BuildLevel();
  GameObject* pillar = Place(BlockPrefabs::kShowBlock, 6, 0);
  CheckShowBoxBrick& s = *pillar->GetComponent<CheckShowBoxBrick>();
  Start(2);
  EXPECT_FALSE(s._animator->enabled());
  // Before: the hero walks through where it will stand.
  control().ToRightEnter();
  Run(1.2f);
  control().ToRightExit();
  // The pillar stands in column 6, which ends at 7 tiles. Being beyond 7 means the hero crossed
  // the whole column.
  EXPECT_GT(HeroPos().x, 7 * kTileWorld);
  EXPECT_FALSE(s.sptop->activeSelf());

  GameObject* activation = world_.CreateObject("Activation");
  activation->tag = "CheckEnableFirst";
  activation->AddComponent<Body2D>()->setKinematic(true);
  activation->AddComponent<BoxCollider2D>()->setTrigger(true);
  activation->transform().setLocalScale({0.4f, 2, 1});
  // This first place is short of the pillar, which must stay hidden: the area's existence is not
  // enough, it has to arrive.
  activation->transform().setPosition({3, 0.5f, 0});
  Run(0.1f);
  EXPECT_FALSE(s.sptop->activeSelf());
  activation->transform().setPosition({1.0f, 0.5f, 0});
  Run(0.1f);
  EXPECT_TRUE(s.sptop->activeSelf());
  EXPECT_TRUE(s.bottom->activeSelf());
  EXPECT_TRUE(s.sptopplane->activeSelf());
  EXPECT_FALSE(s.boxcoll2d->enabled());
  EXPECT_FALSE(s._animator->enabled());

  // After: it is solid; walking left the hero stops at its side.
  control().ToLefEnter();
  // This is longer than the 1.2 s walk that brought him here, so an open way would let him back
  // past 7 tiles.
  Run(1.5f);
  control().ToLefExit();
  EXPECT_GT(HeroPos().x, 7 * kTileWorld);
}
