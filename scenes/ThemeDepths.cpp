/*
 * Hangs parallax strips behind a level according to its theme name. Both public builders go
 * through Layers, which picks a table of layers and makes one strip for each row whose sprite is
 * found. BuildInRoom differs only in passing a box that limits where the strips show. A new row in
 * a table needs no other change, as the loop runs to the table's end.
 */
#include "scenes/ThemeDepths.h"

#include <iterator>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/ParallaxStrip.h"
#include "engine/render/SpriteLibrary.h"

namespace {
struct Layer {
  const char* sprite;
  ParallaxStrip::Edge edge;
  float follow;  // the farther, the more of the view's movement it keeps up with
  int order;
  float shift;  // layout units: so two layers of one theme do not repeat in step
};

constexpr float kLayoutToWorld = 1.0f / 400.0f;

const Layer kCave[] = {
    {"cave_far_top", ParallaxStrip::Edge::Top, 0.8f, ThemeDepths::kOrderFar, 0},
    {"cave_far_floor", ParallaxStrip::Edge::Bottom, 0.8f, ThemeDepths::kOrderFar, 120},
    {"cave_near_top", ParallaxStrip::Edge::Top, 0.55f, ThemeDepths::kOrderNear, 60},
    {"cave_near_floor", ParallaxStrip::Edge::Bottom, 0.55f, ThemeDepths::kOrderNear, 260},
};
const Layer kCastle[] = {
    {"castle_far_wall", ParallaxStrip::Edge::Bottom, 0.75f, ThemeDepths::kOrderFar, 0},
    {"castle_near_columns", ParallaxStrip::Edge::Bottom, 0.5f, ThemeDepths::kOrderNear, 200},
};
}  // namespace

int ThemeDepths::Build(World& world, Transform* parent, const std::string& theme) {
  return Layers(world, parent, theme, nullptr);
}

int ThemeDepths::BuildInRoom(World& world, Transform* parent, const std::string& theme, Vector2 min, Vector2 max) {
  const Vector2 room[2] = {min, max};
  return Layers(world, parent, theme, room);
}

// The room is null for no limit, otherwise two corners, min then max. It is read only during the
// call, so the caller's local array is enough.
int ThemeDepths::Layers(World& world, Transform* parent, const std::string& theme, const Vector2* room) {
  const Layer* begin = nullptr;
  const Layer* end = nullptr;
  if (theme == "underground") begin = std::begin(kCave), end = std::end(kCave);
  else if (theme == "castle") begin = std::begin(kCastle), end = std::end(kCastle);
  // An unknown theme leaves before the group is made, so it adds no empty object to the level.
  if (!begin) return 0;
  GameObject* group = world.CreateObject("Depths", parent);
  int made = 0;
  for (const Layer* l = begin; l != end; ++l) {
    const Sprite* sprite = SpriteLibrary::Find(l->sprite);
    // One missing picture costs only its own layer and is not counted: a cave lacking one sprite
    // returns 3 instead of 4.
    if (!sprite) {
      Log::Error(std::string("depths: no sprite ") + l->sprite + "; the layer is left out");
      continue;
    }
    auto* strip = world.CreateObject(l->sprite, &group->transform())->AddComponent<ParallaxStrip>();
    strip->sprite = sprite;
    strip->edge = l->edge;
    strip->follow = l->follow;
    strip->sortingOrder = l->order;
    strip->scale = kLayoutToWorld;
    // Table shifts are in layout units: 120 becomes 0.3 world units.
    strip->shiftX = l->shift * kLayoutToWorld;
    if (room) {
      strip->onlyWithin = true;
      strip->withinMin = room[0];
      strip->withinMax = room[1];
    }
    ++made;
  }
  return made;
}
