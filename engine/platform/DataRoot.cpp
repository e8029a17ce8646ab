/*
 * Finds the folder the game's data is read from and keeps it in one string guarded by a mutex.
 * DataRootPlacesHere gathers the candidates and ChooseDataRoot tests them in order without
 * touching the stored root. SetDataRoot stores a folder outright, and otherwise the first DataRoot
 * call searches and stores what it finds, so later calls return the same folder until it is set
 * again.
 */
#include "engine/platform/DataRoot.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/Log.h"

namespace fs = std::filesystem;

namespace {
std::mutex g_mutex;
std::string g_root;

// Normalises by text after making the path absolute, so the folder need not exist:
// "/opt/game/bin/../share/" becomes "/opt/game/share". A lone "/" keeps its slash.
std::string Clean(std::string dir) {
  if (dir.empty()) return dir;
  std::error_code ec;
  fs::path abs = fs::absolute(dir, ec);
  std::string s = (ec ? fs::path(dir) : abs).lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

bool IsDir(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

// A program built by CMake has the build tree's cache in its folder or one above it.
bool InBuildTree(const std::string& programDir) {
  std::error_code ec;
  fs::path dir = fs::path(programDir);
  // A trailing slash uses up one of the four tries, since the parent of "/b/bin/" is "/b/bin".
  for (int up = 0; up < 4 && !dir.empty(); ++up) {
    if (fs::exists(dir / "CMakeCache.txt", ec)) return true;
    if (dir == dir.parent_path()) break;
    dir = dir.parent_path();
  }
  return false;
}

// The choice made without a --data-root, for code that asks before start-up or never starts up (tools, tests).
std::string FindWithoutFlag() {
  DataRootChoice choice = ChooseDataRoot(DataRootPlacesHere(""));
  if (!choice.path.empty()) return choice.path;
  Log::Error("data root: " + choice.error);
  // A path is returned even after a failed search, so the stored root is no longer empty and later
  // calls do not search and log again.
  return Clean(DataRootPlacesHere("").sourceData);
}
}  // namespace

bool HoldsGameData(const std::string& dir) {
  return !dir.empty() && IsDir(fs::path(dir) / "art") && IsDir(fs::path(dir) / "levels");
}

DataRootPlaces DataRootPlacesHere(std::string flag) {
  DataRootPlaces places;
  places.flag = std::move(flag);
  // A variable set to nothing counts as unset, because ChooseDataRoot skips empty places.
  if (const char* env = std::getenv("BRICKLEAP_DATA_ROOT")) places.env = env;
  if (char* base = SDL_GetBasePath()) {
    places.programDir = base;
    SDL_free(base);
  }
  places.sourceData = BRICKLEAP_SOURCE_DIR "/data";
  return places;
}

DataRootChoice ChooseDataRoot(const DataRootPlaces& places) {
  // A root the player named is never swapped for another: that would play data they did not ask for.
  auto named = [](const std::string& dir, const char* from) {
    DataRootChoice c;
    if (HoldsGameData(dir)) c = {Clean(dir), from, ""};
    else c.error = std::string(from) + " names " + dir + ", which holds no game data (no art/ and levels/ in it)";
    return c;
  };
  if (!places.flag.empty()) return named(places.flag, "--data-root");
  if (!places.env.empty()) return named(places.env, "BRICKLEAP_DATA_ROOT");

  std::string tried;
  if (!places.programDir.empty()) {
    std::string beside = (fs::path(places.programDir) / ".." / "share" / "brickleap").string();
    if (HoldsGameData(beside)) return {Clean(beside), "installed beside the program", ""};
    tried = Clean(beside);
    if (InBuildTree(places.programDir) && HoldsGameData(places.sourceData))
      return {Clean(places.sourceData), "the source tree", ""};
    if (InBuildTree(places.programDir)) tried += " or " + places.sourceData;
  }
  DataRootChoice none;
  none.error = "no game data found" + (tried.empty() ? std::string() : " in " + tried) +
               "; give its folder with --data-root DIR or BRICKLEAP_DATA_ROOT";
  return none;
}

std::string DataRoot() {
  // The search runs under the lock, so one of several first callers searches while the others
  // wait. Nothing called from here may ask for DataRoot again: the mutex is not recursive.
  std::lock_guard lock(g_mutex);
  if (g_root.empty()) g_root = FindWithoutFlag();
  return g_root;
}

std::string DataPath(std::string_view relative) { return DataRoot() + "/" + std::string(relative); }

// The folder is not tested for game data. An empty name clears the root, and the next DataRoot
// call searches afresh.
void SetDataRoot(std::string dir) {
  std::lock_guard lock(g_mutex);
  g_root = Clean(std::move(dir));
}
