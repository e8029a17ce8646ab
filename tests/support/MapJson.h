#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Builders of small editor maps (the JSON the level loader reads) for tests. Positions and sizes are
// in tiles of 16 pixels, x and y from the top-left as the editor lists them.
namespace MapJson {
using json = nlohmann::json;

// One custom property: {"name", "type", "value"}.
inline json Prop(const char* name, const char* type, json value) {
  return {{"name", name}, {"type", type}, {"value", value}};
}

inline json Rect(int id, const char* type, float x, float y, float w, float h, json props = json::array()) {
  return {{"id", id},    {"name", ""},      {"type", type},     {"x", x * 16},
          {"y", y * 16}, {"width", w * 16}, {"height", h * 16}, {"properties", props}};
}

inline json Point(int id, const char* type, float x, float y, json props = json::array()) {
  json p = Rect(id, type, x, y, 0, 0, props);
  p["point"] = true;
  return p;
}

// Tile data of w x h with tile 1 on the bottom `rows` rows and empty above.
inline json FlatGround(int w, int h, int rows) {
  json data = json::array();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) data.push_back(y >= h - rows ? 1 : 0);
  return data;
}

// One tileset from gid 1 whose tiles are drawn with the given sprites, in order.
inline json Tileset(const std::vector<std::string>& sprites) {
  json tiles = json::array();
  for (size_t i = 0; i < sprites.size(); ++i)
    tiles.push_back({{"id", static_cast<int>(i)}, {"properties", json::array({Prop("sprite", "string", sprites[i])})}});
  return {{"firstgid", 1},
          {"tilewidth", 16},
          {"tileheight", 16},
          {"tilecount", static_cast<int>(sprites.size())},
          {"tiles", tiles}};
}

inline json TileLayer(const char* name, int w, int h, json data) {
  return {{"type", "tilelayer"}, {"name", name}, {"width", w}, {"height", h}, {"data", data}};
}

inline json ObjectLayer(const char* name, json objects) {
  return {{"type", "objectgroup"}, {"name", name}, {"objects", objects}};
}

inline json Map(int w, int h, json properties, json tilesets, json layers) {
  return {{"type", "map"},        {"orientation", "orthogonal"},
          {"infinite", false},    {"width", w},
          {"height", h},          {"tilewidth", 16},
          {"tileheight", 16},     {"properties", properties},
          {"tilesets", tilesets}, {"layers", layers}};
}

// A map of w x h with ground `rows` deep drawn with one sprite, and one layer of objects.
inline json FlatMap(int w, int h, int rows, const char* groundSprite, const char* objectLayer, json objects,
                    json properties = json::array()) {
  return Map(w, h, properties, json::array({Tileset({groundSprite})}),
             json::array({TileLayer("ground", w, h, FlatGround(w, h, rows)), ObjectLayer(objectLayer, objects)}));
}
}  // namespace MapJson
