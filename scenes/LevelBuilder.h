#pragma once
#include <string>
#include <vector>

#include "engine/Vec.h"
#include "scenes/LevelMap.h"

class ControlManager;
class GameObject;
class World;

// Builds a level scene from its map: the merged tile colliders and the drawn tiles, the hero, every
// object from its prefab with the fields the map sets, the level's markers (flag, castle, pipes and
// their exits, death zones, underground rooms), the activation and clean-up areas that travel with the
// view, the camera and its regions, the backdrop, and the level controller with its display and
// forms. A map with anything unknown or malformed is refused whole before anything is built.
class LevelBuilder {
 public:
  // Art pixels (the map's units) to layout units, and layout units to world units.
  static constexpr float kLayoutPerPixel = 4;
  static constexpr float kLayoutToWorld = 1.0f / 400.0f;
  static constexpr float kTile = 0.16f;  // world units
  static constexpr int kPipes = 5;       // pipe numbers 0 to 4

  // What the builder made, for tests and tools.
  struct Built {
    ControlManager* level = nullptr;
    GameObject* hero = nullptr;  // the object tagged "Player"
    GameObject* camera = nullptr;
    GameObject* root = nullptr;        // the level's layout root
    GameObject* activation = nullptr;  // "CheckEnableFirst"
    GameObject* cleanup = nullptr;     // "BoxCheckHidenObj"
    Vector2 castle;                    // the castle marker's centre, world units
    Vector2 flag;                      // the foot of the flag pole
  };

  // Refuses (false, with the reason) a map whose objects or fields the game does not know.
  static bool Check(const LevelMap& map, std::string& error);
  static bool Build(World& world, const LevelMap& map, std::string& error, Built* built = nullptr);

  // The builder's own marker kinds: rows of the table of kinds with no prefab.
  static void RegisterMarkers();

  // A point of the map (Tiled pixels, y down) in world units.
  static Vector2 ToWorld(const LevelMap& map, float px, float py);
};
