#pragma once

// The table of kinds (PrefabBinder) filled at start-up: every family's rows, each family in its own
// Register, called from here in one list. Also wires the level controller's calls into enemies,
// blocks and backdrops.
class ControlManager;
class Transform;
class World;

class LevelKinds {
 public:
  // Every family's rows and prefabs. The game, its tools and the test programs call it once at
  // start-up, before any scene is built; calling it again changes nothing.
  static void Register();
  // The families' test scenes, the stages that rows name.
  static void RegisterTestScenes();
  // Gives a level's controller what its items and effects need: the brick-break pool and the
  // templates of the items the shop hands out, under the level's layout root.
  static void Furnish(World& world, ControlManager& level, Transform* root);
};
