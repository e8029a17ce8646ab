// Turns a level drawn as text (data/levels/drafts/NN.txt) into its map (data/levels/NN.tmj), the file
// the game and the map editor read. A draft is quick to sketch and to change while a level is being
// designed and its replay made; once a map is edited in the editor, that map is the level.
//
// A draft holds, in this order:
//   property NAME VALUE          a map property (NumSCENE, theme, music, ...)
//   ground TOP FILL              the sprites of the ground's top and of the ground below it
//   map ... end                  the tiles, one character per tile (legend below)
//   object TYPE X Y [W H] k=v    a marker or prefab with its box in tiles (X, Y: top-left, rows down)
//   set X Y k=v ...              properties of the object drawn at that tile of the grid
// A field of the object's kind takes the type its row in the table of kinds gives; other values are
// typed by their look: true/false, whole numbers, numbers, else text; k:string=7 forces it; @X,Y is
// the object drawn at that tile.
//
// Legend of the tiles: G ground  # hard block  b brick (solid, no bump)  P pipe (2 wide; top where
//         nothing is above)  < = a pipe on its side (mouth, body; two rows)  - a plank floor held
//         from above only
// The letters of the objects are their rows' draft marks (level_draft --kinds lists them):
//         ? question block (coin)  M question block (mushroom)  1 question block (heart)  * question block (star)
//         B brick  C coin brick  i invisible block  o coin  O bag of fifty coins
//         w walker  u ledge walker  s spiny  k shell walker  j hopping shell  a flying shell  e beetle
//         x a block shown when the view reaches it   @ the hero's start
//
// level_draft --kinds prints every kind a map can place: its fields with their types and defaults,
// its draft letters and the test scene that shows it.
//   path X Y DX,DY ...           the path of the enemy drawn at X Y, or of the object whose box starts
//                                there (a platform), in tiles from where it starts, y up; when several
//                                objects start on that tile the last one listed takes it, so list the
//                                platform after the others
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/World.h"
#include "scenes/LevelKinds.h"
#include "scenes/PrefabBinder.h"

namespace {
using ojson = nlohmann::ordered_json;

ojson Typed(const std::string& text, std::string& type) {
  if (!type.empty()) {
    char* end = nullptr;
    if (type == "int") {
      const long long i = std::strtoll(text.c_str(), &end, 10);
      if (text.empty() || *end) throw std::runtime_error("expects a whole number, not " + text);
      return i;
    }
    if (type == "float") {
      const double d = std::strtod(text.c_str(), &end);
      if (text.empty() || *end) throw std::runtime_error("expects a number, not " + text);
      return d;
    }
    if (type == "bool") {
      if (text != "true" && text != "false") throw std::runtime_error("expects true or false, not " + text);
      return text == "true";
    }
    return text;
  }
  if (text == "true" || text == "false") {
    type = "bool";
    return text == "true";
  }
  char* end = nullptr;
  long long i = std::strtoll(text.c_str(), &end, 10);
  if (!text.empty() && *end == 0) {
    type = "int";
    return i;
  }
  double d = std::strtod(text.c_str(), &end);
  if (!text.empty() && *end == 0) {
    type = "float";
    return d;
  }
  type = "string";
  return text;
}

// A property of an object of the kind `kind` (null for the map's own properties).
void AddProperty(ojson& props, const std::string& pair, const PrefabBinder::Kind* kind = nullptr) {
  size_t eq = pair.find('=');
  if (eq == std::string::npos) throw std::runtime_error("not key=value: " + pair);
  std::string key = pair.substr(0, eq), type;
  if (size_t colon = key.find(':'); colon != std::string::npos) {
    type = key.substr(colon + 1);
    key = key.substr(0, colon);
  } else if (const PrefabBinder::Field* f = kind ? kind->FindField(key) : nullptr; f && f->type != "object") {
    type = f->type;
  }
  ojson value;
  try {
    value = Typed(pair.substr(eq + 1), type);
  } catch (const std::invalid_argument&) {
    throw std::runtime_error("property " + key + ": not a value: " + pair.substr(eq + 1));
  } catch (const std::out_of_range&) {
    throw std::runtime_error("property " + key + ": out of range: " + pair.substr(eq + 1));
  } catch (const std::runtime_error& e) {
    throw std::runtime_error("property " + key + " " + e.what());
  }
  for (auto& p : props)
    if (p["name"] == key) {
      p["type"] = type;
      p["value"] = value;
      return;
    }
  props.push_back({{"name", key}, {"type", type}, {"value", value}});
}

std::string Rows(const std::vector<int>& data, int width) {
  std::string s = "[\n";
  for (size_t i = 0; i < data.size(); ++i) {
    if (i % static_cast<size_t>(width) == 0) s += "    ";
    s += std::to_string(data[i]);
    if (i + 1 < data.size()) s += ",";
    if ((i + 1) % static_cast<size_t>(width) == 0) s += "\n";
  }
  return s + "   ]";
}

int Run(const std::string& draftPath, const std::string& outPath, const std::string& tilesetPath) {
  std::ifstream tsIn(tilesetPath);
  if (!tsIn) throw std::runtime_error("cannot read " + tilesetPath);
  ojson tileset = ojson::parse(tsIn);
  std::map<std::string, int> gidOf;  // sprite -> gid (first gid 1)
  for (const auto& t : tileset["tiles"])
    for (const auto& p : t["properties"])
      if (p["name"] == "sprite") gidOf[p["value"].get<std::string>()] = t["id"].get<int>() + 1;
  auto gid = [&](const std::string& sprite) {
    auto it = gidOf.find(sprite);
    if (it == gidOf.end()) throw std::runtime_error("the tileset has no tile " + sprite);
    return it->second;
  };

  std::ifstream in(draftPath);
  if (!in) throw std::runtime_error("cannot read " + draftPath);
  ojson mapProps = ojson::array();
  std::vector<std::string> grid;
  std::vector<std::string> objectLines, setLines, pathLines;
  std::string line, groundTop = "ground_top", groundFill = "ground_fill";
  bool inMap = false;
  while (std::getline(in, line)) {
    if (inMap) {
      if (line == "end") inMap = false;
      else grid.push_back(line);
      continue;
    }
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ss(line);
    std::string word;
    ss >> word;
    if (word == "map") inMap = true;
    else if (word == "ground") ss >> groundTop >> groundFill;
    else if (word == "property") {
      std::string key, value;
      ss >> key >> value;
      AddProperty(mapProps, key + "=" + value);
    } else if (word == "object") objectLines.push_back(line);
    else if (word == "set") setLines.push_back(line);
    else if (word == "path") pathLines.push_back(line);
    else throw std::runtime_error("a line the draft format does not have: " + line);
  }
  if (grid.empty()) throw std::runtime_error("the draft has no map");
  int width = 0;
  for (auto& row : grid) width = std::max(width, static_cast<int>(row.size()));
  for (auto& row : grid) row.resize(static_cast<size_t>(width), ' ');
  const int height = static_cast<int>(grid.size());
  auto at = [&](int x, int y) { return x < 0 || y < 0 || x >= width || y >= height ? ' ' : grid[y][x]; };

  std::vector<int> ground(static_cast<size_t>(width * height), 0), walls(ground.size(), 0), oneway(ground.size(), 0);
  ojson objects = ojson::array(), markers = ojson::array();
  int nextId = 1;
  std::map<std::pair<int, int>, size_t> objectAt, markerAt;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const char c = at(x, y);
      const size_t i = static_cast<size_t>(y * width + x);
      if (c == 'G') ground[i] = gid(at(x, y - 1) == 'G' ? groundFill : groundTop);
      else if (c == '#') walls[i] = gid("hard_block");
      else if (c == 'b') walls[i] = gid("brick");
      else if (c == '-') oneway[i] = gid("bridge");
      else if (c == 'P') {
        // Pipes come in pairs of columns: the left one where the run of P's starts.
        int run = 0;
        for (int k = x; at(k, y) == 'P'; --k) ++run;
        const bool left = run % 2 == 1, top = at(x, y - 1) != 'P';
        walls[i] = gid(std::string(top ? "pipe_top_" : "pipe_body_") + (left ? "left" : "right"));
      } else if (c == '<' || c == '=') {
        // A pipe lying on its side with its mouth to the left: the standing pipe's pieces turned a
        // quarter to the left (the editor's diagonal and vertical flips), two rows tall.
        const bool lower = at(x, y - 1) == c;
        const std::string piece = c == '<' ? "pipe_top_" : "pipe_body_";
        walls[i] = static_cast<int>(static_cast<uint32_t>(gid(piece + (lower ? "left" : "right"))) | 0x60000000u);
      } else if (const PrefabBinder::DraftMark* mark = nullptr;
                 const PrefabBinder::Kind* kind = PrefabBinder::FindDraftLetter(c, &mark)) {
        const bool icon = !mark->icon.empty();
        ojson o;
        o["id"] = nextId++;
        o["name"] = "";
        o["type"] = kind->type;
        if (icon) o["gid"] = gid(mark->icon);
        o["x"] = x * 16;
        o["y"] = icon ? (y + 1) * 16 : y * 16;
        o["width"] = 16;
        o["height"] = 16;
        o["rotation"] = 0;
        o["visible"] = true;
        ojson props = ojson::array();
        for (const auto& [k, v] : mark->properties) {
          const PrefabBinder::Field* f = kind->FindField(k);
          if (!f)
            throw std::runtime_error("the draft letter '" + std::string(1, c) + "' sets " + k + ", which " +
                                     kind->type + " does not have");
          props.push_back({{"name", k}, {"type", f->type}, {"value", v}});
        }
        if (!props.empty()) o["properties"] = props;
        objectAt[{x, y}] = objects.size();
        objects.push_back(o);
      } else if (c != ' ' && c != '.') {
        throw std::runtime_error(std::string("no legend for '") + c + "' at " + std::to_string(x) + "," +
                                 std::to_string(y));
      }
    }
  for (const auto& l : setLines) {
    std::istringstream ss(l);
    std::string word;
    int x, y;
    ss >> word >> x >> y;
    auto it = objectAt.find({x, y});
    if (it == objectAt.end())
      throw std::runtime_error("no object drawn at " + std::to_string(x) + "," + std::to_string(y));
    ojson& o = objects[it->second];
    if (!o.contains("properties")) o["properties"] = ojson::array();
    const PrefabBinder::Kind* kind = PrefabBinder::Find(o["type"].get<std::string>());
    std::string pair;
    while (ss >> pair) AddProperty(o["properties"], pair, kind);
  }
  for (const auto& l : objectLines) {
    std::istringstream ss(l);
    std::string word, type;
    float x, y, w = 0, h = 0;
    ss >> word >> type >> x >> y;
    std::vector<std::string> rest;
    std::string token;
    while (ss >> token) rest.push_back(token);
    size_t k = 0;
    if (rest.size() >= 2 && rest[0].find('=') == std::string::npos) {
      w = std::stof(rest[0]);
      h = std::stof(rest[1]);
      k = 2;
    }
    ojson o;
    o["id"] = nextId++;
    o["name"] = "";
    o["type"] = type;
    o["x"] = x * 16;
    o["y"] = y * 16;
    o["width"] = w * 16;
    o["height"] = h * 16;
    o["rotation"] = 0;
    o["visible"] = true;
    if (w == 0 && h == 0) o["point"] = true;
    ojson props = ojson::array();
    for (; k < rest.size(); ++k) AddProperty(props, rest[k], PrefabBinder::Find(type));
    // "@X,Y" names the object drawn at that tile (a marker's enemy).
    for (auto& p : props)
      if (p["value"].is_string() && p["value"].get<std::string>().rfind('@', 0) == 0) {
        const std::string at = p["value"].get<std::string>().substr(1);
        const size_t comma = at.find(',');
        if (comma == std::string::npos) throw std::runtime_error("a reference is @X,Y: " + at);
        auto it = objectAt.find({std::stoi(at.substr(0, comma)), std::stoi(at.substr(comma + 1))});
        if (it == objectAt.end()) throw std::runtime_error("no object drawn at " + at);
        p["type"] = "object";
        p["value"] = objects[it->second]["id"];
      }
    if (!props.empty()) o["properties"] = props;
    markerAt[{static_cast<int>(x), static_cast<int>(y)}] = markers.size();
    markers.push_back(o);
  }
  for (const auto& l : pathLines) {
    std::istringstream ss(l);
    std::string word, point;
    int x, y;
    ss >> word >> x >> y;
    // A path belongs to the object drawn at that tile, or to the object whose box starts there; it starts
    // at the grid object's centre, or at the middle of the box's top edge (where a platform is stood on).
    auto it = objectAt.find({x, y});
    auto mk = markerAt.find({x, y});
    if (it == objectAt.end() && mk == markerAt.end())
      throw std::runtime_error("no object at " + std::to_string(x) + "," + std::to_string(y) + " for a path");
    ojson line;
    line["id"] = nextId++;
    line["name"] = "path";
    line["type"] = "Path";
    ojson& o = it != objectAt.end() ? objects[it->second] : markers[mk->second];
    line["x"] = it != objectAt.end() ? x * 16 + 8 : o["x"].get<double>() + o["width"].get<double>() / 2;
    line["y"] = it != objectAt.end() ? y * 16 + 8 : o["y"].get<double>();
    line["width"] = 0;
    line["height"] = 0;
    line["rotation"] = 0;
    line["visible"] = true;
    line["polyline"] = ojson::array();
    while (ss >> point) {
      const size_t comma = point.find(',');
      if (comma == std::string::npos) throw std::runtime_error("a path point is DX,DY: " + point);
      line["polyline"].push_back(
          {{"x", std::stod(point.substr(0, comma)) * 16}, {"y", -std::stod(point.substr(comma + 1)) * 16}});
    }
    if (!o.contains("properties")) o["properties"] = ojson::array();
    o["properties"].push_back({{"name", "path"}, {"type", "object"}, {"value", line["id"]}});
    markers.push_back(line);
  }
  // The hero's start is a point at his feet.
  for (auto it = objects.begin(); it != objects.end();)
    if ((*it)["type"] == "Hero") {
      ojson o = *it;
      o.erase("gid");
      o["x"] = o["x"].get<int>() + 8;
      o["y"] = o["y"].get<int>() + 16;
      o["width"] = 0;
      o["height"] = 0;
      o["point"] = true;
      markers.push_back(o);
      it = objects.erase(it);
    } else {
      ++it;
    }

  ojson map;
  map["type"] = "map";
  map["version"] = "1.8";
  map["tiledversion"] = "1.8.2";
  map["orientation"] = "orthogonal";
  map["renderorder"] = "right-down";
  map["infinite"] = false;
  map["width"] = width;
  map["height"] = height;
  map["tilewidth"] = 16;
  map["tileheight"] = 16;
  map["nextlayerid"] = 6;
  map["nextobjectid"] = nextId;
  map["properties"] = mapProps;
  map["tilesets"] = ojson::array({{{"firstgid", 1}, {"source", "tiles.tsj"}}});
  auto tileLayer = [&](int id, const char* name, const char* placeholder) {
    return ojson{{"id", id},       {"name", name},     {"type", "tilelayer"}, {"x", 0},          {"y", 0},
                 {"width", width}, {"height", height}, {"opacity", 1},        {"visible", true}, {"data", placeholder}};
  };
  map["layers"] = ojson::array({tileLayer(1, "ground", "@GROUND@"),
                                tileLayer(2, "walls", "@WALLS@"),
                                tileLayer(5, "oneway", "@ONEWAY@"),
                                {{"id", 3},
                                 {"name", "objects"},
                                 {"type", "objectgroup"},
                                 {"draworder", "topdown"},
                                 {"x", 0},
                                 {"y", 0},
                                 {"opacity", 1},
                                 {"visible", true},
                                 {"objects", objects}},
                                {{"id", 4},
                                 {"name", "markers"},
                                 {"type", "objectgroup"},
                                 {"draworder", "topdown"},
                                 {"x", 0},
                                 {"y", 0},
                                 {"opacity", 1},
                                 {"visible", true},
                                 {"objects", markers}}});
  std::string text = map.dump(1);
  auto replace = [&](const std::string& key, const std::vector<int>& data) {
    const std::string quoted = "\"" + key + "\"";
    text.replace(text.find(quoted), quoted.size(), Rows(data, width));
  };
  replace("@GROUND@", ground);
  replace("@WALLS@", walls);
  replace("@ONEWAY@", oneway);
  std::ofstream out(outPath);
  out << text << "\n";
  if (!out) throw std::runtime_error("cannot write " + outPath);
  std::printf("wrote %s (%d x %d tiles, %zu objects, %zu markers)\n", outPath.c_str(), width, height, objects.size(),
              markers.size());
  return 0;
}
}  // namespace

// Every row of the table of kinds, for level makers: what a map may place and set.
int ListKinds() {
  World world;
  World::BuildScope scope(world);
  for (const std::string& type : PrefabBinder::Types()) {
    const PrefabBinder::Kind& kind = *PrefabBinder::Find(type);
    std::printf("%s", type.c_str());
    if (!kind.prefab.empty()) std::printf(" (prefab %s)", kind.prefab.c_str());
    else std::printf(" (a marker of the level builder)");
    for (const auto& mark : kind.draft) std::printf(" draft '%c'", mark.letter);
    if (!kind.stage.empty()) std::printf(" shown in %s", kind.stage.c_str());
    std::printf("\n");
    const nlohmann::json defaults = kind.Defaults(world);
    for (const auto& f : kind.fields) {
      const nlohmann::json& d = defaults[f.name];
      std::printf("  %s: %s", f.name.c_str(), f.type.c_str());
      // Fields are single precision: shown as short as they read back.
      if (d.is_number_float()) std::printf(" = %g", d.get<double>());
      else if (!d.is_null()) std::printf(" = %s", d.dump().c_str());
      std::printf("\n");
    }
  }
  return 0;
}

int main(int argc, char** argv) {
  Log::SetQuiet(true);
  LevelKinds::Register();
  if (argc == 2 && std::string(argv[1]) == "--kinds") return ListKinds();
  if (argc < 3) {
    std::fprintf(stderr, "usage: level_draft DRAFT.txt OUT.tmj [tiles.tsj]\n       level_draft --kinds\n");
    return 2;
  }
  const std::string out = argv[2];
  const std::string tileset = argc > 3
                                  ? argv[3]
                                  : out.substr(
                                        0, out.find_last_of('/') == std::string::npos ? 0 : out.find_last_of('/') + 1) +
                                        "tiles.tsj";
  try {
    return Run(argv[1], out, tileset);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "level_draft: %s: %s\n", argv[1], e.what());
    return 2;
  }
}
