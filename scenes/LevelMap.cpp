/*
 * Turns the text of a Tiled JSON map into a LevelMap, or into one message naming the file and the
 * first fault. Load reads the file and hands its text to Parse, which checks the header, fills
 * tileSprites from the tilesets, copies the map's properties into settings and reads the layers
 * last. That order matters, because cells and tile objects are checked against tileSprites and the
 * map's size. One Reader passes through the reading helpers and keeps the fault, and a half-filled
 * map never leaves Parse.
 */
#include "scenes/LevelMap.h"

#include "core/Common.h"

#include <cmath>
#include <filesystem>

#include "engine/Limits.h"
#include "engine/OutsideInput.h"
#include "engine/platform/DataRoot.h"

namespace {
using json = nlohmann::json;

// Tiled keeps a tile's flips in the top four bits of its number, so the value must be split before
// it can index anything: 0x80000005 is tile 5 mirrored across.
constexpr uint32_t kFlipAcross = 0x80000000u, kFlipDown = 0x40000000u, kFlipDiagonal = 0x20000000u,
                   kFlipHex = 0x10000000u;
constexpr uint32_t kGidMask = ~(kFlipAcross | kFlipDown | kFlipDiagonal | kFlipHex);

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Cuts a long value so that a whole nested list cannot flood the message: text over 40 bytes keeps
// its first 37 and gains three dots, 40 again.
std::string Shown(const json& v) {
  std::string s = v.dump();
  if (s.size() > 40) s = s.substr(0, 37) + "...";
  return s;
}

// Gives "levels" for "levels/a.json" and "." for a bare "a.json", so that adding "/" and a file
// name makes a usable path in both cases.
std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

// Reads one file's JSON; the first fault is kept with where it happened.
class Reader {
 public:
  explicit Reader(std::string file) : file_(std::move(file)) {}
  // Returns false in every case, so callers can write "return r.Fail(...)". Later calls leave the
  // message alone, so an outer helper may add a vaguer complaint after an inner one has failed and
  // the precise one still reaches the user.
  bool Fail(const std::string& where, const std::string& what) {
    if (error_.empty()) error_ = file_ + ": " + (where.empty() ? "" : where + ": ") + what;
    return false;
  }
  const std::string& error() const { return error_; }

  // A missing optional key succeeds and leaves out untouched, so the caller's starting value is
  // the default. A key that is present must fit even when optional: null, "3" and 3.0 are all
  // refused.
  bool Int(const json& o, const char* key, const std::string& where, int& out, bool required = true) {
    auto it = o.find(key);
    if (it == o.end()) return !required || Fail(where, std::string("no \"") + key + "\"");
    if (!it->is_number_integer())
      return Fail(where, std::string("\"") + key + "\" must be a whole number, not " + Shown(*it));
    out = it->get<int>();
    return true;
  }
  // Accepts whole numbers as well as fractions. The finite test comes after narrowing, since a
  // number such as 1e300 is good JSON but does not fit a float.
  bool Float(const json& o, const char* key, const std::string& where, float& out, bool required = true) {
    auto it = o.find(key);
    if (it == o.end()) return !required || Fail(where, std::string("no \"") + key + "\"");
    if (!it->is_number()) return Fail(where, std::string("\"") + key + "\" must be a number, not " + Shown(*it));
    out = it->get<float>();
    if (!std::isfinite(out)) return Fail(where, std::string("\"") + key + "\" is not a finite number");
    return true;
  }
  bool String(const json& o, const char* key, const std::string& where, std::string& out, bool required = true) {
    auto it = o.find(key);
    if (it == o.end()) return !required || Fail(where, std::string("no \"") + key + "\"");
    if (!it->is_string()) return Fail(where, std::string("\"") + key + "\" must be text, not " + Shown(*it));
    out = it->get<std::string>();
    return true;
  }
  // Has no required switch: a missing key keeps the caller's value and counts as success.
  bool Bool(const json& o, const char* key, const std::string& where, bool& out) {
    auto it = o.find(key);
    if (it == o.end()) return true;
    if (!it->is_boolean()) return Fail(where, std::string("\"") + key + "\" must be true or false, not " + Shown(*it));
    out = it->get<bool>();
    return true;
  }

  // Tiled's custom properties: [{"name", "type", "value"}], each value of its declared type.
  bool Properties(const json& o, const std::string& where, LevelMap::Properties& out) {
    auto it = o.find("properties");
    if (it == o.end()) return true;
    if (!it->is_array()) return Fail(where, "\"properties\" must be a list");
    for (const json& p : *it) {
      if (!p.is_object()) return Fail(where, "a property that is not an object: " + Shown(p));
      LevelMap::Property prop;
      if (!String(p, "name", where + ": a property", prop.name)) return false;
      const std::string at = where + ": property " + Quote(prop.name);
      // A property that names no type is taken as text, so its value must then be a JSON string.
      prop.type = "string";
      if (!String(p, "type", at, prop.type, false)) return false;
      auto v = p.find("value");
      if (v == p.end()) return Fail(at, "has no value");
      const std::string& t = prop.type;
      // Compares the JSON value with the declared type. A float may be written 3, but an int may
      // not be written 3.0. An unknown type also ends as false here, which is why the type's name
      // is tested first below: otherwise the message would blame the value.
      bool ok = (t == "string" || t == "file" || t == "color") ? v->is_string()
                : t == "int" || t == "object"                  ? v->is_number_integer()
                : t == "float"                                 ? v->is_number()
                : t == "bool"                                  ? v->is_boolean()
                                                               : false;
      if (t != "string" && t != "file" && t != "color" && t != "int" && t != "object" && t != "float" && t != "bool")
        return Fail(at, "has the type " + Quote(t) + ", which levels do not use");
      if (!ok) return Fail(at, "is declared " + t + " but holds " + Shown(*v));
      // Names stay unique within one list, so the first match FindIn meets is the only one.
      for (const auto& seen : out)
        if (seen.name == prop.name) return Fail(at, "is given twice");
      prop.value = *v;
      out.push_back(std::move(prop));
    }
    return true;
  }

 private:
  std::string file_;
  std::string error_;
};

// The match is exact, case included. The pointer leads into the list itself, so it lasts only
// while that list is alive and unchanged; null means the property was not given.
const LevelMap::Property* FindIn(const LevelMap::Properties& props, std::string_view name) {
  for (const auto& p : props)
    if (p.name == name) return &p;
  return nullptr;
}

// The tiles of one tileset: which art sprite each shows.
bool ReadTileset(Reader& r, const json& ts, const std::string& where, uint32_t firstGid,
                 std::vector<std::string>& sprites) {
  if (!ts.is_object()) return r.Fail(where, "is not an object");
  int count = 0;
  if (!r.Int(ts, "tilecount", where, count)) return false;
  int tw = 0, th = 0;
  if (!r.Int(ts, "tilewidth", where, tw) || !r.Int(ts, "tileheight", where, th)) return false;
  if (tw != LevelMap::kTilePixels || th != LevelMap::kTilePixels)
    return r.Fail(where, "tiles must be 16 x 16 pixels, not " + std::to_string(tw) + " x " + std::to_string(th));
  if (count < 0 || count > Limits::kTilesetTiles)
    return r.Fail(where, "\"tilecount\" " + std::to_string(count) + " is out of range");
  // The sum is made in 64 bits so it cannot wrap before the comparison. The highest number a set
  // can use is therefore one below the limit.
  if (firstGid + static_cast<int64_t>(count) > Limits::kTileGids)
    return r.Fail(where, "tiles numbered past " + std::to_string(Limits::kTileGids) + " are more than levels use");
  // One table serves all tilesets, indexed by the map-wide tile number. A set of 20 tiles from 1
  // needs 21 slots, and a second of 10 tiles from 21 needs 31. The table only grows, so the order
  // of the sets in the file does not matter here.
  if (sprites.size() < firstGid + static_cast<size_t>(count)) sprites.resize(firstGid + static_cast<size_t>(count));
  auto tiles = ts.find("tiles");
  if (tiles == ts.end()) return true;
  if (!tiles->is_array()) return r.Fail(where, "\"tiles\" must be a list");
  for (const json& tile : *tiles) {
    int id = -1;
    if (!r.Int(tile, "id", where + ": a tile", id)) return false;
    // Ids count from 0 within their own set, so this test also keeps the write below inside the
    // table: id 3 of a set starting at 21 goes to slot 24.
    if (id < 0 || id >= count) return r.Fail(where, "tile " + std::to_string(id) + " is past the tile count");
    LevelMap::Properties props;
    const std::string at = where + ": tile " + std::to_string(id);
    if (!r.Properties(tile, at, props)) return false;
    // A tile without a sprite is accepted here and its slot stays empty. It becomes an error only
    // when a cell or an object shows it.
    if (const auto* sprite = FindIn(props, "sprite")) {
      if (!sprite->value.is_string()) return r.Fail(at, "property \"sprite\" must be text");
      sprites[firstGid + static_cast<size_t>(id)] = sprite->value.get<std::string>();
    }
  }
  return true;
}

// The editor draws a tileset's tiles from its picture; the game never opens it, but a level's
// picture must still name a file beside the level, not one elsewhere on the machine.
bool CheckImage(Reader& r, const json& ts, const std::string& where) {
  auto image = ts.find("image");
  if (image == ts.end()) return true;
  if (!image->is_string()) return r.Fail(where, "\"image\" must be text");
  // Normalising folds inner ".." steps away, so looking at the first part is enough:
  // "art/../tiles.png" becomes "tiles.png" and passes, while "art/../../tiles.png" becomes
  // "../tiles.png" and is refused. It works on the text alone and does not touch the disk. The
  // empty test must come before the first part is read.
  const std::filesystem::path p = std::filesystem::path(image->get<std::string>()).lexically_normal();
  if (p.empty() || p.is_absolute() || *p.begin() == "..")
    return r.Fail(where, "\"image\" " + Quote(image->get<std::string>()) + " leads outside the level's folder");
  return true;
}

// Moves the map's own properties into typed settings. A property left out keeps the value the
// settings started with, and an unknown name is refused, so a misspelt one cannot pass unnoticed.
// A new setting needs its own branch here before any map may use it.
bool ReadSettings(Reader& r, LevelMap& map) {
  auto& s = map.settings;
  for (const auto& p : map.properties) {
    const std::string at = "map property " + Quote(p.name);
    // Like flag below, stores the value only if it has the right kind; otherwise the fault is
    // noted in the Reader and the false travels through ok to the end of the loop.
    auto text = [&](std::string& out) {
      if (!p.value.is_string()) return r.Fail(at, "must be text");
      out = p.value.get<std::string>();
      return true;
    };
    auto flag = [&](bool& out) {
      if (!p.value.is_boolean()) return r.Fail(at, "must be true or false, not " + Shown(p.value));
      out = p.value.get<bool>();
      return true;
    };
    bool ok = true;
    if (p.name == "NumSCENE") {
      // The range is tested on the 64-bit value, before it is narrowed to int, so a huge number
      // cannot shrink into a valid level.
      if (!p.value.is_number_integer() || p.value.get<int64_t>() < 1 || p.value.get<int64_t>() > Common::kLastLevel)
        return r.Fail(
            at, "must be a level number from 1 to " + std::to_string(Common::kLastLevel) + ", not " + Shown(p.value));
      s.level = p.value.get<int>();
    } else if (p.name == "theme") {
      ok = text(s.theme);
      if (ok && s.theme != "overworld" && s.theme != "underground" && s.theme != "castle" && s.theme != "water")
        return r.Fail(at, Quote(s.theme) + " is no theme (overworld, underground, castle or water)");
    } else if (p.name == "water") {
      ok = flag(s.water);
    } else if (p.name == "music") {
      ok = text(s.music);
    } else if (p.name == "music_water") {
      ok = text(s.musicWater);
    } else if (p.name == "music_day") {
      ok = text(s.musicDay);
    } else if (p.name == "backdrop") {
      ok = text(s.backdrop);
      if (ok && s.backdrop != "hills" && s.backdrop != "none")
        return r.Fail(at, Quote(s.backdrop) + " is no backdrop (hills or none)");
    } else if (p.name == "backdrop_day") {
      ok = text(s.backdropDay);
    } else if (p.name == "backdrop_night") {
      ok = text(s.backdropNight);
    } else if (p.name == "backdrop_water") {
      ok = text(s.backdropWater);
    } else if (p.name == "isSettoNightTime") {
      ok = flag(s.nightFirst);
    } else if (p.name == "isSettoDayTime") {
      ok = flag(s.dayFirst);
    } else if (p.name == "time") {
      // Fractions are allowed, 0 is not, and 9999 itself still passes.
      if (!p.value.is_number() || p.value.get<double>() <= 0 || p.value.get<double>() > 9999)
        return r.Fail(at, "must be a number of seconds above 0, not " + Shown(p.value));
      s.time = p.value.get<float>();
    } else {
      return r.Fail(at, "is not a property levels have");
    }
    if (!ok) return false;
  }
  return true;
}

// Needs the map's size and tileSprites to be filled already. The layer joins the map only after
// its last cell has passed.
bool ReadTileLayer(Reader& r, const json& layer, const std::string& name, LevelMap& map) {
  const std::string where = "layer " + Quote(name);
  LevelMap::TileLayer out;
  out.name = name;
  // The layer's name alone decides its kind, and the spelling must match exactly. As names may not
  // repeat, a map has at most one layer of each kind.
  if (name == "ground") out.kind = LevelMap::LayerKind::Ground;
  else if (name == "walls") out.kind = LevelMap::LayerKind::Walls;
  else if (name == "oneway") out.kind = LevelMap::LayerKind::OneWay;
  else if (name == "decor") out.kind = LevelMap::LayerKind::Decor;
  else return r.Fail(where, "is no tile layer levels have (ground, walls, oneway or decor)");
  for (const auto& seen : map.tileLayers)
    if (seen.name == name) return r.Fail(where, "is there twice");
  int w = 0, h = 0;
  if (!r.Int(layer, "width", where, w) || !r.Int(layer, "height", where, h)) return false;
  // Every layer covers the whole map, so one cell index means the same place in all of them.
  if (w != map.width || h != map.height)
    return r.Fail(where, "is " + std::to_string(w) + " x " + std::to_string(h) + " tiles, the map " +
                             std::to_string(map.width) + " x " + std::to_string(map.height));
  // Only plain CSV data arrives as a JSON list of numbers. This test and the one for chunks come
  // before the search for that list, so the user is told how the map was saved instead of merely
  // that the list is absent.
  if (layer.contains("encoding") && layer["encoding"] != "csv")
    return r.Fail(where, "is compressed; save the map with the CSV tile layer format");
  if (layer.contains("chunks")) return r.Fail(where, "is in chunks; levels are fixed-size maps");
  auto data = layer.find("data");
  if (data == layer.end() || !data->is_array()) return r.Fail(where, "has no \"data\" list");
  if (data->size() != static_cast<size_t>(w) * static_cast<size_t>(h))
    return r.Fail(where, "\"data\" holds " + std::to_string(data->size()) + " tiles, not " + std::to_string(w * h));
  out.gids.reserve(data->size());
  out.flips.reserve(data->size());
  for (size_t i = 0; i < data->size(); ++i) {
    const json& cell = (*data)[i];
    // Cells are read as 64-bit numbers because a flipped tile exceeds a signed 32-bit int.
    // Negative numbers, fractions and text stop here, and anything over 32 bits on the next test.
    if (!cell.is_number_unsigned() && !(cell.is_number_integer() && cell.get<int64_t>() >= 0))
      return r.Fail(where, "tile " + std::to_string(i) + " is " + Shown(cell));
    uint64_t raw = cell.get<uint64_t>();
    if (raw > 0xFFFFFFFFull) return r.Fail(where, "tile " + std::to_string(i) + " is out of range");
    uint32_t v = static_cast<uint32_t>(raw);
    uint32_t gid = v & kGidMask;
    // Cells run row by row from the top left: with a width of 10, cell 25 is column 5 of row 2.
    const int x = static_cast<int>(i) % w, y = static_cast<int>(i) / w;
    const std::string cellAt = where + ": cell (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    if (v & kFlipHex) return r.Fail(cellAt, "is turned as on a hexagonal map");
    // Tile 0 is an empty cell and needs no sprite. Any other number must have one, so later code
    // can look up a stored tile without meeting a gap.
    if (gid != 0 && (gid >= map.tileSprites.size() || map.tileSprites[gid].empty()))
      return r.Fail(cellAt, "shows tile " + std::to_string(gid) + ", which no tileset gives a sprite");
    // Both lists get an entry for every cell, empty ones too, so they stay in step and y * width +
    // x finds a cell in either. The flips are packed as 1 across, 2 down and 4 diagonal:
    // 0xA0000007 gives tile 7 with flips 5.
    out.gids.push_back(gid);
    out.flips.push_back(
        static_cast<uint8_t>(((v & kFlipAcross) ? 1 : 0) | ((v & kFlipDown) ? 2 : 0) | ((v & kFlipDiagonal) ? 4 : 0)));
  }
  map.tileLayers.push_back(std::move(out));
  return true;
}

// Fills a local object and adds it to the map at the very end, so the search for a repeated id
// never meets the object itself and a refused one leaves nothing behind.
bool ReadObject(Reader& r, const json& o, const std::string& layerName, LevelMap& map) {
  const std::string layerAt = "layer " + Quote(layerName);
  if (!o.is_object()) return r.Fail(layerAt, "an object that is not an object: " + Shown(o));
  LevelMap::Object obj;
  obj.layer = layerName;
  if (!r.Int(o, "id", layerAt + ": an object", obj.id)) return false;
  std::string where = layerAt + ": object " + std::to_string(obj.id);
  if (!r.String(o, "name", where, obj.name, false)) return false;
  // Tiled 1.9 wrote the prefab as "class"; before and since, as "type".
  std::string type, cls;
  if (!r.String(o, "type", where, type, false) || !r.String(o, "class", where, cls, false)) return false;
  // When both keys are filled in, "type" wins. From the next line on, messages use Describe, as
  // the name and type are now known.
  obj.type = !type.empty() ? type : cls;
  where = obj.Describe();
  if (o.contains("template")) return r.Fail(where, "uses an object template; detach it so the map holds its fields");
  if (o.contains("text") || o.contains("ellipse") || o.contains("polygon"))
    return r.Fail(where, "is a text, ellipse or polygon; levels use rectangles, points, polylines and tiles");
  if (obj.type.empty()) return r.Fail(where, "has no type naming what it is");
  // Ids are compared across all object layers, not just this one, because FindObject searches the
  // map as a whole.
  for (const auto& seen : map.objects)
    if (seen.id == obj.id) return r.Fail(where, "has the id of an earlier object");
  // Position is required, but size, rotation and the flags may be left out and then keep the
  // object's starting values.
  if (!r.Float(o, "x", where, obj.x) || !r.Float(o, "y", where, obj.y)) return false;
  if (!r.Float(o, "width", where, obj.width, false) || !r.Float(o, "height", where, obj.height, false)) return false;
  if (!r.Float(o, "rotation", where, obj.rotation, false)) return false;
  if (!r.Bool(o, "visible", where, obj.visible) || !r.Bool(o, "point", where, obj.point)) return false;
  if (obj.width < 0 || obj.height < 0) return r.Fail(where, "has a negative size");
  // Far outside the map nothing can reach it, and huge positions break the physics.
  const float right = static_cast<float>(map.width * LevelMap::kTilePixels) + Limits::kObjectMargin;
  // Limits are in map pixels, like the objects: a map 15 tiles high ends at 240, and the margin is
  // added to that.
  const float bottom = static_cast<float>(map.height * LevelMap::kTilePixels) + Limits::kObjectMargin;
  auto outside = [&](float x, float y) {
    return x < -Limits::kObjectMargin || x > right || y < -Limits::kObjectMargin || y > bottom;
  };
  // Sizes are known not to be negative by now, so testing two opposite corners covers the whole
  // rectangle.
  if (outside(obj.x, obj.y) || outside(obj.x + obj.width, obj.y + obj.height))
    return r.Fail(where, "at (" + std::to_string(obj.x) + ", " + std::to_string(obj.y) + ") size " +
                             std::to_string(obj.width) + " x " + std::to_string(obj.height) +
                             " reaches too far outside the map");
  if (auto gid = o.find("gid"); gid != o.end()) {
    if (!gid->is_number_unsigned() && !gid->is_number_integer()) return r.Fail(where, "\"gid\" must be a tile number");
    // The flip bits are masked off and not stored, so only the plain tile number is kept. Unlike a
    // cell, an object may not show tile 0.
    uint32_t id = static_cast<uint32_t>(gid->get<uint64_t>()) & kGidMask;
    if (id == 0 || id >= map.tileSprites.size() || map.tileSprites[id].empty())
      return r.Fail(where, "shows tile " + std::to_string(id) + ", which no tileset gives a sprite");
    obj.gid = id;
    // From here on y is the top edge, as it is for rectangles: a 16-pixel tile standing at 64 gets
    // y 48.
    obj.y -= obj.height;  // a tile object's y is its bottom edge
  }
  if (obj.rotation != 0) return r.Fail(where, "is turned; levels place objects upright");
  if (auto line = o.find("polyline"); line != o.end()) {
    if (!line->is_array() || line->size() < 2) return r.Fail(where, "\"polyline\" needs two points or more");
    for (const json& p : *line) {
      float px = 0, py = 0;
      // If a coordinate is at fault, Float has already noted it and that message stays; the
      // general one below shows only for a point that is not an object.
      if (!p.is_object() || !r.Float(p, "x", where + ": a polyline point", px) ||
          !r.Float(p, "y", where + ": a polyline point", py))
        return r.Fail(where, "a polyline point is not {x, y}");
      // Points are stored relative to the object's x and y, as the file gives them. The position
      // is added for this test alone, so users of the list must add it themselves.
      if (outside(obj.x + px, obj.y + py)) return r.Fail(where, "a polyline point reaches too far outside the map");
      obj.points.emplace_back(px, py);
    }
  }
  if (!r.Properties(o, where, obj.properties)) return false;
  map.objects.push_back(std::move(obj));
  return true;
}

// Layers may come in any order and are kept in file order. Group and image layers are refused, not
// skipped, so nothing drawn in the editor is silently dropped.
bool ReadLayers(Reader& r, const json& layers, LevelMap& map) {
  if (!layers.is_array()) return r.Fail("", "\"layers\" must be a list");
  for (const json& layer : layers) {
    std::string type, name;
    if (!layer.is_object()) return r.Fail("", "a layer that is not an object");
    if (!r.String(layer, "type", "a layer", type) || !r.String(layer, "name", "a layer", name)) return false;
    if (type == "tilelayer") {
      if (!ReadTileLayer(r, layer, name, map)) return false;
    } else if (type == "objectgroup") {
      auto objects = layer.find("objects");
      if (objects == layer.end() || !objects->is_array())
        return r.Fail("layer " + Quote(name), "has no \"objects\" list");
      for (const json& o : *objects)
        if (!ReadObject(r, o, name, map)) return false;
    } else {
      return r.Fail("layer " + Quote(name), "is of the type " + type + "; levels have tile and object layers only");
    }
  }
  return true;
}
}  // namespace

const LevelMap::Property* LevelMap::Object::Find(std::string_view key) const { return FindIn(properties, key); }

// Leaves out whatever is still empty: object 12 named "Exit" of type Pipe reads as object 12
// "Exit" (Pipe), and one with neither as object 12.
std::string LevelMap::Object::Describe() const {
  std::string s = "object " + std::to_string(id);
  if (!name.empty()) s += " " + Quote(name);
  if (!type.empty()) s += " (" + type + ")";
  return s;
}

// Null means no object has that id. The pointer leads into the map's own list, so it ends with the
// map or when the list changes.
const LevelMap::Object* LevelMap::FindObject(int id) const {
  for (const auto& o : objects)
    if (o.id == id) return &o;
  return nullptr;
}

// Returns a reference, so the answer for a number past the table must outlive the call; hence the
// static empty string. Tile 0 also gives an empty name, since tilesets start at 1 and slot 0 is
// never written.
const std::string& LevelMap::SpriteOf(uint32_t gid) const {
  static const std::string none;
  return gid < tileSprites.size() ? tileSprites[gid] : none;
}

// The reverse of the name test in ReadTileLayer: both lists must change together when a kind is
// added. The last return serves a value outside the enum.
const char* LevelMap::LayerName(LayerKind kind) {
  switch (kind) {
    case LayerKind::Ground: return "ground";
    case LayerKind::Walls: return "walls";
    case LayerKind::OneWay: return "oneway";
    case LayerKind::Decor: return "decor";
  }
  return "?";
}

// On failure the result is empty and error holds the reason. The folder is taken from the path so
// that tilesets are looked for beside the map.
std::optional<LevelMap> LevelMap::Load(const std::string& path, std::string& error) {
  std::string text, why;
  if (!OutsideInput::ReadFile(path, Limits::kMapBytes, text, why)) {
    error = path + ": " + why;
    return std::nullopt;
  }
  return Parse(text, path, FolderOf(path), error);
}

// Takes the text directly, so a map need not come from disk: file is used in messages, and folder
// is where external tilesets are sought.
std::optional<LevelMap> LevelMap::Parse(std::string_view text, const std::string& file, const std::string& folder,
                                        std::string& error) {
  Reader r(file);
  std::string why;
  json root = OutsideInput::ParseJson(text, Limits::kMapBytes, why);
  if (root.is_discarded()) {
    error = file + ": " + why;
    return std::nullopt;
  }
  if (!root.is_object()) {
    error = file + ": is not a JSON map (not an object)";
    return std::nullopt;
  }
  LevelMap map;
  map.file = file;
  // A shipped map may name any file of the game's data, and nothing beyond it; a map from elsewhere
  // (an editor's folder, a test) only what lies beside it.
  const std::string bound = OutsideInput::Contains(DataRoot(), folder) ? DataRoot() : folder;
  // Passes on the first fault the Reader kept, so every exit through here must have noted one
  // before.
  auto fail = [&]() -> std::optional<LevelMap> {
    error = r.error();
    return std::nullopt;
  };
  // Starts as "map", so a file that does not state its type is accepted; orientation has no such
  // default and must be given.
  std::string type = "map", orientation;
  if (!r.String(root, "type", "", type, false)) return fail();
  if (type != "map") {
    r.Fail("", "is a " + type + ", not a map");
    return fail();
  }
  if (!r.String(root, "orientation", "", orientation)) return fail();
  if (orientation != "orthogonal") {
    r.Fail("", "is " + orientation + "; levels are orthogonal maps");
    return fail();
  }
  bool infinite = false;
  if (!r.Bool(root, "infinite", "", infinite)) return fail();
  if (infinite) {
    r.Fail("", "is an infinite map; levels have a fixed size");
    return fail();
  }
  int tw = 0, th = 0;
  if (!r.Int(root, "width", "", map.width) || !r.Int(root, "height", "", map.height) ||
      !r.Int(root, "tilewidth", "", tw) || !r.Int(root, "tileheight", "", th))
    return fail();
  // Bounding the size here, before any layer is read, also bounds the cell counts worked out from
  // it.
  if (map.width < 1 || map.height < 1 || map.width > Limits::kMapWidth || map.height > Limits::kMapHeight) {
    r.Fail("", "its size " + std::to_string(map.width) + " x " + std::to_string(map.height) + " is out of range");
    return fail();
  }
  if (tw != kTilePixels || th != kTilePixels) {
    r.Fail("", "tiles must be 16 x 16 pixels, not " + std::to_string(tw) + " x " + std::to_string(th));
    return fail();
  }

  // Slot 0 stands for the empty cell, which lets a tile number index the table directly.
  map.tileSprites.resize(1);
  if (auto sets = root.find("tilesets"); sets != root.end()) {
    if (!sets->is_array()) {
      r.Fail("", "\"tilesets\" must be a list");
      return fail();
    }
    for (const json& ref : *sets) {
      int first = 0;
      if (!ref.is_object() || !r.Int(ref, "firstgid", "a tileset", first)) {
        // Int notes its own fault, but a failed object test notes none; an empty error tells the
        // two apart.
        if (r.error().empty()) r.Fail("", "a tileset entry that is not an object");
        return fail();
      }
      if (first < 1 || first >= Limits::kTileGids) {
        r.Fail("a tileset", "\"firstgid\" must be from 1 to " + std::to_string(Limits::kTileGids - 1));
        return fail();
      }
      std::string source;
      if (!r.String(ref, "source", "a tileset", source, false)) return fail();
      // Without a source the tileset is written into the map itself, so this entry holds its tiles
      // and faults are reported against the map's file.
      if (source.empty()) {
        const std::string at = "tileset at " + std::to_string(first);
        if (!ReadTileset(r, ref, at, static_cast<uint32_t>(first), map.tileSprites) || !CheckImage(r, ref, at))
          return fail();
        continue;
      }
      const std::string path = folder + "/" + source;
      std::string setText;
      // The path is checked against the bound first, and ReadFile is not reached if that fails.
      // Either way, why holds the reason for the message.
      if (!OutsideInput::Inside(bound, path, why) ||
          !OutsideInput::ReadFile(path, Limits::kTilesetBytes, setText, why)) {
        r.Fail("tileset " + Quote(source), why + " (" + path + ")");
        return fail();
      }
      json set = OutsideInput::ParseJson(setText, Limits::kTilesetBytes, why);
      if (set.is_discarded()) {
        r.Fail("tileset " + Quote(source), why);
        return fail();
      }
      // A second Reader makes faults name the tileset's file instead of the map's. Its error is
      // copied by hand because fail would return the map Reader's, which is still empty.
      Reader sr(path);
      if (!ReadTileset(sr, set, "tileset", static_cast<uint32_t>(first), map.tileSprites) ||
          !CheckImage(sr, set, "tileset")) {
        error = sr.error();
        return std::nullopt;
      }
    }
  }

  if (!r.Properties(root, "the map", map.properties) || !ReadSettings(r, map)) return fail();
  // The key must be there, but an empty list of layers is accepted and gives a map without tiles
  // or objects.
  auto layers = root.find("layers");
  if (layers == root.end()) {
    r.Fail("", "has no layers");
    return fail();
  }
  if (!ReadLayers(r, *layers, map)) return fail();
  return map;
}
