#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <tuple>
#include <typeinfo>
#include <sstream>
#include <string>
#include <vector>

#include "core/ControlManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneRegistry.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "enemies/PathMoveTortansAir.h"
#include "enemies/Trundless.h"
#include "level_objects/BoxHidenCheck.h"
#include "level_objects/Boxquestion.h"
#include "level_objects/MovePlatformOneWay.h"
#include "player/EventPlayer.h"
#include "scenes/LevelBuilder.h"
#include "scenes/LevelKinds.h"
#include "scenes/LevelMap.h"
#include "scenes/LevelScenes.h"
#include "scenes/LevelSkeleton.h"
#include "scenes/RocketPrefabs.h"
#include "tests/support/FreshSavedProgress.h"
#include "tests/support/MapJson.h"

namespace {
using json = nlohmann::json;
constexpr float kTile = LevelBuilder::kTile;

using MapJson::Point;
using MapJson::Prop;
using MapJson::Rect;

// A level of 40 x 12 tiles: ground, a pipe down into a room at the far right and back, the flag and
// the castle. Positions in tiles (x, y from the top-left, as the editor lists them).
json SmallLevel() {
  const int w = 40, h = 12;
  json walls = json::array();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) walls.push_back((x == 10 || x == 11) && y >= 8 && y < 10 ? 2 : 0);
  json objects = json::array({Point(1, "Hero", 3, 10), Rect(2, "Flag", 20, 2, 1, 8), Rect(3, "Castle", 24, 5, 5, 5),
                              Rect(4, "PipeDown", 10, 7.5f, 2, 0.5f, json::array({Prop("pipe", "int", 0)})),
                              Point(5, "PipeDownExit", 33, 10, json::array({Prop("pipe", "int", 0)})),
                              Rect(6, "Underground", 30, 0, 10, 12),
                              Rect(7, "Area", 5, 5, 1, 1, json::array({Prop("tag", "string", "CameraUnFollow")}))});
  return MapJson::Map(
      w, h, json::array({Prop("NumSCENE", "int", 9)}), json::array({MapJson::Tileset({"ground_top", "pipe_top_left"})}),
      json::array({MapJson::TileLayer("ground", w, h, MapJson::FlatGround(w, h, 2)),
                   MapJson::TileLayer("walls", w, h, walls), MapJson::ObjectLayer("markers", objects)}));
}

class LevelBuilderTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    Log::SetQuiet(true);
    LevelKinds::Register();
    LevelScenes::Register();
  }
  void SetUp() override { Log::ClearCaptured(); }

  std::optional<LevelMap> Map(const json& j) {
    std::string error;
    auto map = LevelMap::Parse(j.dump(), "levels/09.tmj", ".", error);
    EXPECT_TRUE(map) << error;
    return map;
  }

  FreshSavedProgress progress_;
};

int CountTagged(World& world, const char* tag) {
  return static_cast<int>(world.FindGameObjectsWithTag(tag, true).size());
}
}  // namespace

TEST_F(LevelBuilderTest, BuildsTilesMarkersAndTheControllersLists) {
  auto map = Map(SmallLevel());
  ASSERT_TRUE(map);
  World world;
  std::string error;
  LevelBuilder::Built built;
  {
    World::BuildScope scope(world);
    ASSERT_TRUE(LevelBuilder::Build(world, *map, error, &built)) << error;
  }
  // The ground is one merged box, the pipe another, under their tagged parents.
  EXPECT_EQ(CountTagged(world, "Tile_Ground"), 2);  // the parent and its one box
  EXPECT_EQ(CountTagged(world, "Tile_Box"), 3);     // the parent, the pipe, the wall at the view's edge
  for (const char* tag : {"Flag01", "Flag02", "Flag03", "Flag04", "Flag05", "CastleNext", "FlagPointInput_01",
                          "CameraUnFollow", "CheckEnableFirst", "BoxCheckHidenObj", "Ground_Die", "Player"})
    EXPECT_EQ(CountTagged(world, tag), 1) << tag;

  // The flag's markers climb the pole, the highest paying most.
  const float low = world.FindWithTag("Flag05")->transform().position().y;
  const float high = world.FindWithTag("Flag01")->transform().position().y;
  EXPECT_LT(low, high);
  EXPECT_NEAR(built.flag.x, 20.5f * kTile, 1e-4);
  EXPECT_NEAR(built.flag.y, 2 * kTile, 1e-4);  // the pole stands on the ground's top, two rows up

  // The pipe's exit: the hero lands there, the view takes the room's bounds.
  ControlManager* cm = built.level;
  ASSERT_NE(cm, nullptr);
  EXPECT_EQ(cm->NumSCENE, 9);
  ASSERT_GE(cm->ListFlagPointInput.size(), 1u);
  EXPECT_NEAR(cm->ListFlagPointInput[0].x, 33 * kTile, 1e-4);
  EXPECT_NEAR(cm->ListFlagPointInput[0].y, 2 * kTile, 1e-4);
  EXPECT_NEAR(cm->ListpostFlagCamera[0].x, 35 * kTile, 1e-4);  // a room narrower than the view sits in its middle
  EXPECT_NEAR(cm->ListpostFlagCamera[0].z, -10, 1e-4);
  EXPECT_EQ(cm->GroupBasement.get()->name, "GroupBasement");

  // The hero starts on his marker; the travelling areas keep their places about the view.
  EXPECT_NEAR(built.hero->transform().position().x, 3 * kTile, 1e-4);
  for (int i = 0; i < 30; ++i) world.Tick(1.0f / 60);
  const Vector3 cam = built.camera->transform().position();
  EXPECT_GT(built.activation->transform().position().x, cam.x);
  EXPECT_LT(built.cleanup->transform().position().x, cam.x - 1.6f);
  EXPECT_LE(cam.x + 1.6f, 30 * kTile + 1e-4);  // the overworld's view ends where the room begins
}

TEST_F(LevelBuilderTest, RefusesUnknownObjectsFieldsAndMissingPieces) {
  struct Case {
    const char* what;
    std::function<void(json&)> spoil;
    std::vector<std::string> said;
  };
  auto objects = [](json& m) -> json& { return m["layers"][2]["objects"]; };
  const std::vector<Case> cases = {
      {"an unknown type", [&](json& m) { objects(m)[6]["type"] = "Dragon"; }, {"object 7 (Dragon)", "Dragon"}},
      {"an unknown field",
       [&](json& m) { objects(m)[3]["properties"].push_back(Prop("speed", "int", 3)); },
       {"object 4 (PipeDown)", "property \"speed\""}},
      {"a field of the wrong type",
       [&](json& m) { objects(m)[3]["properties"][0] = Prop("pipe", "string", "first"); },
       {"object 4 (PipeDown)", "property \"pipe\"", "\"first\""}},
      {"a pipe number out of range",
       [&](json& m) { objects(m)[3]["properties"][0] = Prop("pipe", "int", 7); },
       {"object 4 (PipeDown)", "property \"pipe\""}},
      {"a pipe without its exit", [&](json& m) { objects(m).erase(4); }, {"down pipe 0", "PipeDownExit"}},
      {"an area with a tag nothing knows",
       [&](json& m) { objects(m)[6]["properties"][0]["value"] = "Lava"; },
       {"object 7 (Area)", "property \"tag\"", "\"Lava\""}},
      {"the practice run's shell",
       [&](json& m) { objects(m).push_back(Rect(8, "TortansUnDroop", 14, 9, 1, 1)); },
       {"object 8 (TortansUnDroop)", "practice run"}},
      {"no hero", [&](json& m) { objects(m).erase(0); }, {"Hero"}},
      {"no castle", [&](json& m) { objects(m).erase(2); }, {"Castle"}},
      {"music that does not exist",
       [&](json& m) { m["properties"].push_back(Prop("music", "string", "polka")); },
       {"map property \"music\"", "\"polka\""}},
  };
  for (const auto& c : cases) {
    json j = SmallLevel();
    c.spoil(j);
    auto map = Map(j);
    ASSERT_TRUE(map) << c.what;
    World world;
    std::string error;
    EXPECT_FALSE(LevelBuilder::Build(world, *map, error)) << c.what;
    EXPECT_EQ(world.ObjectCount(), 0u) << c.what << ": nothing is built for a refused map";
    EXPECT_NE(error.find("levels/09.tmj"), std::string::npos) << c.what << ": " << error;
    for (const auto& piece : c.said) EXPECT_NE(error.find(piece), std::string::npos) << c.what << ": " << error;
  }
}

// Prefabs stand on their tile's centre with the fields the map gives them.
TEST_F(LevelBuilderTest, SetsThePrefabsFieldsFromTheMap) {
  json j = SmallLevel();
  json& objects = j["layers"][2]["objects"];
  objects.push_back(Rect(20, "BoxHidenCheck", 6, 5, 1, 1, json::array({Prop("GetNumerCoin", "int", 7)})));
  objects.push_back(Rect(21, "Boxquestion", 7, 5, 1, 1, json::array({Prop("ChooseItem", "string", "Star")})));
  objects.push_back(Rect(22, "Trundless", 14, 9, 1, 1,
                         json::array({Prop("WalkSpeed", "float", 0.25), Prop("facing", "string", "right")})));
  objects.push_back(Rect(23, "TortansAir", 16, 4, 1, 1, json::array({Prop("path", "object", 24)})));
  json line = Point(24, "Path", 16.5f, 4.5f);
  line["polyline"] = json::array({{{"x", 0}, {"y", 0}}, {{"x", 0}, {"y", -48}}});
  objects.push_back(line);
  auto map = Map(j);
  ASSERT_TRUE(map);
  World world;
  std::string error;
  {
    World::BuildScope scope(world);
    ASSERT_TRUE(LevelBuilder::Build(world, *map, error)) << error;
  }
  auto* coins = world.FindObjectOfType<BoxHidenCheck>(true);
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->GetNumerCoin, 7);
  auto* question = world.FindObjectOfType<Boxquestion>(true);
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->ChooseItem, Boxquestion::IsItem::Star);
  auto* walker = world.FindObjectOfType<Trundless>(true);
  ASSERT_NE(walker, nullptr);
  EXPECT_FLOAT_EQ(walker->WalkSpeed, 0.25f);
  EXPECT_LT(walker->transform().localScale().x, 0);  // facing right
  EXPECT_NEAR(walker->transform().position().x, 14.5f * kTile, 1e-4);
  EXPECT_NEAR(walker->transform().position().y, 2.5f * kTile, 1e-4);
  auto* flight = world.FindObjectOfType<PathMoveTortansAir>(true);
  ASSERT_NE(flight, nullptr);
  ASSERT_EQ(flight->Path.size(), 2u);
  EXPECT_NEAR(flight->Path[1].y - flight->Path[0].y, 3 * kTile, 1e-4);  // three tiles up

  for (const auto& [field, value, said] :
       {std::tuple{"IschooseItem", json("Gold"), "expects one of Coin, Mushroom, Greenmushroom, Star"},
        std::tuple{"Speed", json(3), "is not a field of BoxHidenCheck"}}) {
    json broken = SmallLevel();
    broken["layers"][2]["objects"].push_back(
        Rect(30, "BoxHidenCheck", 6, 5, 1, 1, json::array({Prop(field, value.is_string() ? "string" : "int", value)})));
    auto bad = Map(broken);
    ASSERT_TRUE(bad);
    World other;
    EXPECT_FALSE(LevelBuilder::Build(other, *bad, error));
    EXPECT_NE(error.find("object 30 (BoxHidenCheck): property \"" + std::string(field) + "\""), std::string::npos)
        << error;
    EXPECT_NE(error.find(said), std::string::npos) << error;
  }
}

// A platform the map holds back stands still until its start time, then travels; one without the
// hold starts at once whatever its TimeDelay.
TEST_F(LevelBuilderTest, AMapCanHoldAPlatformBackUntilItsStartTime) {
  json j = SmallLevel();
  json& objects = j["layers"][2]["objects"];
  auto platform = [&](int id, float x, json props) {
    props.push_back(Prop("path", "object", id + 1));
    props.push_back(Prop("WrapMode", "string", "PingPong"));
    objects.push_back(Rect(id, "MovePlatformOneWay", x, 6, 3, 0.5f, props));
    json line = Point(id + 1, "Path", x + 1.5f, 6);
    line["polyline"] = json::array({{{"x", 0}, {"y", 0}}, {{"x", 0}, {"y", -48}}});
    objects.push_back(line);
  };
  platform(40, 4, json::array({Prop("isDelay", "bool", true), Prop("TimeDelay", "float", 1.0)}));
  platform(42, 14, json::array({Prop("TimeDelay", "float", 1.0)}));
  auto map = Map(j);
  ASSERT_TRUE(map);
  World world;
  std::string error;
  {
    World::BuildScope scope(world);
    ASSERT_TRUE(LevelBuilder::Build(world, *map, error)) << error;
  }
  MovePlatformOneWay *held = nullptr, *free = nullptr;
  for (MovePlatformOneWay* m : world.FindObjectsOfType<MovePlatformOneWay>(true))
    (m->transform().position().x < 10 * kTile ? held : free) = m;
  ASSERT_TRUE(held && free);
  const float heldY = held->transform().position().y, freeY = free->transform().position().y;
  auto run = [&](float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) world.Tick(1.0f / 60);
  };
  run(0.8f);
  EXPECT_EQ(held->transform().position().y, heldY);
  EXPECT_GT(free->transform().position().y, freeY + kTile);
  run(0.4f);
  EXPECT_GT(held->transform().position().y, heldY + kTile);
}

// A scene whose map is refused does not load: the engine reports the refusal and the world is empty.
TEST_F(LevelBuilderTest, ARefusedMapRefusesItsScene) {
  json j = SmallLevel();
  j["layers"][2]["objects"][3]["properties"][0] = Prop("pipe", "string", "first");
  const std::string path = testing::TempDir() + "/broken.tmj";
  {
    std::ofstream out(path);
    out << j.dump();
  }
  SceneRegistry::RegisterScene("BrokenLevel", 900, [path](World& w) {
    std::string error;
    if (LevelScenes::BuildFromFile(w, path, error)) return true;
    Log::Error(error);
    return false;
  });
  World world;
  EXPECT_FALSE(world.LoadSceneNow("BrokenLevel"));
  EXPECT_EQ(world.ObjectCount(), 0u);
  EXPECT_TRUE(Log::Contains("property \"pipe\""));
  EXPECT_TRUE(Log::Contains("broken.tmj"));
  // A level with no map says so.
  const std::string maps = LevelScenes::SetMapsFolder(testing::TempDir() + "/no_maps");
  EXPECT_FALSE(world.LoadSceneNow("47"));
  EXPECT_TRUE(Log::Contains("level 47 has no map yet"));
  LevelScenes::SetMapsFolder(maps);
}

// A level whose map is missing, asked for in play: the game lands on the level selection instead of an
// empty world.
TEST_F(LevelBuilderTest, ARefusedLoadInPlayEndsOnTheLevelSelection) {
  LevelSkeleton::Register();  // the plain level selection, while the menus have none of their own
  World world;
  ASSERT_TRUE(world.LoadSceneNow("1"));
  const std::string maps = LevelScenes::SetMapsFolder(testing::TempDir() + "/no_maps");
  ASSERT_TRUE(world.LoadScene("47"));
  world.Tick(1.0f / 60);
  LevelScenes::SetMapsFolder(maps);
  EXPECT_EQ(world.sceneName(), "");
  ASSERT_TRUE(LevelScenes::Recover(world, "1"));
  EXPECT_EQ(world.sceneName(), ControlManager::LevelSelectionScene());
  EXPECT_TRUE(Log::Contains("level 47 has no map yet"));
}

namespace {
std::string PathOf(const Transform& t) {
  return t.parent() ? PathOf(*t.parent()) + "/" + t.gameObject().name : t.gameObject().name;
}

// Everything a scene built, in creation order: each component with its object's path, tag, layer,
// switch and place.
std::string Snapshot(World& world) {
  std::ostringstream out;
  out.precision(6);
  for (Component* c : world.FindObjectsOfType<Component>(true)) {
    const GameObject& g = c->gameObject();
    const Vector3 p = g.transform().position();
    out << PathOf(g.transform()) << " " << g.tag << " " << g.layer() << " " << g.activeSelf() << " " << p.x << ","
        << p.y << " " << typeid(*c).name() << "\n";
  }
  return out.str();
}
}  // namespace

TEST_F(LevelBuilderTest, LoadingALevelTwiceGivesTheSameObjects) {
  int levels = 0;
  for (int n = 1; n <= LevelScenes::kLevels; ++n) {
    if (!std::filesystem::exists(LevelScenes::MapPath(n))) continue;
    ++levels;
    const std::string name = std::to_string(n);
    World first;
    ASSERT_TRUE(first.LoadSceneNow(name)) << name;
    const std::string a = Snapshot(first);
    ASSERT_TRUE(first.LoadSceneNow(name)) << name;
    EXPECT_EQ(a, Snapshot(first)) << "level " << name << " built again in the same world";
    World second;
    ASSERT_TRUE(second.LoadSceneNow(name)) << name;
    EXPECT_EQ(a, Snapshot(second)) << "level " << name << " built in another world";
    EXPECT_GT(first.ObjectCount(), 50u);
  }
  EXPECT_GE(levels, 1);
}

// From a checkpoint the backdrop stands 800 layout units behind the hero and the clouds over him,
// although the hero walks in world units and both hang under the layout root.
TEST_F(LevelBuilderTest, ACheckpointPutsTheBackdropAndCloudsWhereTheHeroIs) {
  ControlManager::StartPostPlayer = {30, 0.5f, 0};
  World world;
  world.MakeCurrent();
  ASSERT_TRUE(world.LoadSceneNow("1"));
  world.Tick(1.0f / 60);
  ControlManager* level = ControlManager::Instance();
  ASSERT_TRUE(level->tranBackground && level->groupcloud && level->tranPlayer);
  const Vector3 hero = level->tranPlayer->position();
  EXPECT_NEAR(hero.x, 30, 0.01f);
  EXPECT_NEAR(level->tranBackground->position().x, hero.x - 800 * LevelBuilder::kLayoutToWorld, 0.01f);
  EXPECT_NEAR(level->tranBackground->position().y, hero.y, 0.01f);
  EXPECT_NEAR(level->groupcloud->position().x, hero.x, 0.01f);
}

// Stocked items handed out on resuming appear above the hero and come down to him: a hero standing
// still takes the flower and the star.
TEST_F(LevelBuilderTest, HandedOutItemsComeDownToTheHero) {
  for (const bool flower : {true, false}) {
    SCOPED_TRACE(flower ? "flower" : "star");
    World world;
    world.MakeCurrent();
    ASSERT_TRUE(world.LoadSceneNow("1"));
    for (int i = 0; i < 6 * 60; ++i) world.Tick(1.0f / 60);  // past the intro
    ControlManager* level = ControlManager::Instance();
    auto* hero = dynamic_cast<EventPlayer*>(level->_eventPlayer.get());
    ASSERT_TRUE(hero);
    if (flower) ControlManager::SetFlower(1);
    else ControlManager::SetStar(1);
    level->Resume();
    bool took = false;
    for (int i = 0; i < 4 * 60 && !took; ++i) {
      world.Tick(1.0f / 60);
      took = flower ? hero->IsGun : hero->unDying;
    }
    EXPECT_TRUE(took);
  }
}

// A sleeping-enemy marker may keep a cannon switched off until the view reaches it (so it does not
// fire across the level from the start); a marker naming what is no enemy is refused.
TEST_F(LevelBuilderTest, ASleepingMarkerKeepsACannonOffAndRefusesACoin) {
  for (const bool cannon : {true, false}) {
    json j = SmallLevel();
    auto& objects = j["layers"][2]["objects"];
    objects.push_back(Rect(20, cannon ? "Cannon" : "Coin", 16, 8.5f, 1, 1.5f));
    objects.push_back(Rect(21, "CheckShowEnemy", 14, 9, 1, 1, json::array({Prop("enemy", "object", 20)})));
    auto map = Map(j);
    ASSERT_TRUE(map);
    World world;
    std::string error;
    LevelBuilder::Built built;
    bool ok;
    {
      World::BuildScope scope(world);
      ok = LevelBuilder::Build(world, *map, error, &built);
    }
    if (!cannon) {
      EXPECT_FALSE(ok);
      EXPECT_NE(error.find("property \"enemy\""), std::string::npos) << error;
      continue;
    }
    ASSERT_TRUE(ok) << error;
    GameObject* placed = world.Find(RocketPrefabs::kCannon, true);
    ASSERT_TRUE(placed);
    EXPECT_FALSE(placed->activeSelf());
  }
}
