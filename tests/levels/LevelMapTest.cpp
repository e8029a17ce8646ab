/*
 * Feeds map text to the level map parser and checks what comes back: the parsed fields for a good
 * map, or an empty result with a telling error message for a bad one. Most tests start from
 * GoodMap, change the JSON value in memory and pass it on as text, so one fault at a time can be
 * tried without files. The tests about outside files build real folders, links and pipes in a
 * temporary folder, and one of them changes the process-wide data root and has to put it back. The
 * last test loads the level maps found on disk and measures their underground rooms.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/DataRoot.h"
#include "scenes/LevelMap.h"
#include "tests/support/TempFolder.h"
#include "scenes/LevelScenes.h"

namespace {
using json = nlohmann::json;

// A small map as the editor saves it: 4 x 3 tiles, an embedded tileset of two tiles, ground along the
// bottom row, one tile object and one rectangle with custom properties.
json GoodMap() {
  // The tests reach into this map by position (layer 0 is the ground, object 1 the death zone,
  // property 1 the theme), so a new entry belongs at the end of its list, or the tests must change
  // with it. The cell 2147483649 is 2^31 + 1: tile 1 with the top bit set as a mirror flag.
  return json::parse(R"({
    "type": "map", "version": "1.8", "orientation": "orthogonal", "renderorder": "right-down",
    "infinite": false, "width": 4, "height": 3, "tilewidth": 16, "tileheight": 16,
    "properties": [{"name": "NumSCENE", "type": "int", "value": 7},
                   {"name": "theme", "type": "string", "value": "underground"},
                   {"name": "time", "type": "float", "value": 300}],
    "tilesets": [{"firstgid": 1, "name": "t", "tilewidth": 16, "tileheight": 16, "tilecount": 2, "columns": 2,
                  "image": "t.png", "imagewidth": 32, "imageheight": 16,
                  "tiles": [{"id": 0, "properties": [{"name": "sprite", "type": "string", "value": "ground_top"}]},
                            {"id": 1, "properties": [{"name": "sprite", "type": "string", "value": "brick"}]}]}],
    "layers": [
      {"type": "tilelayer", "name": "ground", "width": 4, "height": 3, "x": 0, "y": 0,
       "data": [0, 0, 0, 0,  0, 0, 0, 2,  1, 1, 2147483649, 1]},
      {"type": "objectgroup", "name": "things", "objects": [
        {"id": 3, "name": "box", "type": "Boxquestion", "gid": 2, "x": 16, "y": 32, "width": 16, "height": 16,
         "rotation": 0, "visible": true,
         "properties": [{"name": "ChooseItem", "type": "string", "value": "Star"}]},
        {"id": 4, "name": "", "type": "", "class": "DeathZone", "x": 0, "y": 40, "width": 64, "height": 8},
        {"id": 5, "name": "path", "type": "Path", "x": 8, "y": 8,
         "polyline": [{"x": 0, "y": 0}, {"x": 32, "y": 0}]}]}]
  })");
}

// Turning the value back into text sends it through the whole parser, as a file's contents would
// be. The file name is the one the tests look for in error messages, and "." is the folder for
// files the map names.
std::optional<LevelMap> Read(const json& map, std::string& error) {
  return LevelMap::Parse(map.dump(), "levels/07.tmj", ".", error);
}
}  // namespace

TEST(LevelMap, ReadsLayersObjectsAndSettings) {
  std::string error;
  auto map = Read(GoodMap(), error);
  // The checks below dereference the result, so an empty one must end the test here, with the
  // parser's own message.
  ASSERT_TRUE(map) << error;
  EXPECT_EQ(map->width, 4);
  EXPECT_EQ(map->settings.level, 7);
  EXPECT_EQ(map->settings.theme, "underground");
  EXPECT_FLOAT_EQ(map->settings.time, 300);
  ASSERT_EQ(map->tileLayers.size(), 1u);
  const auto& ground = map->tileLayers[0];
  EXPECT_EQ(ground.kind, LevelMap::LayerKind::Ground);
  // Cells run row by row: index 7 is 1 * 4 + 3, the last cell of the middle row. It holds 2, and
  // with firstgid 1 that is the tileset's tile 1, whose sprite property is "brick".
  EXPECT_EQ(map->SpriteOf(ground.gids[7]), "brick");
  EXPECT_EQ(ground.gids[10], 1u);  // the mirror bit is kept apart from the tile
  // Index 10 is 2 * 4 + 2, the cell written as 2147483649. The flag comes out as the small value
  // 1, not as the raw bit 2^31.
  EXPECT_EQ(ground.flips[10], 1u);

  ASSERT_EQ(map->objects.size(), 3u);
  const auto& box = map->objects[0];
  EXPECT_EQ(box.type, "Boxquestion");
  // Here 32 - 16 (the height) gives 16.
  EXPECT_FLOAT_EQ(box.y, 16);  // a tile object's y is its bottom; the map keeps top-left corners
  ASSERT_TRUE(box.Find("ChooseItem"));
  EXPECT_EQ(box.Find("ChooseItem")->value, "Star");
  EXPECT_EQ(map->objects[1].type, "DeathZone");  // written as "class" by the editor of that year
  EXPECT_EQ(map->objects[2].points.size(), 2u);
}

// Each fault is refused with a line that names the file, the place and the field.
TEST(LevelMap, RefusesMalformedEntriesNamingThem) {
  // One fault: spoil damages a good map in place, and every piece in said must turn up in the
  // error. Pieces rather than whole lines leave the wording between them free to change.
  struct Case {
    const char* what;
    std::function<void(json&)> spoil;
    std::vector<std::string> said;
  };
  const std::vector<Case> cases = {
      {"a property of the wrong type",
       [](json& m) {
         // A braced list of pairs that each start with a string becomes a JSON object, so this
         // replaces the ChooseItem property with a single new one.
         m["layers"][1]["objects"][0]["properties"][0] = {{"name", "GetNumerCoin"}, {"type", "int"}, {"value", "five"}};
       },
       {"object 3 \"box\" (Boxquestion)", "property \"GetNumerCoin\"", "int", "\"five\""}},
      {"an object without a type",
       [](json& m) { m["layers"][1]["objects"][1].erase("class"); },
       {"object 4", "no type"}},
      {"an unknown map property",
       [](json& m) {
         m["properties"].push_back({{"name", "gravity"}, {"type", "float"}, {"value", 2}});
       },
       {"map property \"gravity\""}},
      {"a theme that does not exist",
       [](json& m) { m["properties"][1]["value"] = "space"; },
       {"map property \"theme\"", "\"space\""}},
      {"a level number out of range", [](json& m) { m["properties"][0]["value"] = 49; }, {"NumSCENE", "49"}},
      {"an unknown tile layer", [](json& m) { m["layers"][0]["name"] = "lava"; }, {"layer \"lava\""}},
      {"a tile no tileset gives",
       [](json& m) { m["layers"][0]["data"][0] = 9; },
       {"layer \"ground\"", "cell (0, 0)", "tile 9"}},
      {"a tile layer of the wrong size",
       [](json& m) { m["layers"][0]["data"].erase(0); },
       {"layer \"ground\"", "11 tiles"}},
      {"a compressed tile layer", [](json& m) { m["layers"][0]["encoding"] = "base64"; }, {"layer \"ground\"", "CSV"}},
      {"an object position that is text",
       [](json& m) { m["layers"][1]["objects"][1]["x"] = "left"; },
       {"object 4 (DeathZone)", "\"x\""}},
      {"a turned object", [](json& m) { m["layers"][1]["objects"][0]["rotation"] = 90; }, {"object 3", "turned"}},
      {"two objects with one id",
       [](json& m) { m["layers"][1]["objects"][1]["id"] = 3; },
       {"object 3", "id of an earlier object"}},
      {"an image layer",
       [](json& m) {
         // Appending a two-element list has a special meaning only on a JSON object; layers is an
         // array, so both pairs become one new layer.
         m["layers"].push_back({{"type", "imagelayer"}, {"name", "sky"}});
       },
       {"layer \"sky\"", "imagelayer"}},
      {"an infinite map", [](json& m) { m["infinite"] = true; }, {"infinite"}},
      {"tiles of another size", [](json& m) { m["tilewidth"] = 32; }, {"16 x 16"}},
      {"a property given twice",
       [](json& m) {
         // The repeat has the same value as the first, so a harmless-looking duplicate must be
         // refused as well as a conflicting one.
         m["layers"][1]["objects"][0]["properties"].push_back(m["layers"][1]["objects"][0]["properties"][0]);
       },
       {"object 3", "\"ChooseItem\"", "twice"}},
      {"a map of 2^31 columns", [](json& m) { m["width"] = 2147483647; }, {"2147483647 x 3", "out of range"}},
      {"a tileset numbered near the top of the range",
       [](json& m) { m["tilesets"][0]["firstgid"] = 2147483000; },
       {"firstgid"}},
      {"an object at a huge position",
       [](json& m) { m["layers"][1]["objects"][1]["x"] = 1e30; },
       {"object 4 (DeathZone)", "too far outside the map"}},
      {"an object of a huge size",
       [](json& m) { m["layers"][1]["objects"][1]["height"] = 3e9; },
       {"object 4 (DeathZone)", "too far outside the map"}},
      {"a path point far away",
       [](json& m) { m["layers"][1]["objects"][2]["polyline"][1]["y"] = -1e7; },
       {"object 5", "polyline point"}},
      {"a tileset picture outside the level's folder",
       [](json& m) { m["tilesets"][0]["image"] = "../../../dev/zero"; },
       {"\"image\"", "outside"}},
  };
  // Each case gets its own map and its own error string, so neither a fault nor a message can
  // carry over from the case before.
  for (const auto& c : cases) {
    json map = GoodMap();
    c.spoil(map);
    std::string error;
    // These checks do not stop the test, so one run reports every failing case, each labelled by
    // its description.
    EXPECT_FALSE(Read(map, error)) << c.what;
    EXPECT_NE(error.find("levels/07.tmj"), std::string::npos) << c.what << ": " << error;
    for (const auto& piece : c.said) EXPECT_NE(error.find(piece), std::string::npos) << c.what << ": " << error;
  }
}

TEST(LevelMap, RefusesTextThatIsNoMapAndMissingFiles) {
  std::string error;
  // The error string is shared by all the steps of this test. Each step looks for text the earlier
  // ones do not produce, so a leftover message cannot pass for a new one.
  EXPECT_FALSE(LevelMap::Parse("{\"width\": 3,", "bad.tmj", ".", error));
  EXPECT_NE(error.find("bad.tmj"), std::string::npos);
  EXPECT_FALSE(LevelMap::Load("/nonexistent/99.tmj", error));
  EXPECT_NE(error.find("/nonexistent/99.tmj"), std::string::npos);

  json map = GoodMap();
  // The embedded tileset gives way to a reference to a separate file; failing to read that file
  // must fail the whole map.
  map["tilesets"][0] = {{"firstgid", 1}, {"source", "missing.tsj"}};
  EXPECT_FALSE(Read(map, error));
  EXPECT_NE(error.find("missing.tsj"), std::string::npos) << error;

  // Nesting too deep for the parser's recursion is refused before it is parsed.
  const std::string deep = "{\"layers\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
  // The brackets balance, so this is well-formed JSON and a syntax error cannot be the reason; the
  // message must speak of the depth.
  EXPECT_FALSE(LevelMap::Parse(deep, "deep.tmj", ".", error));
  EXPECT_NE(error.find("nested"), std::string::npos) << error;
}

// A map reads files it names only inside its own folder, and only regular files of bounded size.
TEST(LevelMap, ReadsNoFileOutsideItsFolder) {
  TempFolder dir;
  std::filesystem::create_directory(dir.File("levels"));
  // By its name this link lies inside the folder, but its target does not, and reading the target
  // would never reach an end.
  std::filesystem::create_symlink("/dev/zero", dir.File("levels/zero.tsj"));
  // Opening a pipe for reading normally waits for a writer, and none comes here, so a reader that
  // opened it first could hang the test.
  ASSERT_EQ(mkfifo(dir.File("levels/pipe.tsj").c_str(), 0600), 0);
  // The contents look like a tileset, so the refusal has to come from where the file is.
  std::ofstream(dir.File("outside.tsj")) << R"({"tilecount": 1, "tilewidth": 16, "tileheight": 16})";
  std::filesystem::create_symlink("/dev/zero", dir.File("levels/zero.tmj"));
  std::ofstream(dir.File("levels/huge.tmj")).put('{');
  // 64 << 20 is 67108864 bytes. The stream above is a temporary, closed at the end of its
  // statement, so the file exists before it is resized.
  std::filesystem::resize_file(dir.File("levels/huge.tmj"), 64 << 20);
  struct Case {
    const char* source;
    const char* said;
  };
  // The zero.tsj link is both outside and not a regular file; expecting "leads outside" fixes
  // which of the two is reported. The pipe really is in the folder, so only its kind can rule it
  // out.
  for (const Case& c :
       {Case{"../outside.tsj", "leads outside"}, Case{"zero.tsj", "leads outside"},
        Case{"pipe.tsj", "not a regular file"}, Case{"../../../../../../../etc/passwd", "leads outside"}}) {
    json map = GoodMap();
    map["tilesets"][0] = {{"firstgid", 1}, {"source", c.source}};
    std::string error;
    EXPECT_FALSE(LevelMap::Parse(map.dump(), "levels/07.tmj", dir.File("levels"), error)) << c.source;
    EXPECT_NE(error.find(c.said), std::string::npos) << c.source << ": " << error;
  }
  // These maps are opened directly by path, so the link to the device is refused for its kind, not
  // for leading outside.
  for (const Case& c : {Case{"levels/zero.tmj", "not a regular file"}, Case{"levels/huge.tmj", "bytes"}}) {
    std::string error;
    EXPECT_FALSE(LevelMap::Load(dir.File(c.source), error)) << c.source;
    EXPECT_NE(error.find(c.said), std::string::npos) << c.source << ": " << error;
  }
}

// A map inside the game's data may share a tileset kept anywhere in the data, never one beyond it.
TEST(LevelMap, AMapOfTheDataReadsAnyDataFileButNothingBeyond) {
  TempFolder dir;
  const std::string root = dir.File("data");
  std::filesystem::create_directories(root + "/levels");
  std::filesystem::create_directories(root + "/shared");
  const json set = {{"tilecount", 1}, {"tilewidth", 16}, {"tileheight", 16}, {"columns", 1}};
  std::ofstream(root + "/shared/tiles.tsj") << set.dump();
  std::ofstream(dir.File("outside.tsj")) << set.dump();
  const std::string before = DataRoot();
  // The data root outlives this test, so the old value is saved first and set again at the end.
  // The checks in between do not return early, which would skip that.
  SetDataRoot(root);
  for (const auto& [source, ok] : {std::pair{"../shared/tiles.tsj", true}, std::pair{"../../outside.tsj", false}}) {
    json map = GoodMap();
    // The embedded tileset already has tiles 1 and 2, so the added one starts at 3 and their
    // numbers do not overlap.
    map["tilesets"].push_back({{"firstgid", 3}, {"source", source}});
    std::string error;
    // From root/levels the first source resolves to root/shared, outside the map's folder but
    // within the data; the second climbs one step further, above the root.
    EXPECT_EQ(LevelMap::Parse(map.dump(), "07.tmj", root + "/levels", error).has_value(), ok)
        << source << ": " << error;
    if (!ok) {
      EXPECT_NE(error.find("leads outside " + root), std::string::npos) << error;
    }
  }
  SetDataRoot(before);
}

// The view stands still in an underground room (it does not follow the hero there), so every room of
// the shipped levels fits in one view: 20 tiles inside its two side walls.
TEST(LevelMap, EveryShippedRoomFitsOneView) {
  // The 20 tiles of the room plus one for each side wall.
  constexpr int kMostTiles = 22;
  for (int n = 1; n <= LevelScenes::kLevels; ++n) {
    // A level number with no map file is passed over, so this test does not notice a missing map.
    if (!std::filesystem::exists(LevelScenes::MapPath(n))) continue;
    std::string error;
    auto map = LevelMap::Load(LevelScenes::MapPath(n), error);
    ASSERT_TRUE(map) << error;
    for (const auto& o : map->objects) {
      if (o.type != "Underground") continue;
      // Object widths are in pixels, so the limit is turned into pixels for the check and the
      // width into tiles for the message. A room of exactly 22 tiles passes.
      EXPECT_LE(o.width, kMostTiles * LevelMap::kTilePixels)
          << map->file << ": " << o.Describe() << " is " << o.width / LevelMap::kTilePixels << " tiles wide";
    }
  }
}
