/*
 * Checks how a grid of tile cells becomes colliders and how a camera trails its target, both
 * without a window. The geometry tests merge text-drawn grids into rectangles, then build real
 * static boxes and measure them through the physics world. The camera tests share a fixture that
 * places the hero, ticks the world once and reads where the camera went, so each placement starts
 * from where the previous one left the camera.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/kit/CameraFollow.h"
#include "tests/physics/Scene2D.h"

namespace {

TEST(LevelGeometry, MergesEachKindIntoFewRectanglesCoveringExactlyItsCells) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    size_t grounds, boxes;
  };
  // Cells that touch only at corners can't share a rectangle, so the checkerboard needs five; the
  // pit splits its floor into runs of three and two.
  const Case cases[] = {
      {"solid block", {"####", "####", "####"}, 1, 0}, {"pit", {"..B...", "..B...", "###.##"}, 2, 1},
      {"L shape", {"#...", "#...", "####"}, 2, 0},     {"tower on ground", {"..BB..", "..BB..", "######"}, 1, 1},
      {"checkerboard", {"#.#", ".#.", "#.#"}, 5, 0},   {"tall column", {"#", "#", "#", "#"}, 1, 0},  // merged downwards
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto grid = GridFrom(c.rows);
    for (auto [kind, expected] :
         {std::pair{LevelGeometry::kGround, c.grounds}, std::pair{LevelGeometry::kBox, c.boxes}}) {
      const auto rects = LevelGeometry::Merge(grid, kind);
      EXPECT_EQ(rects.size(), expected);
      // Counts how often each cell is covered: 0 on a wanted cell is a gap, 2 an overlap, and 1 on
      // another kind's cell a spill.
      std::vector<int> cover(grid.cells.size(), 0);
      for (const auto& r : rects)
        for (int y = r.y; y < r.y + r.h; ++y)
          for (int x = r.x; x < r.x + r.w; ++x) ++cover[static_cast<size_t>(y * grid.width + x)];
      for (size_t i = 0; i < cover.size(); ++i) ASSERT_EQ(cover[i], grid.cells[i] == kind ? 1 : 0) << "cell " << i;
    }
  }
}

TEST(LevelGeometry, BuildsTaggedStaticBoxesWhereTheTilesAre) {
  World w;
  GameObject* root = w.CreateObject("level");
  root->transform().setLocalScale({1.0f / 400, 1.0f / 400, 1});  // the layout space: a tile is 64 units
  // The origin is the grid's top left corner and rows go down from it: 128 / 400 = 0.32 is two
  // tiles up, so the box row spans one to two tiles and the ground ends at height 0.
  auto grid = GridFrom({"....B", "#####"}, {0, 128});
  grid.tileSize = 64;
  auto built = LevelGeometry::Build(w, grid, &root->transform(), 8, 9);
  ASSERT_NE(built.ground, nullptr);
  ASSERT_NE(built.boxes, nullptr);
  EXPECT_EQ(built.colliders, 2);
  EXPECT_EQ(built.ground->tag, "Tile_Ground");
  EXPECT_EQ(built.boxes->tag, "Tile_Box");
  GameObject* box = &built.boxes->transform().GetChild(0)->gameObject();
  EXPECT_EQ(box->tag, "Tile_Box");
  EXPECT_EQ(box->layer(), 9);
  EXPECT_EQ(built.ground->transform().GetChild(0)->gameObject().layer(), 8);
  Steps(w, 1);
  Vector2 lo, hi;
  ASSERT_TRUE(box->GetComponent<BoxCollider2D>()->bounds(lo, hi));
  EXPECT_NEAR(lo.x, 4 * kTile, 1e-4f);
  EXPECT_NEAR(hi.x, 5 * kTile, 1e-4f);
  EXPECT_NEAR(lo.y, kTile, 1e-4f);
  EXPECT_NEAR(hi.y, 2 * kTile, 1e-4f);
  // A ray finds the ground's top and the box's tag.
  RaycastHit2D hit;
  // At x 0.4 the ray falls in the third column, clear of the box in the fifth.
  ASSERT_TRUE(w.Service<Physics2D>().Raycast({0.4f, 1}, {0, -1}, 2, hit));
  EXPECT_NEAR(hit.point.y, kTile, 1e-4f);
  EXPECT_EQ(hit.collider->transform().parent()->gameObject().tag, "Tile_Ground");
}

TEST(LevelGeometry, DamagedGridLogsAndBuildsNothing) {
  Log::ClearCaptured();
  Log::SetQuiet(true);
  World w;
  LevelGeometry::Grid g;
  g.width = 4;
  g.height = 3;
  // Seven cells where 4 x 3 needs twelve.
  g.cells.assign(7, LevelGeometry::kGround);
  auto built = LevelGeometry::Build(w, g);
  EXPECT_EQ(built.ground, nullptr);
  EXPECT_EQ(built.colliders, 0);
  EXPECT_TRUE(LevelGeometry::Merge(g, LevelGeometry::kGround).empty());
  EXPECT_TRUE(Log::Contains("level geometry"));
  Log::SetQuiet(false);
  EXPECT_EQ(w.ObjectCount(), 0u);
}

class CameraFollowTest : public testing::Test {
 protected:
  void SetUp() override {
    hero = w.CreateObject("hero");
    camera = w.CreateObject("camera");
    camera->transform().setPosition({1.6f, 0.9f, -10});
    follow = camera->AddComponent<CameraFollow>();
    follow->Target = hero;
    follow->DeadZone = {0.2f, 0.3f};
    follow->SetBounds({0, 0}, {48.0f, 1.92f});  // a 300 x 12 tile level
  }
  // The camera gets a single tick to respond, so the expected positions hold only if it follows
  // without easing.
  void Put(Vector2 p) {
    hero->transform().setPosition({p.x, p.y, 0});
    w.Tick(1.0f / 60);
  }
  Vector3 Cam() const { return camera->transform().position(); }
  World w;
  GameObject* hero = nullptr;
  GameObject* camera = nullptr;
  CameraFollow* follow = nullptr;
};

TEST_F(CameraFollowTest, KeepsTheTargetInsideTheDeadZoneWithinTheLevel) {
  Put({1.7f, 0.9f});  // inside the dead zone: no move
  EXPECT_EQ(Cam(), Vector3(1.6f, 0.9f, -10));
  Put({5.0f, 0.9f});  // ahead: the view trails by the zone
  EXPECT_NEAR(Cam().x, 4.8f, 1e-5f);
  EXPECT_EQ(Cam().z, -10.0f);
  // The dead zone alone would put the view at 1.5 - 0.3 = 1.2; the bound holds it at 1.02.
  Put({5.0f, 1.5f});  // up, but the view may not leave the level's top (1.92 - 0.9)
  EXPECT_NEAR(Cam().y, 1.02f, 1e-5f);
  Put({47.9f, 0.5f});  // at the level's end the view stops at its edge
  EXPECT_NEAR(Cam().x, 48.0f - 1.6f, 1e-5f);
  Put({0.1f, 0.5f});
  EXPECT_NEAR(Cam().x, 1.6f, 1e-5f);
}

TEST_F(CameraFollowTest, SwitchedOffItStaysAndNarrowLevelsAreCentred) {
  follow->setEnabled(false);
  Put({10.0f, 0.9f});
  EXPECT_NEAR(Cam().x, 1.6f, 1e-6f);
  follow->setEnabled(true);
  // The view is 3.2 x 1.8, so no position fits inside 2 x 1 and each axis takes the middle, 1.0
  // and 0.5.
  follow->SetBounds({0, 0}, {2.0f, 1.0f});  // smaller than the view
  Put({10.0f, 0.9f});
  EXPECT_NEAR(Cam().x, 1.0f, 1e-6f);
  EXPECT_NEAR(Cam().y, 0.5f, 1e-6f);
  follow->ClearBounds();
  // Snapping centres on the target at once, with no tick; following would have stopped 0.2 short,
  // at 9.8.
  follow->SnapToTarget();
  EXPECT_NEAR(Cam().x, 10.0f, 1e-6f);
}

}  // namespace
