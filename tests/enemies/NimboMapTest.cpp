#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/ControlManager.h"
#include "enemies/Cannon.h"
#include "enemies/Hammer.h"
#include "enemies/Nimbo.h"
#include "enemies/Rocket.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "scenes/LevelBuilder.h"
#include "scenes/LevelKinds.h"
#include "scenes/LevelMap.h"
#include "scenes/RocketPrefabs.h"
#include "scenes/ThrowerPrefabs.h"
#include "tests/support/FreshSavedProgress.h"
#include "tests/support/MapJson.h"

namespace {
using json = nlohmann::json;
constexpr float kTile = LevelBuilder::kTile;

using MapJson::Point;
using MapJson::Prop;
using MapJson::Rect;

// 40 x 12 tiles of ground two rows deep, the flag and castle every level ends at; the throwers as a map places them, with fields of their own.
json ThrowersMap(json cannonSpeed) {
  json objects = json::array(
      {Point(1, "Hero", 3, 10), Rect(2, "Nimbo", 20, 2, 1, 1, json::array({Prop("timeGun", "float", 1.5)})),
       Rect(3, "DestroyNimbo", 30, 0, 2, 10),
       Rect(4, "Hammer", 12, 8, 1, 2,
            json::array({Prop("throwX", "float", -1.2), Prop("TimeBetweenweapon", "float", 2)})),
       Rect(5, "Cannon", 25, 8.5f, 1, 1.5f,
            json::array({Prop("TimeBetweenRockets", "float", 4), Prop("Speed", "float", cannonSpeed)})),
       Rect(6, "Flag", 34, 2, 1, 8), Rect(7, "Castle", 35, 5, 5, 5)});
  return MapJson::FlatMap(40, 12, 2, "ground_top", "enemies", objects);
}

class NimboMap : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    Log::SetQuiet(true);
    LevelKinds::Register();
  }
  void SetUp() override { world_.MakeCurrent(); }

  bool Build(const json& j, std::string& error) {
    auto map = LevelMap::Parse(j.dump(), "levels/thrower.tmj", ".", error);
    if (!map) return false;
    World::BuildScope scope(world_);
    return LevelBuilder::Build(world_, *map, error, &built_);
  }

  World world_{5};
  LevelBuilder::Built built_;
  FreshSavedProgress progress_;
};
}  // namespace

// A map's throwers are built with the fields it sets; the rider joins the level's own camera and the
// level gets one riding area; a stop area is as large as the map draws it; the rockets of the pool
// take the speed set on the cannon; the thrower stands on the floor under its box.
TEST_F(NimboMap, ThrowersTakeTheirFieldsAndTheRiderTheLevelsView) {
  std::string error;
  ASSERT_TRUE(Build(ThrowersMap(0.5), error)) << error;
  for (int i = 0; i < 30; ++i) world_.Tick(1.0f / 60);

  Nimbo* rider = world_.FindObjectOfType<Nimbo>();
  ASSERT_NE(rider, nullptr);
  EXPECT_FLOAT_EQ(rider->timeGun, 1.5f);
  EXPECT_EQ(rider->_tranCamera, &built_.camera->transform());
  EXPECT_EQ(world_.FindGameObjectsWithTag("RunNimbo", true).size(), 1u);

  GameObject* stop = world_.FindWithTag("DestroyNimbo");
  ASSERT_NE(stop, nullptr);
  EXPECT_EQ(stop->GetComponent<BoxCollider2D>()->size(), Vector2(2 * 64, 10 * 64));
  EXPECT_NEAR(stop->transform().position().x, 31 * kTile, 1e-4);

  Hammer* thrower = world_.FindObjectOfType<Hammer>();
  ASSERT_NE(thrower, nullptr);
  EXPECT_FLOAT_EQ(thrower->addVelocityWeapon.x, -1.2f);
  EXPECT_FLOAT_EQ(thrower->addVelocityWeapon.y, ThrowerPrefabs::kThrow.y);
  EXPECT_FLOAT_EQ(thrower->TimeBetweenweapon, 2);
  EXPECT_NEAR(thrower->transform().position().y, 2 * kTile, 0.01f);  // its feet on the ground's top

  Cannon* cannon = world_.FindObjectOfType<Cannon>();
  ASSERT_NE(cannon, nullptr);
  EXPECT_FLOAT_EQ(cannon->TimeBetweenRockets, 4);
  ASSERT_EQ(cannon->ListRocket.size(), 6u);
  for (const auto& r : cannon->ListRocket) EXPECT_FLOAT_EQ(r->Speed, 0.5f);
}

TEST_F(NimboMap, AWrongValueNamesTheObjectAndField) {
  std::string error;
  EXPECT_FALSE(Build(ThrowersMap("fast"), error));
  EXPECT_NE(error.find("Speed"), std::string::npos) << error;
  EXPECT_NE(error.find("Cannon"), std::string::npos) << error;
}
