#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

// A level as the map editor saves it (Tiled's JSON map format): tile layers for the ground, the walls,
// one-way floors and decoration; object layers whose objects name a prefab in their type and carry the
// fields the level sets as custom properties; and the map's own properties (theme, water, music,
// backdrops, the level's number). Reading checks the structure; what a type or a field means is the
// level builder's to check. Every error names the file, the object or layer, and the field.
class LevelMap {
 public:
  static constexpr int kTilePixels = 16;  // art pixels per tile, as in the tileset image

  struct Property {
    std::string name;
    std::string type;  // string, int, float, bool, color, file, object (Tiled's names)
    nlohmann::json value;
  };
  using Properties = std::vector<Property>;  // in the file's order

  struct Object {
    int id = 0;
    std::string name;
    std::string type;   // the prefab or marker it names
    std::string layer;  // the object layer it sits on
    // Tiled pixels, y down from the map's top; (x, y) is the top-left corner, also for tile objects.
    float x = 0, y = 0, width = 0, height = 0;
    float rotation = 0;
    bool visible = true;
    bool point = false;
    uint32_t gid = 0;                             // a tile object's tile (flip bits removed)
    std::vector<std::pair<float, float>> points;  // a polyline's points, relative to (x, y)
    Properties properties;

    const Property* Find(std::string_view name) const;
    // "object 12 \"first walker\" (Trundless)", for error lines.
    std::string Describe() const;
  };

  enum class LayerKind : uint8_t { Ground, Walls, OneWay, Decor };
  struct TileLayer {
    std::string name;
    LayerKind kind = LayerKind::Decor;
    std::vector<uint32_t> gids;  // width x height, row 0 at the top; 0 is empty
    std::vector<uint8_t> flips;  // per cell: bit 0 mirrored across, bit 1 upside down, bit 2 diagonal (Tiled's turns)
  };

  // The map's own properties, checked and typed.
  struct Settings {
    int level = 0;                    // NumSCENE; 0 when the map does not say
    std::string theme = "overworld";  // overworld, underground, castle or water
    bool water = false;               // the hero swims from the start
    std::string music;                // clip names; empty: the theme's
    std::string musicWater;
    std::string musicDay;
    std::string backdrop = "hills";                         // the scenery strip behind the level: hills or none
    std::string backdropDay, backdropNight, backdropWater;  // pictures for the backdrop switches
    bool nightFirst = false;                                // isSettoNightTime: the first backdrop switch goes to night
    bool dayFirst = false;                                  // isSettoDayTime
    float time = 0;                                         // the level clock in seconds; 0: the hero's own
  };

  std::string file;
  int width = 0, height = 0;  // in tiles
  Settings settings;
  Properties properties;
  std::vector<TileLayer> tileLayers;
  std::vector<Object> objects;           // every object layer, in order
  std::vector<std::string> tileSprites;  // by gid: the art sprite a tile shows ("" for none)

  // Reads a map and the tilesets it names (paths relative to the map). Nothing, with an error line in
  // `error`, when anything is malformed or unknown.
  static std::optional<LevelMap> Load(const std::string& path, std::string& error);
  // The same from text; `folder` is where external tilesets are looked for.
  static std::optional<LevelMap> Parse(std::string_view text, const std::string& file, const std::string& folder,
                                       std::string& error);

  const Object* FindObject(int id) const;
  const std::string& SpriteOf(uint32_t gid) const;
  static const char* LayerName(LayerKind kind);
};
