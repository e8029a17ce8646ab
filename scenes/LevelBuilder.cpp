/*
 * Turns a parsed tile map into a playable level: solid ground, drawn tiles, hero, objects, camera
 * and the level controller. RegisterMarkers declares the marker types to PrefabBinder and has to
 * run before Check, which refuses an object whose type PrefabBinder cannot find. Build loads the
 * art, runs Check, then works in stages that lean on one another: hero and objects, links between
 * objects, the view, and last the controller, which receives the lists gathered on the way. RoleOf
 * gives Check and Build the same reading of an object, so a new role needs a case in both
 * switches.
 */
#include "scenes/LevelBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "core/ControlManager.h"
#include "core/LevelTally.h"
#include "engine/GameObject.h"
#include "engine/SceneRegistry.h"
#include "engine/World.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/SoundBank.h"
#include "engine/kit/CameraFollow.h"
#include "engine/kit/LevelGeometry.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/DataRoot.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/OnScreenControls.h"
#include "level_objects/BoxQuestionHidenCheck.h"
#include "player/EventPlayer.h"
#include "player/SmartPlatformController.h"
#include "scenes/CameraRegions.h"
#include "scenes/CastleMarker.h"
#include "scenes/HeroPrefab.h"
#include "scenes/LevelKinds.h"
#include "scenes/LevelSkeleton.h"
#include "scenes/MechanismPrefabs.h"
#include "scenes/PrefabBinder.h"
#include "scenes/RaceParts.h"
#include "scenes/ThemeDepths.h"
#include "scenes/TileLayerRenderer.h"
#include "scenes/ViewFollower.h"

namespace {
using Object = LevelMap::Object;
// Layout units are the local space under the level root and the camera, both scaled by
// kLayoutToWorld in Build. Child positions and box sizes there use kCell; the hero, the view, the
// rooms and the travelling areas are in world units and use kTile.
constexpr float kCell = LevelMap::kTilePixels * LevelBuilder::kLayoutPerPixel;  // a tile in layout units
constexpr float kViewW = CameraFollow::kViewWidth, kViewH = CameraFollow::kViewHeight;
constexpr float kTile = LevelBuilder::kTile;
constexpr float kCameraZ = -10;
constexpr float kBackdropLead = 800;  // the backdrop starts this far (layout units) behind the hero

struct Theme {
  Color sky;
  Color tiles;
  const char* music;
};
// A name that matches none of the three falls through to the overworld look, so a missing or
// misspelt theme still gives a complete set. Build also asks for "underground" directly, to colour
// the rooms of a map with another theme.
Theme ThemeOf(const std::string& name) {
  if (name == "underground") return {{8, 8, 20, 255}, {120, 165, 235, 255}, "underground"};
  if (name == "castle") return {{14, 12, 16, 255}, {190, 186, 196, 255}, "castle"};
  if (name == "water") return {{36, 84, 180, 255}, {150, 214, 214, 255}, "water"};
  return {{92, 148, 252, 255}, {255, 255, 255, 255}, "overworld"};
}

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// The fallback serves both for a missing property and for one of another type: a value stored as
// 3.0 is not an integer to the JSON library, so it yields the fallback too.
int IntProp(const Object& o, const char* name, int fallback) {
  const auto* p = o.Find(name);
  return p && p->value.is_number_integer() ? p->value.get<int>() : fallback;
}
// Accepts whole numbers as well as fractions, unlike IntProp, so a camera_x of 20 works the same
// as 20.0.
float FloatProp(const Object& o, const char* name, float fallback) {
  const auto* p = o.Find(name);
  return p && p->value.is_number() ? p->value.get<float>() : fallback;
}
bool BoolProp(const Object& o, const char* name, bool fallback) {
  const auto* p = o.Find(name);
  return p && p->value.is_boolean() ? p->value.get<bool>() : fallback;
}
// A missing property and one that is not text both come back as an empty string, so callers cannot
// tell them apart.
std::string TextProp(const Object& o, const char* name) {
  const auto* p = o.Find(name);
  return p && p->value.is_string() ? p->value.get<std::string>() : std::string();
}

// ---- Places: the map is in art pixels with y down; the level root in layout units with y up ----

struct Frame {
  // Held by reference, so a Frame must not outlive the map it was made from.
  const LevelMap& map;
  float heightPx() const { return static_cast<float>(map.height * LevelMap::kTilePixels); }
  // Flips y: a pixel on the map's bottom edge (py equal to heightPx) lands at 0, and py of 0 lands
  // at the full height of the map.
  Vector3 Layout(float px, float py) const {
    return {px * LevelBuilder::kLayoutPerPixel, (heightPx() - py) * LevelBuilder::kLayoutPerPixel, 0};
  }
  Vector2 World(float px, float py) const { return LevelBuilder::ToWorld(map, px, py); }
  // The object's anchor: its box's centre, or the middle of its bottom edge; a point is itself.
  Vector3 LayoutAnchor(const Object& o, PrefabBinder::Anchor a) const {
    if (a == PrefabBinder::Anchor::Bottom) return Layout(o.x + o.width / 2, o.y + o.height);
    if (a == PrefabBinder::Anchor::Top) return Layout(o.x + o.width / 2, o.y);
    return Layout(o.x + o.width / 2, o.y + o.height / 2);
  }
  // Because y is flipped, the lowest world corner comes from the box's bottom edge, which has the
  // larger pixel y. Taking o.y here would swap min and max, and Inside would then match nothing.
  Vector2 WorldMin(const Object& o) const { return World(o.x, o.y + o.height); }
  Vector2 WorldMax(const Object& o) const { return World(o.x + o.width, o.y); }
};

// Edges count as inside, so an object centred exactly on a room's border belongs to the room.
bool Inside(Vector2 p, Vector2 min, Vector2 max) {
  return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
}

GameObject* Child(World& world, Transform* parent, const std::string& name) { return world.CreateObject(name, parent); }

// The sprite's name doubles as the object's name. The position is local to the parent, so it is in
// layout units under the level root, the camera or their unscaled children.
SpriteRenderer* Picture(World& world, Transform* parent, const std::string& sprite, Vector3 at, int order) {
  GameObject* g = Child(world, parent, sprite);
  g->transform().setLocalPosition(at);
  auto* r = g->AddComponent<SpriteRenderer>();
  r->sprite = SpriteLibrary::Find(sprite);
  r->sortingOrder = order;
  return r;
}

// A trigger box centred at `at` (layout units), w x h layout units, with a tag.
GameObject* Area(World& world, Transform* parent, const std::string& tag, Vector3 at, float w, float h, int layer = 0) {
  // The tag also names the object. The tag and layer are what tell one area from another, since
  // the box itself is built the same way for each of them.
  GameObject* g = Child(world, parent, tag);
  g->tag = tag;
  g->setLayer(layer);
  g->transform().setLocalPosition(at);
  auto* box = g->AddComponent<BoxCollider2D>();
  box->setTrigger(true);
  box->setSize({w, h});
  return g;
}

// An area of the map object's own box.
GameObject* AreaOf(World& world, Transform* root, const Frame& f, const Object& o, const std::string& tag,
                   int layer = 0) {
  return Area(world, root, tag, f.LayoutAnchor(o, PrefabBinder::Anchor::Centre),
              o.width * LevelBuilder::kLayoutPerPixel, o.height * LevelBuilder::kLayoutPerPixel, layer);
}

// An area that travels with the view: a kinematic body so that it meets still objects too.
GameObject* TravellingArea(World& world, GameObject* camera, const std::string& tag, Vector2 offset, Vector2 size,
                           bool trigger) {
  // Made at the top of the world and not under the camera, so the camera's scale does not touch
  // it: offset and size are world units, unlike those of Area.
  GameObject* g = world.CreateObject(tag);
  g->tag = tag;
  auto* body = g->AddComponent<Body2D>();
  body->setKinematic(true);
  auto* box = g->AddComponent<BoxCollider2D>();
  box->setTrigger(trigger);
  box->setSize(size);
  auto* follow = g->AddComponent<ViewFollower>();
  follow->view = camera;
  follow->offset = offset;
  // Placed at once from the camera's present position, so the camera must already stand at its
  // start when this is called. Build sets that position before it makes its travelling areas.
  const Vector3 c = camera->transform().position();
  g->transform().setPosition({c.x + offset.x, c.y + offset.y, 0});
  return g;
}

// ---- What the map's objects are ----

enum class Role {
  Prefab,
  Hero,
  DeathZone,
  Flag,
  Castle,
  PipeDown,
  PipeSide,
  PipeDownExit,
  PipeSideExit,
  Underground,
  Area,
  Water,
  Scenery,
  Path,
  Coin50
};

// Sorts an object type into the case that Check and Build handle. A kind that names a prefab is
// Role::Prefab whatever its type is called; the table is consulted just for kinds without one, and
// a type not in the table also ends as Role::Prefab. The keys must match the names given in
// RegisterMarkers.
Role RoleOf(const PrefabBinder::Kind& kind) {
  static const std::map<std::string, Role> roles = {{"Hero", Role::Hero},
                                                    {"DeathZone", Role::DeathZone},
                                                    {"Flag", Role::Flag},
                                                    {"Castle", Role::Castle},
                                                    {"PipeDown", Role::PipeDown},
                                                    {"PipeSide", Role::PipeSide},
                                                    {"PipeDownExit", Role::PipeDownExit},
                                                    {"PipeSideExit", Role::PipeSideExit},
                                                    {"Underground", Role::Underground},
                                                    {"Area", Role::Area},
                                                    {"Water", Role::Water},
                                                    {"Scenery", Role::Scenery},
                                                    {"Path", Role::Path},
                                                    {"Coin50", Role::Coin50}};
  if (!kind.prefab.empty()) return Role::Prefab;
  auto it = roles.find(kind.type);
  return it == roles.end() ? Role::Prefab : it->second;
}

// Tags a map's "Area" may carry: the ones the game's parts react to and that no marker of its own makes.
const std::set<std::string>& AreaTags() {
  // Check accepts an Area only if its tag is in this set, and lists the set in its error message.
  // A new tag for map areas has to be added here first.
  static const std::set<std::string> tags = {"CameraUnFollow", "CheckPositionReplay", "BoxCheck",        "CheckEndBox",
                                             "Ground_Die",     "ChainFire",           "CheckEnableFirst"};
  return tags;
}

// Pipe numbers start at 0 in the map but at 1 in the tags: down pipe 0 becomes "FlagPointInput_01"
// and side pipe 2 becomes "FlagPointOutput_03". The fixed zero in the prefix suits single digits
// only. A water pipe has one tag of its own and ignores the number.
std::string PipeTag(bool down, int n, bool water) {
  if (water) return "FlagPointInput_Water";
  return std::string(down ? "FlagPointInput_0" : "FlagPointOutput_0") + std::to_string(n + 1);
}

// ---- The tiles ----

LevelGeometry::Grid GridOf(const LevelMap& map, std::initializer_list<std::pair<LevelMap::LayerKind, uint8_t>> kinds) {
  // Merges the wanted layer kinds into one collision grid. The layers' gids must not be longer
  // than width times height, since the same index is used for both.
  LevelGeometry::Grid g;
  g.width = map.width;
  g.height = map.height;
  g.cells.assign(static_cast<size_t>(map.width) * static_cast<size_t>(map.height), LevelGeometry::kEmpty);
  // The origin is the map's top left corner in layout units, as row 0 is the top row and y grows
  // upwards.
  g.origin = {0, map.height * kCell};
  g.tileSize = kCell;
  // The first layer in map order to fill a cell keeps it: where a ground and a wall tile overlap,
  // the cell gets the value of whichever layer comes earlier, not the later one.
  for (const auto& layer : map.tileLayers)
    for (const auto& [kind, cell] : kinds)
      if (layer.kind == kind)
        for (size_t i = 0; i < layer.gids.size(); ++i)
          if (layer.gids[i] != 0 && g.cells[i] == LevelGeometry::kEmpty) g.cells[i] = cell;
  return g;
}

struct Room {
  Vector2 min, max;    // world
  // Inclusive on both ends, so loops and tests use <=. These cells choose the tiles' tint in
  // DrawTiles, while min and max serve positions and the camera.
  int x0, y0, x1, y1;  // cells covered (rows from the top), inclusive
};

// One renderer per tile layer for the overworld and one per room, each with its theme's tint.
void DrawTiles(World& world, Transform* root, const LevelMap& map, const std::vector<Room>& rooms, Color overTint,
               Color roomTint) {
  // Counts decor layers too, though they are drawn at -5. With the layers Decor, Ground, Walls the
  // sorting orders are -5, 1 and 2.
  int order = 0;
  for (const auto& layer : map.tileLayers) {
    const int sorting = layer.kind == LevelMap::LayerKind::Decor ? -5 : order;
    std::vector<TileLayerRenderer*> parts;
    // Runs one step past the rooms: the parts 0 to rooms.size() - 1 are the rooms, and the last
    // one, at index rooms.size(), is the overworld.
    for (size_t part = 0; part <= rooms.size(); ++part) {
      GameObject* g = Child(world, root, std::string("Tiles_") + layer.name + (part < rooms.size() ? "_room" : ""));
      auto* r = g->AddComponent<TileLayerRenderer>();
      r->width = map.width;
      r->height = map.height;
      r->cellUnits = kCell;
      // Each part keeps a full-size grid with empty cells where it has nothing to show. That way a
      // cell has the same index in the gids, the flips and each renderer.
      r->cells.assign(layer.gids.size(), nullptr);
      r->flips = layer.flips;
      r->tint = part < rooms.size() ? roomTint : overTint;
      r->sortingOrder = sorting;
      parts.push_back(r);
    }
    for (size_t i = 0; i < layer.gids.size(); ++i) {
      if (!layer.gids[i]) continue;
      const int x = static_cast<int>(i) % map.width, y = static_cast<int>(i) / map.width;
      // Starts as the overworld part and is replaced by a room that covers the cell. The search
      // does not stop at the first hit, so where rooms overlap the later one takes the tile.
      size_t part = rooms.size();
      for (size_t k = 0; k < rooms.size(); ++k)
        if (x >= rooms[k].x0 && x <= rooms[k].x1 && y >= rooms[k].y0 && y <= rooms[k].y1) part = k;
      parts[part]->cells[i] = SpriteLibrary::Find(map.SpriteOf(layer.gids[i]));
    }
    ++order;
  }
}

// Hills and bushes along the overworld, standing on the ground below them. A fixed pattern, so a level
// looks the same every time. (The far hills and the drifting clouds come with the backdrop.)
void DrawScenery(World& world, Transform* root, const LevelMap& map, float overworldEnd) {
  // With several ground layers the last one is used. A map without any gets no scenery.
  const LevelMap::TileLayer* ground = nullptr;
  for (const auto& l : map.tileLayers)
    if (l.kind == LevelMap::LayerKind::Ground) ground = &l;
  if (!ground) return;
  auto surface = [&](int x) -> int {  // the top ground cell's row in column x, or -1
    if (x < 0 || x >= map.width) return -1;
    for (int y = 0; y < map.height; ++y)
      if (ground->gids[static_cast<size_t>(y * map.width + x)]) return y;
    return -1;
  };
  GameObject* group = Child(world, root, "Scenery");
  Transform* t = &group->transform();
  // Columns stop at the first underground room, so nothing is planted in the part of the map set
  // aside for rooms.
  const int end = std::min(map.width, static_cast<int>(overworldEnd / kTile));
  auto standOn = [&](const char* sprite, int x, float dx, int order) {
    int y = surface(x);
    // The sprite needs two neighbouring columns with the same top row, so it is left out over a
    // pit, at a step and at the map's last column rather than hanging over an edge.
    if (y < 0 || surface(x + 1) != y) return;
    // The top edge of row y is map.height - y cells up: in a map 15 rows high, ground starting at
    // row 13 puts the sprite's foot 2 cells above the bottom.
    Picture(world, t, sprite, {(x + dx) * kCell, (map.height - y) * kCell, 0}, order);
  };
  // Hills go to columns 2, 26, 50 and bushes to 13, 37, 61, so the two alternate and do not share
  // a column. A spot that standOn turns down is skipped, not moved.
  for (int x = 2; x < end; x += 24) standOn("hill", x, 1, -20);
  for (int x = 13; x < end; x += 24) standOn("bush", x, 1, -18);
}

// ---- The flag and the castle ----

std::shared_ptr<AnimatorController> FlagAnimation(float drop) {
  // Two states with a single transition: setting IsDrop moves Up to Down, and there is no way
  // back, so a flag that has dropped stays down.
  auto set = std::make_shared<AnimatorController>("level_flag");
  set->AddParameter("IsDrop", ParameterType::Bool);
  AnimationClip up;
  up.name = "up";
  up.length = 1;
  set->AddClip(up);
  AnimationClip down;
  down.name = "down";
  down.loop = false;
  down.frameRate = 10;
  down.position = {{0, {0, 0}}, {3, {0, -drop}}};
  set->AddClip(down);
  set->AddState("Up", "up");
  set->AddState("Down", "down");
  set->AddTransition("Up", "Down", {"IsDrop"});
  return set;
}

// The pole stands on the object's bottom edge, as tall as the object; the cloth hangs at its top. The
// five height markers split the pole, "Flag05" at the foot and "Flag01" at the top.
Vector2 BuildFlag(World& world, Transform* root, const Frame& f, const Object& o) {
  const Vector3 foot = f.Layout(o.x + o.width / 2, o.y + o.height);
  const float height = o.height * LevelBuilder::kLayoutPerPixel;
  // Pole pieces are centred every 64 units from 32 upwards: a pole 320 high gets pieces at 32, 96,
  // 160, 224 and 288, with the top piece at 320.
  for (float y = 32; y < height; y += 64) Picture(world, root, "flagpole", {foot.x, foot.y + y, 0}, -2);
  Picture(world, root, "flagpole_top", {foot.x, foot.y + height, 0}, -2);
  GameObject* flag = Child(world, root, "Flag");
  flag->transform().setLocalPosition(foot);
  // First child: the cloth, hidden once it has slid down.
  Picture(world, &flag->transform(), "flag", {-6, height - 8, 0}, -1);
  // The cloth starts at height - 8, so a drop of height - 56 ends 48 above the foot. For a pole
  // 320 high that is 264 down from 312.
  flag->AddComponent<Animator>(FlagAnimation(height - 56));
  const char* markers[] = {"Flag05", "Flag04", "Flag03", "Flag02", "Flag01"};
  const float band = height / 5;
  // The bands meet without gaps or overlap over the whole pole. With a height of 320 each is 64
  // high, and the centres are 32 for "Flag05", 96 for "Flag04" and so on up to 288 for "Flag01".
  for (int i = 0; i < 5; ++i) Area(world, &flag->transform(), markers[i], {0, band * (i + 0.5f), 0}, 24, band);
  // The level root is scaled but not moved, so multiplying by the scale is enough to turn the
  // layout position into a world one.
  return {foot.x * LevelBuilder::kLayoutToWorld, foot.y * LevelBuilder::kLayoutToWorld};
}

// A keep of bricks with battlements and a dark door; the castle marker stands in the doorway.
Vector2 BuildCastle(World& world, Transform* root, const Frame& f, const Object& o) {
  const Vector3 base = f.Layout(o.x, o.y + o.height);
  // Sizes are rounded to whole tiles and kept at 3 or more, which leaves room for a wall on both
  // sides of the door and for a row of battlements above the two tiles of the doorway.
  const int w = std::max(3, static_cast<int>(std::lround(o.width / LevelMap::kTilePixels)));
  const int h = std::max(3, static_cast<int>(std::lround(o.height / LevelMap::kTilePixels)));
  const int door = w / 2;
  GameObject* castle = Child(world, root, "Castle");
  castle->transform().setLocalPosition(base);
  Transform* t = &castle->transform();
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h - 1; ++y) {
      // In a castle 5 wide and 5 high, the door is column 2 in rows 0 and 1, and the windows are
      // columns 1 and 3 in row 2. Castles narrower than 5 have no windows. Rows count up from the
      // ground here.
      const bool doorway = x == door && y < 2;
      const bool window = y == h - 3 && (x == 1 || x == w - 2) && w >= 5;
      if (doorway || window) continue;
      Picture(world, t, "brick", {(x + 0.5f) * kCell, (y + 0.5f) * kCell, 0}, -3);
    }
  // The top row, which the loop above leaves out, gets a brick in every second column, and those
  // gaps form the battlements.
  for (int x = 0; x < w; x += 2) Picture(world, t, "brick", {(x + 0.5f) * kCell, (h - 0.5f) * kCell, 0}, -3);
  // The dark panel is stretched to two tiles high to fill the doorway and sorts just behind the
  // bricks at -3.
  SpriteRenderer* dark = Picture(world, t, "level_swatch", {door * kCell, 0, 0}, -4);
  dark->transform().setLocalScale({1, 2, 1});
  dark->color = {20, 14, 22, 255};
  // The centre of the doorway: half a tile into the door column and one tile up, so a box two
  // tiles high reaches exactly from the ground to the top of the opening. It is narrower than the
  // door, so the hero has to step well inside to touch it.
  const Vector3 at{(door + 0.5f) * kCell, kCell, 0};
  Area(world, t, "CastleNext", at, 0.4f * kCell, 2 * kCell)->AddComponent<CastleMarker>();
  return {(base.x + at.x) * LevelBuilder::kLayoutToWorld, (base.y + at.y) * LevelBuilder::kLayoutToWorld};
}

// The top of the first solid tile below a point (world units), or the point itself over a pit.
float FloorBelow(const LevelMap& map, Vector2 at) {
  const int x = static_cast<int>(std::floor(at.x / kTile));
  // Turns a world height into a row counted from the top. The small nudge settles heights that
  // rounding left just under a tile edge: in a map 15 rows high, 2.9999 tiles up counts as 3 and
  // the search starts at row 11, the cell above that edge.
  const int start = map.height - 1 - static_cast<int>(std::floor(at.y / kTile + 1e-3f));
  if (x < 0 || x >= map.width) return at.y;
  // A start above the map is pulled to row 0, and one below the map skips the loop. The cell
  // holding the point is tested too, so a point inside a solid tile gets that tile's top, which
  // lies above it. One-way floors count as solid here; only decor is passed over.
  for (int y = std::max(0, start); y < map.height; ++y)
    for (const auto& layer : map.tileLayers)
      if (layer.kind != LevelMap::LayerKind::Decor && layer.gids[static_cast<size_t>(y * map.width + x)])
        return (map.height - y) * kTile;
  return at.y;
}

std::string PropCheck(const Object& o, const std::string& file, const char* field, const std::string& why) {
  return file + ": " + o.Describe() + ": property \"" + field + "\": " + why;
}
}  // namespace

Vector2 LevelBuilder::ToWorld(const LevelMap& map, float px, float py) {
  const float h = static_cast<float>(map.height * LevelMap::kTilePixels);
  return {px * kLayoutPerPixel * kLayoutToWorld, (h - py) * kLayoutPerPixel * kLayoutToWorld};
}

void LevelBuilder::RegisterMarkers() {
  using B = PrefabBinder;
  // Registers a kind without a prefab, which is what makes RoleOf look up its type name instead of
  // treating it as a prefab object.
  auto marker = [](const char* type, std::vector<B::Field> fields = {}, std::vector<B::DraftMark> draft = {}) {
    B::Add({.type = type, .fields = std::move(fields), .draft = std::move(draft)});
  };
  marker("Hero", {B::Marker("_outputNumChangeBg", "int")}, {{'@', "", {}}});
  marker("DeathZone");
  marker("Flag");
  marker("Castle");
  marker("PipeDown", {B::Marker("pipe", "int"), B::Marker("water", "bool")});
  marker("PipeSide", {B::Marker("pipe", "int")});
  marker("PipeDownExit", {B::Marker("pipe", "int"), B::Marker("camera_x", "float"), B::Marker("camera_y", "float")});
  marker("PipeSideExit", {B::Marker("pipe", "int"), B::Marker("camera_x", "float"), B::Marker("camera_y", "float")});
  marker("Underground");
  marker("Area", {B::Marker("tag", "string"), B::Marker("layer", "int")});
  marker("Water");
  marker("Scenery", {B::Marker("sprite", "string"), B::Marker("order", "int")});
  marker("Path");                               // a polyline other objects follow
  marker("Coin50", {}, {{'O', "coin_0", {}}});  // the bag of fifty coins
}

// Reads the map and creates nothing in a world. It stops at the first problem and describes it in
// error, naming the file and the object or property. The sprite library must be loaded beforehand,
// or the tile and sprite tests fail; Build does that itself.
bool LevelBuilder::Check(const LevelMap& map, std::string& error) {
  const std::string& file = map.file;
  int heroes = 0, castles = 0;
  std::set<int> downPipes, sidePipes, downExits, sideExits;
  for (const Object& o : map.objects) {
    const PrefabBinder::Kind* kind = PrefabBinder::Find(o.type);
    if (!kind) {
      error = file + ": " + o.Describe() + ": the game has no " + Quote(o.type) + " to place";
      return false;
    }
    if (!kind->prefab.empty() && !SceneRegistry::HasPrefab(kind->prefab)) {
      error = file + ": " + o.Describe() + ": its prefab " + Quote(kind->prefab) + " is not built into the game";
      return false;
    }
    if (!kind->inLevels) {
      error = file + ": " + o.Describe() + ": " + Quote(o.type) + " belongs to the practice run, not to a level";
      return false;
    }
    if (!PrefabBinder::Check(*kind, o, file, error)) return false;
    // A trial run of the kind's last step, with no object and an empty lookup function. A finish
    // function must therefore cope with a null object and must not call the lookup in that case.
    if (kind->finish && !kind->finish(nullptr, map, o, {}, error)) return false;
    const Role role = RoleOf(*kind);
    auto needsBox = [&]() {
      // Drops both point objects and rectangles without area, which would otherwise become trigger
      // boxes of no size.
      if (o.width > 0 && o.height > 0 && !o.point) return true;
      error = file + ": " + o.Describe() + ": needs a rectangle, not a point";
      return false;
    };
    auto pipe = [&](std::set<int>& into) {
      // A missing number reads as -1 and is refused. The range matters beyond the message, because
      // Build uses the exits' numbers directly as indices into lists of kPipes entries.
      const int n = IntProp(o, "pipe", -1);
      if (n < 0 || n >= kPipes) {
        error = PropCheck(o, file, "pipe", "must be a pipe number from 0 to 4");
        return false;
      }
      into.insert(n);
      return true;
    };
    switch (role) {
      case Role::Hero: ++heroes; break;
      case Role::Castle:
        ++castles;
        if (!needsBox()) return false;
        break;
      case Role::DeathZone:
      case Role::Flag:
      case Role::Underground:
      case Role::Water:
        if (!needsBox()) return false;
        break;
      case Role::PipeDown:
        if (!needsBox()) return false;
        // A water pipe is tied to exit 1 and its own "pipe" property is not looked at, so a map
        // with one needs a PipeDownExit numbered 1.
        if (BoolProp(o, "water", false)) downPipes.insert(1);
        else if (!pipe(downPipes)) return false;
        break;
      case Role::PipeSide:
        if (!needsBox() || !pipe(sidePipes)) return false;
        break;
      case Role::PipeDownExit:
        if (!pipe(downExits)) return false;
        break;
      case Role::PipeSideExit:
        if (!pipe(sideExits)) return false;
        break;
      case Role::Area: {
        if (!needsBox()) return false;
        const std::string tag = TextProp(o, "tag");
        if (!AreaTags().count(tag)) {
          std::string list;
          for (const auto& t : AreaTags()) list += (list.empty() ? "" : ", ") + t;
          error = PropCheck(o, file, "tag", Quote(tag) + " is no area tag (" + list + ")");
          return false;
        }
        break;
      }
      case Role::Scenery:
        if (!SpriteLibrary::Find(TextProp(o, "sprite"))) {
          error = PropCheck(o, file, "sprite", Quote(TextProp(o, "sprite")) + " is no sprite of the art");
          return false;
        }
        break;
      case Role::Path:
        if (o.points.size() < 2) {
          error = file + ": " + o.Describe() + ": a path is a polyline of two points or more";
          return false;
        }
        break;
      case Role::Prefab:
      case Role::Coin50: break;
    }
  }
  if (heroes != 1) {
    error = file + ": has " + std::to_string(heroes) + " objects of the type Hero; a level starts one hero";
    return false;
  }
  if (castles < 1) {
    error = file + ": has no Castle; a level ends at one";
    return false;
  }
  // Each pipe that can be entered needs an exit of the same number and kind. The reverse is not
  // asked for: an exit without its pipe passes.
  for (int n : downPipes)
    if (!downExits.count(n)) {
      error = file + ": down pipe " + std::to_string(n) + " has no PipeDownExit";
      return false;
    }
  for (int n : sidePipes)
    if (!sideExits.count(n)) {
      error = file + ": side pipe " + std::to_string(n) + " has no PipeSideExit";
      return false;
    }
  // An empty setting passes here, because Build then uses its default or leaves the clip unset.
  // Only a name that was written but cannot be found is an error.
  for (const auto& [name, clip] : {std::pair{"music", &map.settings.music},
                                   {"music_water", &map.settings.musicWater},
                                   {"music_day", &map.settings.musicDay}})
    if (!clip->empty() && !SoundBank::Shared().Find(*clip)) {
      error = file + ": map property " + Quote(name) + ": " + Quote(*clip) + " is no clip of the sound bank";
      return false;
    }
  for (const auto& [name, sprite] : {std::pair{"backdrop_day", &map.settings.backdropDay},
                                     {"backdrop_night", &map.settings.backdropNight},
                                     {"backdrop_water", &map.settings.backdropWater}})
    if (!sprite->empty() && !SpriteLibrary::Find(*sprite)) {
      error = file + ": map property " + Quote(name) + ": " + Quote(*sprite) + " is no sprite of the art";
      return false;
    }
  // Finds a tile without a picture before anything is built, as DrawTiles stores the lookup result
  // as it comes, without a test of its own.
  for (const auto& layer : map.tileLayers)
    for (size_t i = 0; i < layer.gids.size(); ++i)
      if (layer.gids[i] && !SpriteLibrary::Find(map.SpriteOf(layer.gids[i]))) {
        error = file + ": layer " + Quote(layer.name) + ": tile " + std::to_string(layer.gids[i]) + " shows " +
                Quote(map.SpriteOf(layer.gids[i])) + ", which is no sprite of the art";
        return false;
      }
  return true;
}

bool LevelBuilder::Build(World& world, const LevelMap& map, std::string& error, Built* built) {
  // Loaded before Check, which looks up the tiles, the scenery and the backdrops by sprite name.
  SpriteLibrary::LoadDirectory(DataPath("art"));
  SpriteLibrary::LoadDirectory(DataPath("levels"));
  // A map that fails here leaves the world untouched. The failures further down return after
  // objects have been created, and those objects stay in the world. In both cases *built is not
  // written.
  if (!Check(map, error)) return false;

  const Frame f{map};
  const Theme theme = ThemeOf(map.settings.theme);
  const Theme roomTheme = ThemeOf("underground");
  const float mapW = map.width * kTile, mapH = map.height * kTile;
  Built made;

  // Rooms below ground, and the overworld up to the first of them.
  std::vector<Room> rooms;
  float overworldEnd = mapW;
  for (const Object& o : map.objects)
    if (o.type == "Underground") {
      Room r;
      r.min = f.WorldMin(o);
      r.max = f.WorldMax(o);
      // Cells the box only partly covers belong to the room: the near edge rounds down, and the
      // far edge rounds up, less one to make it inclusive. A room from tile 10 that is 5 tiles
      // wide covers 10 to 14.
      r.x0 = static_cast<int>(std::floor(o.x / LevelMap::kTilePixels));
      r.y0 = static_cast<int>(std::floor(o.y / LevelMap::kTilePixels));
      r.x1 = static_cast<int>(std::ceil((o.x + o.width) / LevelMap::kTilePixels)) - 1;
      r.y1 = static_cast<int>(std::ceil((o.y + o.height) / LevelMap::kTilePixels)) - 1;
      rooms.push_back(r);
      // The overworld ends at the left edge of the leftmost room, so rooms are expected to the
      // right of all overworld ground.
      overworldEnd = std::min(overworldEnd, r.min.x);
    }

  // The camera: its children are placed in layout units.
  GameObject* cam = world.CreateObject("Main Camera");
  auto* camera = cam->AddComponent<Camera>();
  camera->background = theme.sky;
  cam->transform().setLocalScale({kLayoutToWorld, kLayoutToWorld, 1});
  made.camera = cam;

  GameObject* level = world.CreateObject("Level");
  level->transform().setLocalScale({kLayoutToWorld, kLayoutToWorld, 1});
  Transform* root = &level->transform();
  made.root = level;

  // Solid tiles, merged; one-way floors hold from above only.
  LevelGeometry::Build(world,
                       GridOf(map, {{LevelMap::LayerKind::Ground, LevelGeometry::kGround},
                                    {LevelMap::LayerKind::Walls, LevelGeometry::kBox}}),
                       root);
  LevelGeometry::Grid oneWay = GridOf(map, {{LevelMap::LayerKind::OneWay, LevelGeometry::kGround}});
  // One-way floors go in a group of their own because they need a different layer from the solid
  // ground. Without such tiles no group is made.
  if (std::any_of(oneWay.cells.begin(), oneWay.cells.end(), [](uint8_t c) { return c != 0; }))
    LevelGeometry::BuildGroup(world, oneWay, LevelGeometry::kGround, "Tile_Ground", root, HeroPrefab::kLayerOneWay);
  DrawTiles(world, root, map, rooms, theme.tiles, roomTheme.tiles);
  if (map.settings.backdrop == "hills" && map.settings.theme == "overworld")
    DrawScenery(world, root, map, overworldEnd);
  ThemeDepths::Build(world, root, map.settings.theme);
  // An overworld's underground rooms get the cave's layers, seen only in the room.
  if (map.settings.theme == "overworld")
    for (const Room& r : rooms) ThemeDepths::BuildInRoom(world, root, "underground", r.min, r.max);

  // The hero, placed on his marker.
  HeroPrefab::Parts hero = HeroPrefab::Build(world);
  if (!hero.hero) {
    error = map.file + ": the hero could not be built";
    return false;
  }
  made.hero = hero.hero;
  Vector2 heroStart;
  for (const Object& o : map.objects)
    if (o.type == "Hero") {
      // The middle of the marker's bottom edge, where the other exits and floors are measured too,
      // so the position is that of the hero's feet.
      heroStart = f.World(o.x + o.width / 2, o.y + o.height);
      // The prefab's own value is the fallback, so a map without the property leaves it as it was.
      hero.control->_outputNumChangeBg = IntProp(o, "_outputNumChangeBg", hero.control->_outputNumChangeBg);
    }
  hero.hero->transform().setPosition({heroStart.x, heroStart.y, 0});
  hero.control->_camera = cam;
  // A time of zero or less keeps the control's own timeLeft.
  if (map.settings.time > 0) hero.control->timeLeft = map.settings.time;
  if (map.settings.water) hero.life->IsMapWater = true;

  // Every object of the map.
  GameObject* basement = Child(world, root, "GroupBasement");
  std::vector<Ref<GameObject>> basementIn, basementOut, walkers;
  // All entries start at the hero's start, so a pipe number without an exit still holds a usable
  // hero position. The list index is the pipe number as written in the map.
  std::vector<Vector3> downHero(kPipes, {heroStart.x, heroStart.y, 0}), downCam(kPipes),
      sideHero(kPipes, {heroStart.x, heroStart.y, 0}), sideCam(kPipes);
  std::vector<std::pair<int, Vector2>> downExits, sideExits;
  std::vector<std::pair<const Object*, GameObject*>> prefabs;
  for (const Object& o : map.objects) {
    const PrefabBinder::Kind& kind = *PrefabBinder::Find(o.type);
    switch (RoleOf(kind)) {
      case Role::Hero:
      case Role::Underground:
      case Role::Path: break;
      case Role::Coin50: {
        // The hero takes it by its tag; it is drawn as a heap of coins.
        GameObject* bag = Area(world, root, "coin50", f.LayoutAnchor(o, PrefabBinder::Anchor::Centre), 0.8f * kCell,
                               0.9f * kCell);
        for (float dx : {-12.0f, 12.0f, 0.0f})
          Picture(world, &bag->transform(), "coin_0", {dx, dx == 0 ? 8.0f : -8.0f, 0}, 2);
        break;
      }
      case Role::DeathZone: AreaOf(world, root, f, o, "Ground_Die"); break;
      // The result is overwritten by each object of this type, so with several flags, or several
      // castles in the next case, the last in the map is the one reported.
      case Role::Flag: made.flag = BuildFlag(world, root, f, o); break;
      case Role::Castle: made.castle = BuildCastle(world, root, f, o); break;
      case Role::PipeDown:
        AreaOf(world, root, f, o, PipeTag(true, IntProp(o, "pipe", 0), BoolProp(o, "water", false)));
        break;
      case Role::PipeSide: AreaOf(world, root, f, o, PipeTag(false, IntProp(o, "pipe", 0), false)); break;
      case Role::PipeDownExit:
        // Exits are only noted here. The matching camera positions need the follow component and
        // its regions, which are made further down.
        downExits.emplace_back(IntProp(o, "pipe", 0), f.World(o.x + o.width / 2, o.y + o.height));
        break;
      case Role::PipeSideExit:
        sideExits.emplace_back(IntProp(o, "pipe", 0), f.World(o.x + o.width / 2, o.y + o.height));
        break;
      case Role::Area: AreaOf(world, root, f, o, TextProp(o, "tag"), IntProp(o, "layer", 0)); break;
      // The layer is what marks this box as water; the tag is left neutral.
      case Role::Water: AreaOf(world, root, f, o, "Untagged", HeroPrefab::kLayerWater); break;
      case Role::Scenery:
        Picture(world, root, TextProp(o, "sprite"), f.LayoutAnchor(o, PrefabBinder::Anchor::Bottom),
                IntProp(o, "order", -10));
        break;
      case Role::Prefab: {
        // The box's centre decides whether the object is below ground, whatever anchor its prefab
        // is placed by.
        const Vector2 at = f.World(o.x + o.width / 2, o.y + o.height / 2);
        bool below = false;
        for (const Room& r : rooms) below = below || Inside(at, r.min, r.max);
        // Objects in a room are gathered under GroupBasement, which the controller receives later
        // as one group. That group is neither moved nor scaled, so the same layout position is
        // right under either parent.
        GameObject* g = world.Instantiate(kind.prefab, below ? &basement->transform() : root);
        if (!g) {
          error = map.file + ": " + o.Describe() + ": its prefab " + Quote(kind.prefab) + " could not be built";
          return false;
        }
        g->transform().setLocalPosition(f.LayoutAnchor(o, kind.anchor));
        if (!o.name.empty()) g->name = o.name;
        if (TextProp(o, "facing") == "right") {
          Vector3 s = g->transform().localScale();
          // Mirrors by a negative x scale. Taking the absolute value first means a prefab that is
          // already mirrored stays mirrored instead of being turned back.
          g->transform().setLocalScale({-std::fabs(s.x), s.y, s.z});
        }
        if (!PrefabBinder::Apply(kind, *g, o, map.file, error)) return false;
        if (BoolProp(o, "basement_input", false)) basementIn.emplace_back(g);
        if (BoolProp(o, "basement_out", false)) basementOut.emplace_back(g);
        // An inactive object still goes into the list of prefabs, so its finish step runs and
        // other objects can find it by id.
        if (!BoolProp(o, "active", true)) g->SetActive(false);
        prefabs.emplace_back(&o, g);
        break;
      }
    }
  }

  // What needs the other objects built: paths, and markers that name an enemy.
  auto builtFor = [&prefabs](int id) -> GameObject* {
    for (const auto& [o, g] : prefabs)
      if (o->id == id) return g;
    return nullptr;
  };
  // A separate pass, because an object may refer to one that stands later in the map and would not
  // have existed during the first pass.
  for (const auto& [o, g] : prefabs) {
    const PrefabBinder::Kind& kind = *PrefabBinder::Find(o->type);
    if (kind.finish && !kind.finish(g, map, *o, builtFor, error)) return false;
  }

  // Death zones below the whole map.
  Area(world, root, "Ground_Die", {mapW / 2 / kLayoutToWorld, -1.5f * kCell, 0}, mapW / kLayoutToWorld + 40 * kCell,
       kCell);

  // The view's parts and how it follows the hero.
  auto* regions = cam->AddComponent<CameraRegions>();
  // Each region carries its bounds and the sky colour that goes with them. Rooms use the
  // underground sky, and the overworld is added last with the map's own.
  for (const Room& r : rooms) regions->regions.push_back({r.min, r.max, roomTheme.sky});
  regions->regions.push_back({{0, 0}, {overworldEnd, mapH}, theme.sky});
  regions->target = hero.hero;
  regions->camera = camera;
  auto* follow = cam->AddComponent<CameraFollow>();
  follow->Target = hero.hero;
  follow->TargetOffset = {0, 0.3f};
  regions->follow = follow;
  // Works out where the view stands for a hero at a given place: it aims a little ahead of him and
  // above his feet, then keeps within his region. It also leaves the follow component bound to
  // that region, so the bounds have to be set again after the last call.
  auto placeView = [&](Vector2 heroAt) {
    const int at = regions->RegionAt(heroAt);
    const auto& r = regions->regions[static_cast<size_t>(at)];
    follow->SetBounds(r.min, r.max);
    return follow->ClampToBounds({heroAt.x + 1.2f, heroAt.y + 0.3f});
  };
  const Vector2 start = placeView(heroStart);
  // Must come before the travelling areas are made, as they take their first position from the
  // camera.
  cam->transform().setPosition({start.x, start.y, kCameraZ});
  for (const auto& [n, at] : downExits) {
    // The hero and view positions differ on purpose: with an exit 12 tiles up and a floor at 2, he
    // appears at 12 while the view is already set for 2. If two exits share a number, the later
    // one wins.
    downHero[static_cast<size_t>(n)] = {at.x, at.y, 0};
    // The hero drops from his exit to the floor below it: the view is placed for where he lands.
    const Vector2 c = placeView({at.x, FloorBelow(map, at)});
    downCam[static_cast<size_t>(n)] = {c.x, c.y, kCameraZ};
  }
  for (const auto& [n, at] : sideExits) {
    sideHero[static_cast<size_t>(n)] = {at.x, at.y, 0};
    const Vector2 c = placeView(at);
    sideCam[static_cast<size_t>(n)] = {c.x, c.y, kCameraZ};
  }
  // camera_x and camera_y override the worked-out view, counted in tiles from the map's lower left
  // corner. Each is optional by itself: without one, the value is divided and multiplied by kTile
  // again and so stays put.
  for (const Object& o : map.objects)
    if (o.type == "PipeDownExit" || o.type == "PipeSideExit") {
      auto& list = o.type == "PipeDownExit" ? downCam : sideCam;
      Vector3& c = list[static_cast<size_t>(IntProp(o, "pipe", 0))];
      c.x = FloatProp(o, "camera_x", c.x / kTile) * kTile;
      c.y = FloatProp(o, "camera_y", c.y / kTile) * kTile;
    }
  // Undoes the effect of the placeView calls above, which left the bounds at the region of the
  // last exit handled.
  follow->SetBounds({0, 0}, {overworldEnd, mapH});

  // The areas that travel with the view: the activation area over the view and a little ahead of it,
  // the clean-up area behind it, and the wall at its left edge.
  const float ahead = 3 * kTile;
  made.activation = TravellingArea(world, cam, "CheckEnableFirst", {ahead / 2, 0}, {kViewW + ahead, kViewH + 4 * kTile},
                                   true);
  // Two tiles wide around a centre 3 tiles left of the view, so it covers from 4 to 2 tiles
  // outside it. Objects have fully left the edge of the picture before they meet it.
  made.cleanup = TravellingArea(world, cam, "BoxCheckHidenObj", {-kViewW / 2 - 3 * kTile, 0},
                                {2 * kTile, kViewH + 4 * kTile}, true);
  // The only travelling box that is not a trigger, so it blocks. Its right face lies exactly on
  // the view's left edge. The tag stays "Tile_Box", and just the object's name is changed.
  TravellingArea(world, cam, "Tile_Box", {-kViewW / 2 - kTile / 2, 0}, {kTile, kViewH + 8 * kTile}, false)->name =
      "ViewEdge";
  // Hint signs go once the view has passed them.
  TravellingArea(world, cam, "CheckEndBox", {-kViewW / 2, 0}, {kTile, kViewH + 4 * kTile}, true);

  // Walkers in the first view stand still until the curtain opens.
  for (const auto& [o, g] : prefabs) {
    const Vector3 p = g->transform().position();
    // The margins match the activation area: 3 tiles ahead and 2 tiles above and below the view.
    // Kinds without heldInIntro are not gathered.
    if (std::fabs(p.x - start.x) < kViewW / 2 + ahead && std::fabs(p.y - start.y) < kViewH / 2 + 2 * kTile &&
        PrefabBinder::Find(o->type)->heldInIntro)
      walkers.emplace_back(g);
  }

  // The level controller, its display and forms, wired to this level.
  LevelSkeleton::Options options;
  options.level = map.settings.level;
  options.hero = &hero.hero->transform();
  LevelSkeleton::Parts frame = LevelSkeleton::Build(world, options);
  ControlManager* cm = frame.level;
  made.level = cm;
  cm->_Camera = &cam->transform();
  LevelKinds::Furnish(world, *cm, root);
  cm->GroupBasement = basement;
  // The four lists run in parallel by pipe number: hero position and camera position for down
  // pipes, then the same pair for side pipes. Reordering one without its partner would show the
  // wrong place.
  cm->ListFlagPointInput = downHero;
  cm->ListpostFlagCamera = downCam;
  cm->ListFlagPointOutput = sideHero;
  cm->ListpostFlagCameraOut = sideCam;
  cm->ListEnemyBasementInput = basementIn;
  basementOut.emplace_back(made.activation);  // coming back up wakes what the view finds there
  cm->ListEnemyBasementOut = basementOut;
  cm->ListTrundlessStart = walkers;
  // Main and water music have defaults when the map names none; day music has none and stays null.
  cm->audioBg = SoundBank::Get(map.settings.music.empty() ? theme.music : map.settings.music);
  cm->audioWater = SoundBank::Get(map.settings.musicWater.empty() ? "water" : map.settings.musicWater);
  cm->audioinDay = map.settings.musicDay.empty() ? nullptr : SoundBank::Get(map.settings.musicDay);
  cm->isSettoDayTime = map.settings.dayFirst;
  cm->isSettoNightTime = map.settings.nightFirst;
  auto sprite = [](const std::string& name) { return name.empty() ? nullptr : SpriteLibrary::Find(name); };
  cm->spdaytime = sprite(map.settings.backdropDay);
  cm->spnighttime = sprite(map.settings.backdropNight);
  cm->spwater = sprite(map.settings.backdropWater);
  // Without any of the three pictures no renderer is made, and spBackground is left as the
  // controller had it.
  if (cm->spdaytime || cm->spnighttime || cm->spwater) {
    // The backdrop picture covers the view, behind everything of the level.
    // The pictures are a pixel wide and tall enough for the view; stretched across it.
    SpriteRenderer* back = Picture(world, &cam->transform(), "sky_day", {-656, -376, 20}, -100);
    back->transform().setLocalScale({1312 / 16.0f, 752 / 720.0f, 1});
    // The sprite was needed only to create the renderer. It starts empty, and the controller holds
    // both the renderer and the pictures to put in it.
    back->sprite = nullptr;
    cm->spBackground = back;
  }
  if (auto* wake = made.activation->GetComponent<ViewFollower>())
    wake->armWhen = [self = Ref<ControlManager>(cm)] {
      ControlManager* c = self.get();
      return c && c->IsPlaying();
    };
  // The far backdrop's panels and the drifting clouds, from where the hero starts.
  if (map.settings.backdrop == "hills" && map.settings.theme == "overworld") {
    // Hides the outer hero inside this block: here the name is the start position, divided back
    // from world to layout units because the prefabs hang under the level root.
    const Vector3 hero = {heroStart.x / kLayoutToWorld, heroStart.y / kLayoutToWorld, 0};
    // Backdrop and clouds are optional: if either prefab cannot be made, the level is still built
    // and the controller simply does not get that part.
    if (GameObject* b = world.Instantiate(MechanismPrefabs::kBackdrop, root)) {
      b->transform().setLocalPosition({hero.x - kBackdropLead, hero.y - kCell / 2, 0});  // its foot under the ground
      cm->tranBackground = &b->transform();
    }
    if (GameObject* c = world.Instantiate(MechanismPrefabs::kCloudGroup, root)) {
      c->transform().setLocalPosition(hero);
      cm->groupcloud = &c->transform();
    }
  }
  // Controls, display and tally may each be absent from the skeleton, and a single button may be
  // missing too, so every one is tested before use.
  if (frame.controls) {
    if (Button* b = frame.controls->button(OnScreenControls::Control::Jump)) hero.control->JumpObj = &b->gameObject();
    if (Button* b = frame.controls->button(OnScreenControls::Control::Fire)) hero.control->GunObj = &b->gameObject();
  }
  if (frame.display) RaceParts::Add(world, map.settings.level, *hero.hero, *frame.display);
  // The tally counts the hidden blocks found against all the level holds.
  if (frame.tally)
    frame.tally->secretsTotal = static_cast<int>(world.FindObjectsOfType<BoxQuestionHidenCheck>(true).size());
  if (built) *built = made;
  return true;
}
