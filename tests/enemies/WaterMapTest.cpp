/*
 * Builds whole levels from map JSON made in memory and checks what the water's pieces become in
 * the world. SeaMap makes a valid map, and the fixture's Build parses it and places its objects.
 * One test reads the fields, sizes and positions back, while the other adds a single bad object
 * and expects a refusal that names the trouble. Maps count rows from the top and the world counts
 * upward, so heights have to be turned over before comparing.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/ControlManager.h"
#include "enemies/Blooper.h"
#include "enemies/Cheep.h"
#include "enemies/CheepFly.h"
#include "enemies/FlowerZombie.h"
#include "enemies/StartFlyArea.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "scenes/LevelBuilder.h"
#include "scenes/LevelKinds.h"
#include "scenes/LevelMap.h"
#include "scenes/WaterPrefabs.h"
#include "tests/support/FreshSavedProgress.h"
#include "tests/support/MapJson.h"

namespace {
using json = nlohmann::json;
constexpr float kTile = LevelBuilder::kTile;

using MapJson::Prop;

// The water's objects carry a name, which the builder pays no heed to.
json Rect(int id, const char* type, float x, float y, float w, float h, json props = json::array()) {
  json o = MapJson::Rect(id, type, x, y, w, h, props);
  o["name"] = "some name";
  return o;
}

// 40 x 12 tiles, ground two rows deep, the water's pieces as a map places them, the flag and castle.
json SeaMap(json extra = json::array()) {
  // The hero is a point with no size, unlike the rectangles that follow.
  json hero = Rect(1, "Hero", 3, 10, 0, 0);
  hero["point"] = true;
  json objects = json::array(
      {hero, Rect(2, "Cheep", 20, 5, 1, 1, json::array({Prop("speedup", "float", -0.8), Prop("UpScore", "int", 500)})),
       Rect(3, "CheepFly", 10, 7, 1, 1), Rect(4, "CheepFlyReset", 12, 4, 10, 2),
       Rect(5, "StartFly", 0, 6, 8, 2, json::array({Prop("ahead", "float", 0.5)})),
       Rect(6, "TopWater", 0, 2, 40, 0.25f),
       Rect(7, "Blooper", 25, 6, 1, 1, json::array({Prop("Speedup", "float", 0.4)})),
       Rect(8, "FlowerZombie", 30, 7, 2, 1, json::array({Prop("score", "int", 100)})), Rect(9, "Flag", 34, 2, 1, 8),
       Rect(10, "Castle", 35, 5, 5, 5)});
  // Extra objects join a map that builds by itself, so a failure can be laid to them. Their ids
  // must differ from 1 to 10, which are taken here.
  for (const json& o : extra) objects.push_back(o);
  return MapJson::FlatMap(40, 12, 2, "ground_top", "water", objects);
}

class WaterMap : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    Log::SetQuiet(true);
    LevelKinds::Register();
  }
  void SetUp() override { world_.MakeCurrent(); }

  // Returns false with the reason in error, whether parsing or building failed. The BuildScope
  // lasts until the function returns, so components wake only when the whole level stands and
  // their fields are set.
  bool Build(const json& j, std::string& error) {
    auto map = LevelMap::Parse(j.dump(), "levels/water.tmj", ".", error);
    if (!map) return false;
    World::BuildScope scope(world_);
    return LevelBuilder::Build(world_, *map, error, &built_);
  }

  World world_{5};
  LevelBuilder::Built built_;

 private:
  FreshSavedProgress progress_;
};
}  // namespace

TEST_F(WaterMap, PiecesTakeTheFieldsAndSizesTheMapGives) {
  std::string error;
  ASSERT_TRUE(Build(SeaMap(), error)) << error;
  Cheep* fish = world_.FindObjectOfType<Cheep>();
  ASSERT_NE(fish, nullptr);
  EXPECT_FLOAT_EQ(fish->speedup, -0.8f);
  EXPECT_EQ(fish->UpScore, 500);
  EXPECT_FLOAT_EQ(world_.FindObjectOfType<Blooper>()->Speedup, 0.4f);
  EXPECT_EQ(world_.FindObjectOfType<FlowerZombie>()->score, 100);

  // The reset marker keeps the name the fish look for, whatever the map called it.
  GameObject* reset = world_.Find(CheepFly::ResetMarkerName());
  ASSERT_NE(reset, nullptr);
  // The box's size is in layout units. Scaling to world units and dividing by the tile gives tiles
  // again, to compare with the 10 by 2 in the map.
  const Vector2 size = reset->GetComponent<BoxCollider2D>()->size() * (LevelBuilder::kLayoutToWorld / kTile);
  EXPECT_NEAR(size.x, 10, 1e-3f);
  EXPECT_NEAR(size.y, 2, 1e-3f);

  // The start band rides with the level's view, at the depth the map drew it.
  StartFlyArea* start = world_.FindObjectOfType<StartFlyArea>();
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->view.get(), built_.camera);
  EXPECT_FLOAT_EQ(start->ahead, 0.5f);
  // The band is checked against the view after one frame has run.
  world_.Tick(1.0f / 60);
  // The band is drawn at row 6 and is 2 high, so its centre is 7 rows below the top. In a map of
  // 12 rows that is 5 tiles above the bottom.
  EXPECT_NEAR(start->transform().position().y / kTile, 12 - 7, 1e-3f);
  // The 0.5 is the band's ahead field, added in world units and not in tiles.
  EXPECT_NEAR(start->transform().position().x, built_.camera->transform().position().x + 0.5f, 1e-4f);
}

// The error text must contain the piece given in says, so a build that fails for some other reason
// doesn't pass.
TEST_F(WaterMap, RefusesWhatItCannotPlace) {
  json point = Rect(20, "TopWater", 5, 5, 0, 0);
  point["point"] = true;
  struct Case {
    const char* what;
    json object;
    const char* says;
  };
  const Case cases[] = {
      {"a surface drawn as a point", point, "needs a rectangle"},
      {"a speed that is no number", Rect(21, "Cheep", 5, 5, 1, 1, json::array({Prop("speedup", "string", "fast")})),
       "speedup"},
      {"a field the squid does not have",
       Rect(22, "BlooperIdle", 5, 5, 1, 1, json::array({Prop("Speedup", "float", 1)})), "Speedup"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(Build(SeaMap(json::array({c.object})), error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}
