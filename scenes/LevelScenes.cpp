/*
 * Registers each level number as a scene whose builder finds the numbered map, loads it and hands
 * it to LevelBuilder. Build logs the reason for a refusal and returns false, while BuildFromFile
 * passes it back in `error`. Recover picks a scene to fall back on.
 */
#include "scenes/LevelScenes.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "core/ControlManager.h"
#include "engine/Log.h"
#include "engine/SceneRegistry.h"
#include "engine/World.h"
#include "engine/platform/DataRoot.h"
#include "scenes/EndingScene.h"
#include "scenes/LevelBuilder.h"
#include "scenes/LevelKinds.h"
#include "scenes/LevelMap.h"

namespace {
// One shared string, returned by reference so that MapPath reads the folder SetMapsFolder last put
// there.
std::string& MapsFolder() {
  static std::string folder = DataPath("levels");
  return folder;
}
}  // namespace

std::string LevelScenes::MapPath(int level) {
  char name[16];
  std::snprintf(name, sizeof name, "%02d.tmj", level);
  return MapsFolder() + "/" + name;
}

// Comparing with the number written back rejects spellings such as "07", which parses as 7 but
// names no scene.
int LevelScenes::LevelOf(const std::string& scene) {
  int level = 0;
  auto [p, ec] = std::from_chars(scene.data(), scene.data() + scene.size(), level);
  if (ec != std::errc() || p != scene.data() + scene.size() || level < 1 || level > kLevels) return 0;
  return std::to_string(level) == scene ? level : 0;
}

// After the swap the parameter holds the old folder; passing it in again restores it.
std::string LevelScenes::SetMapsFolder(std::string folder) {
  std::swap(MapsFolder(), folder);
  return folder;
}

bool LevelScenes::BuildFromFile(World& world, const std::string& path, std::string& error) {
  auto map = LevelMap::Load(path, error);
  if (!map) return false;
  if (map->settings.level == 0) map->settings.level = 1;
  return LevelBuilder::Build(world, *map, error);
}

bool LevelScenes::Build(World& world, int level) {
  const std::string path = MapPath(level);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    Log::Error("level " + std::to_string(level) + " has no map yet (" + path + ")");
    return false;
  }
  std::string error;
  auto map = LevelMap::Load(path, error);
  // A map may leave its number out (0), but one that claims another level is dropped here, so the
  // shared log line below reports it.
  if (map && map->settings.level != 0 && map->settings.level != level) {
    error = path + ": map property \"NumSCENE\" says level " + std::to_string(map->settings.level) +
            " but the map is level " + std::to_string(level);
    map.reset();
  }
  if (map) {
    map->settings.level = level;
    if (LevelBuilder::Build(world, *map, error)) return true;
  }
  Log::Error("level " + std::to_string(level) + " refused: " + error);
  return false;
}

bool LevelScenes::Recover(World& world, const std::string& last) {
  // Empty or unregistered names are skipped, and a failed load moves on to the next.
  for (const std::string& back : {ControlManager::LevelSelectionScene(), std::string("1"), last}) {
    if (back.empty() || !SceneRegistry::HasScene(back)) continue;
    Log::Error("the scene could not be loaded; going to " + back);
    if (world.LoadSceneNow(back)) return true;
  }
  Log::Error("no scene could be loaded");
  return false;
}

void LevelScenes::Register() {
  for (int n = 1; n <= kLevels; ++n)
    SceneRegistry::RegisterScene(std::to_string(n), BuildIndexOf(n), [n](World& world) { return Build(world, n); });
  // What the last level leads to.
  EndingScene::Register();
}
