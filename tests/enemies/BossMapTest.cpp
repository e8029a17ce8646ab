#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/ControlManager.h"
#include "enemies/ControlGorvak.h"
#include "enemies/Gorvak.h"
#include "enemies/GorvakSuper.h"
#include "enemies/SmallFire.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "scenes/BossPrefabs.h"
#include "scenes/LevelBuilder.h"
#include "scenes/LevelKinds.h"
#include "scenes/LevelMap.h"
#include "tests/support/FreshSavedProgress.h"
#include "tests/support/MapJson.h"

namespace {
using json = nlohmann::json;
constexpr float kTile = LevelBuilder::kTile;

using MapJson::Point;
using MapJson::Prop;
using MapJson::Rect;

// A castle floor of 40 x 12 tiles with the boss's kinds on it; positions in tiles from the top-left.
json Hall(json bossProps) {
  json objects = json::array({Point(1, "Hero", 3, 10), Rect(2, "Castle", 34, 5, 5, 5), Rect(3, "CheckLeft", 8, 7, 1, 3),
                              Rect(4, "CheckRight", 26, 7, 1, 3), Rect(5, "Gorvak", 14, 8, 2, 2, bossProps),
                              Rect(6, "GorvakSuper", 20, 8, 2, 2, json::array({Prop("eState", "string", "Gun")})),
                              Rect(7, "ControlGorvak", 29, 4, 1, 1),
                              Rect(8, "SmallFire", 31, 9, 1, 1, json::array({Prop("_JumpFire", "float", 4.5)}))});
  return MapJson::FlatMap(40, 12, 2, "hard_block", "things", objects,
                          json::array({Prop("NumSCENE", "int", 8), Prop("theme", "string", "castle")}));
}

class BossMap : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    Log::SetQuiet(true);
    LevelKinds::Register();
  }
  bool Build(const json& j, std::string& error) {
    auto map = LevelMap::Parse(j.dump(), "levels/08.tmj", ".", error);
    if (!map) return false;
    world_.MakeCurrent();
    World::BuildScope scope(world_);
    return LevelBuilder::Build(world_, *map, error);
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) world_.Tick(1.0f / 60);
  }

  World world_{5};
  FreshSavedProgress progress_;
};
}  // namespace

TEST_F(BossMap, PlacesTheBossKindsWithTheFieldsTheMapGives) {
  std::string error;
  ASSERT_TRUE(Build(Hall(json::array({Prop("statewalk", "float", 1.5)})), error)) << error;
  auto* boss = world_.FindObjectOfType<Gorvak>();
  auto* still = world_.FindObjectOfType<GorvakSuper>();
  ASSERT_NE(boss, nullptr);
  ASSERT_NE(still, nullptr);
  // GorvakSuper is a Gorvak too, so a search for the base type could find either; the checks below
  // need two different objects.
  ASSERT_NE(boss, still);
  EXPECT_EQ(boss->statewalk, 1.5f);
  EXPECT_EQ(still->eState, StateBoss::Gun);
  EXPECT_EQ(still->ListWeapon.size(), 6u);
  // The map gives a single number, which becomes the upward part of the jump.
  EXPECT_EQ(world_.FindObjectOfType<SmallFire>()->_JumpFire, Vector3(0, 4.5f, 0));
  EXPECT_EQ(world_.FindObjectOfType<ControlGorvak>()->listBuilet.size(), 4u);
  // The markers keep the names the boss turns by.
  EXPECT_NE(world_.Find("CheckLeft"), nullptr);
  EXPECT_NE(world_.Find("CheckRight"), nullptr);

  // Both stand on the floor (two rows of ground); the one authored to stand stays where it was put,
  // the other walks right first, as its field says.
  const float floor = 2 * kTile;
  Run(1.0f);
  for (const Gorvak* b : {static_cast<const Gorvak*>(boss), static_cast<const Gorvak*>(still)}) {
    // The position is the middle of a body two tiles high, so the feet are one tile lower.
    const float feet = b->transform().position().y - kTile;
    EXPECT_NEAR(feet, floor, 0.02f);
  }
  // Placed at column 20 and two tiles wide, its middle is at 21, and in the Gun state it must not
  // drift from there.
  EXPECT_NEAR(still->transform().position().x, 21 * kTile, 1e-3f);
  // This one starts with its middle at 15, so it must have gone more than half a tile to the right
  // within the second.
  EXPECT_GT(boss->transform().position().x, 15.5f * kTile);
}

TEST_F(BossMap, RefusesAStateItDoesNotKnow) {
  std::string error;
  // The message must name the field and also list states that would be accepted, of which WalkUp
  // is one.
  EXPECT_FALSE(Build(Hall(json::array({Prop("eState", "string", "Fly")})), error));
  EXPECT_NE(error.find("eState"), std::string::npos) << error;
  EXPECT_NE(error.find("WalkUp"), std::string::npos) << error;
}
