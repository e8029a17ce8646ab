#pragma once
#include <string>

#include "engine/Vec.h"

class Transform;
class World;

// The far layers behind an underground or castle level: cave walls, or brick halls, that slide slower
// than the level as the view moves. Other themes have none (the overworld has its hills and clouds).
class ThemeDepths {
 public:
  // Sorting orders: behind the level's own scenery (-20) and in front of a backdrop picture (-100).
  static constexpr int kOrderFar = -60;
  static constexpr int kOrderNear = -50;

  // Adds the theme's layers under parent; returns how many it added.
  static int Build(World& world, Transform* parent, const std::string& theme);
  // The same, drawn only while the view's centre is inside the box (world units): an underground
  // room of an overworld level.
  static int BuildInRoom(World& world, Transform* parent, const std::string& theme, Vector2 min, Vector2 max);

 private:
  static int Layers(World& world, Transform* parent, const std::string& theme, const Vector2* room);
};
