#pragma once
#include <string>

#include "core/Common.h"

class World;

// The level scenes "1" to "48", each built from its map data/levels/NN.tmj. A level whose map is
// missing or refused does not load: the reason goes to the log and World::LoadSceneNow returns false.
class LevelScenes {
 public:
  static constexpr int kLevels = Common::kLastLevel;
  // Level n is at build index n + 2, after the start-up, main-menu and level-selection scenes.
  static constexpr int BuildIndexOf(int level) { return level + 2; }
  static std::string MapPath(int level);
  // The level a scene name is ("7" is level 7), or 0 for a scene that is no level.
  static int LevelOf(const std::string& scene);
  // Where the maps are read from (data/levels); returns the folder it replaces. For tests of missing maps.
  static std::string SetMapsFolder(std::string folder);

  static void Register();
  // Builds level n into the world; false (logged) when its map is missing or refused.
  static bool Build(World& world, int level);
  // After a refused scene load has left the world empty: loads the level-selection scene, else level
  // 1, else `last`, with a log line; false when none of them loads.
  static bool Recover(World& world, const std::string& last);
  // The same from any map file; the level number comes from the map (or 1).
  static bool BuildFromFile(World& world, const std::string& path, std::string& error);
};
