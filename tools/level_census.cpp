// The census of the shipped levels: what each map places (read through the game's table of kinds, so a
// kind is named as the game knows it), how large it is, its secrets and enemies, and how alike the maps
// are. It fails when two levels open with the same 20 columns, when a kind the game implements is placed
// in fewer than three levels, or when fewer than six levels are taller than the 14-tile screen.
//
//   level_census [FOLDER]             the report (FOLDER: the data root's levels/)
//   level_census --markdown [FOLDER]  the tables of data/levels/README.md
//   level_census --readme FILE        the same tables written into FILE between its census markers
//   level_census --warn [FOLDER]      failed checks are reported but the exit stays 0
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/platform/DataRoot.h"
#include "scenes/LevelKinds.h"
#include "scenes/LevelMap.h"
#include "scenes/PrefabBinder.h"

namespace {
constexpr int kOpening = 20;     // columns that must differ between any two levels
constexpr int kMinLevels = 3;    // levels every kind must be placed in
constexpr int kScreenRows = 14;  // the view's height in tiles
constexpr int kMinTall = 6;      // levels taller than the view

// Markers and parts that only serve one kind: they come with it, so they are counted with it.
const std::map<std::string, std::string> kExempt = {
    {"CheckLeft", "the boss's turn marker, only beside a boss"},
    {"CheckRight", "the boss's turn marker, only beside a boss"},
    {"CheepFlyReset", "only beside leaping fish"},
    {"StartFly", "only beside leaping fish"},
    {"DestroyNimbo", "only where a cloud rider rides"},
    {"TopWater", "the surface squids pause at, only beside squids"},
    {"Path", "a line that flying shells and path platforms follow"},
    {"Area", "a trigger whose tag says what it serves"},
    {"CheckHidenItem", "the level's own clean-up area behind the view"},
};

// Kinds whose mode is a field: each mode counts as a kind of its own.
const std::map<std::string, std::string> kModeField = {{"MovePlatformOneWay", "WrapMode"},
                                                       {"PlatformMoveItem", "estate"}};

// Blocks that give an item: the field that names it. An item given counts as the item placed (a
// mushroom block gives the flower to a big hero).
const std::map<std::string, std::string> kItemField = {
    {"Boxquestion", "ChooseItem"}, {"BoxQuestionHidenCheck", "ChooseItem"}, {"BoxHidenCheck", "IschooseItem"}};
const std::map<std::string, std::vector<std::string>> kItemKinds = {{"Mushroom", {"RedMushroom", "FlowerItem"}},
                                                                    {"GreenMushroom", {"GreenMushroom"}},
                                                                    {"Greenmushroom", {"GreenMushroom"}},
                                                                    {"Star", {"StarItem"}}};

// Enemies besides those a sleeping-enemy marker may hold back.
const std::set<std::string> kOtherEnemies = {"Nimbo", "Gorvak", "GorvakSuper", "FlowerZombie", "CheepFly", "SmallFire"};

struct Census {
  int number = 0;
  const LevelMap* map = nullptr;
  std::map<std::string, int> kinds;  // kind (or "Kind Mode") -> how many
  std::map<std::string, int> enemies;
  int hidden = 0;   // blocks that do not show until bumped
  int bricks = 0;   // bricks a big hero breaks
  int coins = 0;    // loose coins and bags of fifty
  int secrets = 0;  // hidden blocks, rooms off the level and the pipes there
};

std::string ModeOf(const LevelMap::Object& o, const std::string& field, const nlohmann::json& defaults) {
  if (const LevelMap::Property* p = o.Find(field); p && p->value.is_string()) return p->value.get<std::string>();
  const nlohmann::json& d = defaults[field];
  return d.is_string() ? d.get<std::string>() : "?";
}

// The tile of layer `layer` at column x, row y counted up from the map's foot; 0 past the top.
uint32_t TileUp(const LevelMap& m, size_t layer, int x, int up) {
  const int y = m.height - 1 - up;
  if (x >= m.width || y < 0 || layer >= m.tileLayers.size()) return 0;
  const auto& l = m.tileLayers[layer];
  const size_t i = static_cast<size_t>(y * m.width + x);
  return l.gids[i] | static_cast<uint32_t>(l.flips[i]) << 28;
}

// Columns are compared standing on the maps' feet, every tile layer tile for tile.
bool SameColumn(const LevelMap& a, const LevelMap& b, int x) {
  const size_t layers = std::max(a.tileLayers.size(), b.tileLayers.size());
  const int rows = std::max(a.height, b.height);
  for (size_t l = 0; l < layers; ++l)
    for (int up = 0; up < rows; ++up)
      if (TileUp(a, l, x, up) != TileUp(b, l, x, up)) return false;
  return true;
}

struct Likeness {
  int opening = 0;  // leading columns in common
  float share = 0;  // columns in common over the wider map's width
};

Likeness Compare(const LevelMap& a, const LevelMap& b) {
  Likeness k;
  const int common = std::min(a.width, b.width);
  int same = 0;
  bool leading = true;
  for (int x = 0; x < common; ++x) {
    const bool s = SameColumn(a, b, x);
    same += s;
    leading = leading && s;
    k.opening += leading;
  }
  k.share = static_cast<float>(same) / static_cast<float>(std::max(a.width, b.width));
  return k;
}

Census Count(int number, const LevelMap& map, World& world, std::map<std::string, nlohmann::json>& defaults) {
  Census c;
  c.number = number;
  c.map = &map;
  for (const LevelMap::Object& o : map.objects) {
    const PrefabBinder::Kind* kind = PrefabBinder::Find(o.type);
    if (!kind) continue;  // the level refuses it; the map tests say so
    ++c.kinds[o.type];
    if (!defaults.count(o.type)) defaults[o.type] = kind->Defaults(world);
    if (auto m = kModeField.find(o.type); m != kModeField.end())
      ++c.kinds[o.type + " " + ModeOf(o, m->second, defaults[o.type])];
    if (auto m = kItemField.find(o.type); m != kItemField.end())
      if (auto items = kItemKinds.find(ModeOf(o, m->second, defaults[o.type])); items != kItemKinds.end())
        for (const std::string& item : items->second) ++c.kinds[item];
    if (kind->sleeper || kOtherEnemies.count(o.type)) ++c.enemies[o.type];
    if (o.type == "BoxQuestionHidenCheck") ++c.hidden;
    if (o.type == "CheckBoxBrick") ++c.bricks;
    if (o.type == "Coin") ++c.coins;
    if (o.type == "Coin50") c.coins += 50;
    // Secrets: blocks that do not show, rooms off the level, pipes that lead there.
    if (o.type == "BoxQuestionHidenCheck" || o.type == "Underground" || o.type == "PipeDown" || o.type == "PipeSide")
      ++c.secrets;
  }
  return c;
}

std::string Join(const std::map<std::string, int>& counts) {
  std::string s;
  for (const auto& [k, n] : counts) {
    if (!s.empty()) s += ", ";
    s += k;
    if (n > 1) s += " " + std::to_string(n);
  }
  return s.empty() ? "-" : s;
}

// The kinds a level may place: every row of the table a level map accepts, and each mode of the
// kinds that have modes.
std::vector<std::string> Implemented() {
  std::vector<std::string> out;
  for (const std::string& type : PrefabBinder::Types()) {
    const PrefabBinder::Kind* kind = PrefabBinder::Find(type);
    if (!kind->inLevels) continue;
    out.push_back(type);
    auto m = kModeField.find(type);
    if (m == kModeField.end()) continue;
    const PrefabBinder::Field* f = kind->FindField(m->second);
    // The field's checker knows the mode names; a null object only checks the value.
    for (const char* mode : {"None", "Loop", "PingPong", "OneWayUp", "OneWayDown", "Up", "Down"}) {
      std::string why;
      if (f && f->set(nullptr, mode, why)) out.push_back(type + " " + mode);
    }
  }
  return out;
}
// "12 (40 %)": the level with the most columns alike and their share; "none" when no column is.
std::string Nearest(const std::pair<int, float>& n) {
  if (n.second <= 0) return "none";
  char text[32];
  std::snprintf(text, sizeof text, "%d (%.0f %%)", n.first, n.second * 100);
  return text;
}

// Replaces what stands between the file's "<!-- census -->" and "<!-- /census -->" lines.
bool WriteBetweenMarkers(const std::string& path, const std::string& tables) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::string s = text.str();
  const std::string open = "<!-- census -->\n", close = "<!-- /census -->";
  const size_t a = s.find(open), b = s.find(close);
  if (!in || a == std::string::npos || b == std::string::npos || b < a) {
    std::fprintf(stderr, "level_census: %s has no census markers\n", path.c_str());
    return false;
  }
  s.replace(a + open.size(), b - a - open.size(), tables);
  std::ofstream out(path);
  out << s;
  if (!out) {
    std::fprintf(stderr, "level_census: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  bool markdown = false, warnOnly = false;
  std::string folder, readme;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--markdown") markdown = true;
    else if (a == "--warn") warnOnly = true;
    else if (a == "--readme" && i + 1 < argc) readme = argv[++i];
    else if (!a.empty() && a[0] == '-') {
      std::fprintf(stderr, "usage: level_census [--markdown | --readme FILE] [--warn] [LEVELS_FOLDER]\n");
      return 2;
    } else folder = a;
  }
  Log::SetQuiet(true);
  LevelKinds::Register();
  if (folder.empty()) folder = DataPath("levels");
  World world;
  World::BuildScope scope(world);

  std::vector<LevelMap> maps;
  std::vector<int> numbers;
  for (int n = 1; n <= 99; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "/%02d.tmj", n);
    const std::string path = folder + name;
    if (!std::filesystem::exists(path)) continue;
    std::string error;
    auto map = LevelMap::Load(path, error);
    if (!map) {
      std::fprintf(stderr, "level_census: %s\n", error.c_str());
      return 2;
    }
    maps.push_back(std::move(*map));
    numbers.push_back(n);
  }
  if (maps.empty()) {
    std::fprintf(stderr, "level_census: no levels (NN.tmj) in %s\n", folder.c_str());
    return 2;
  }
  std::map<std::string, nlohmann::json> defaults;
  std::vector<Census> census;
  for (size_t i = 0; i < maps.size(); ++i) census.push_back(Count(numbers[i], maps[i], world, defaults));

  std::vector<std::string> problems;
  // Openings in common, and each level's nearest other level.
  std::vector<std::pair<int, float>> nearest(maps.size(), {0, 0.f});
  for (size_t i = 0; i < maps.size(); ++i)
    for (size_t j = i + 1; j < maps.size(); ++j) {
      const Likeness k = Compare(maps[i], maps[j]);
      if (k.opening >= kOpening)
        problems.push_back("levels " + std::to_string(numbers[i]) + " and " + std::to_string(numbers[j]) +
                           " open with the same " + std::to_string(kOpening) + " columns");
      if (k.share > nearest[i].second) nearest[i] = {numbers[j], k.share};
      if (k.share > nearest[j].second) nearest[j] = {numbers[i], k.share};
    }
  // Kinds placed in too few levels.
  std::map<std::string, std::vector<int>> placedIn;
  for (const Census& c : census)
    for (const auto& [k, n] : c.kinds) placedIn[k].push_back(c.number);
  const std::vector<std::string> implemented = Implemented();
  for (const std::string& k : implemented) {
    if (kExempt.count(k)) continue;
    const auto& in = placedIn[k];
    if (static_cast<int>(in.size()) < kMinLevels) {
      std::string where;
      for (int n : in) where += (where.empty() ? "" : ", ") + std::to_string(n);
      problems.push_back(k + " is placed in " + std::to_string(in.size()) + " level" + (in.size() == 1 ? "" : "s") +
                         (where.empty() ? "" : " (" + where + ")") + ", fewer than " + std::to_string(kMinLevels));
    }
  }
  std::vector<int> tall;
  for (const Census& c : census)
    if (c.map->height > kScreenRows) tall.push_back(c.number);
  if (static_cast<int>(tall.size()) < kMinTall)
    problems.push_back(std::to_string(tall.size()) + " levels are taller than " + std::to_string(kScreenRows) +
                       " tiles, fewer than " + std::to_string(kMinTall));

  if (markdown || !readme.empty()) {
    std::string md;
    char line[512];
    md += "| Level | Size | Hidden | Bricks | Coins | Secrets | Enemies | Nearest (columns alike) |\n";
    md += "|---|---|---|---|---|---|---|---|\n";
    for (size_t i = 0; i < census.size(); ++i) {
      const Census& c = census[i];
      std::snprintf(line, sizeof line, "| %d | %d x %d | %d | %d | %d | %d | ", c.number, c.map->width, c.map->height,
                    c.hidden, c.bricks, c.coins, c.secrets);
      md += line + Join(c.enemies);
      md += " | " + Nearest(nearest[i]) + " |\n";
    }
    md += "\n| Kind | Levels |\n|---|---|\n";
    for (const std::string& k : implemented) {
      std::string where;
      for (int n : placedIn[k]) where += (where.empty() ? "" : ", ") + std::to_string(n);
      md += "| `" + k + "` | " + (where.empty() ? "none" : where) +
            (kExempt.count(k) ? " (comes with another kind)" : "") + " |\n";
    }
    if (readme.empty()) {
      std::fputs(md.c_str(), stdout);
    } else if (!WriteBetweenMarkers(readme, md)) {
      return 2;
    }
  } else {
    for (size_t i = 0; i < census.size(); ++i) {
      const Census& c = census[i];
      std::printf("level %d: %d x %d tiles; hidden %d, bricks %d, coins %d, secrets %d; nearest %s\n", c.number,
                  c.map->width, c.map->height, c.hidden, c.bricks, c.coins, c.secrets, Nearest(nearest[i]).c_str());
      std::printf("  enemies: %s\n  kinds: %s\n", Join(c.enemies).c_str(), Join(c.kinds).c_str());
    }
    std::string t;
    for (int n : tall) t += " " + std::to_string(n);
    std::printf("taller than %d tiles:%s\n", kScreenRows, t.empty() ? " none" : t.c_str());
  }
  for (const std::string& p : problems)
    std::fprintf(stderr, "level_census: %s: %s\n", warnOnly ? "warning" : "error", p.c_str());
  if (!problems.empty() && !warnOnly) return 1;
  return 0;
}
