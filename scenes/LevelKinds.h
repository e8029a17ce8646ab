#pragma once

// The game's prefabs as maps place them: for each map object type, the prefab it builds, where its
// origin sits, and the fields a map may set on it (PrefabBinder). Also wires the level controller's
// calls into enemies, blocks and backdrops.
class ControlManager;
class Transform;
class World;

class LevelKinds {
 public:
  static void Register();  // once; later calls do nothing
  // Gives a level's controller what its items and effects need: the brick-break pool and the
  // templates of the items the shop hands out, under the level's layout root.
  static void Furnish(World& world, ControlManager& level, Transform* root);
};
