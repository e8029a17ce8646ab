/*
 * Keeps two tables for the whole process: scenes in the order they were first registered, and
 * prefabs by name. Builders are only stored and handed out here; calling them is left to whoever
 * looks them up.
 */
#include "engine/SceneRegistry.h"

#include <map>

namespace {
struct SceneEntry {
  std::string name;
  int buildIndex;
  SceneRegistry::SceneBuilder builder;
};
// Created on first use, so scenes can be registered during static initialisation, whatever order
// that runs in.
std::vector<SceneEntry>& Scenes() {
  static std::vector<SceneEntry> scenes;
  return scenes;
}
std::map<std::string, SceneRegistry::PrefabBuilder>& Prefabs() {
  static std::map<std::string, SceneRegistry::PrefabBuilder> prefabs;
  return prefabs;
}
}  // namespace

void SceneRegistry::RegisterScene(const std::string& name, int buildIndex, SceneBuilder builder) {
  for (auto& s : Scenes())
    if (s.name == name) {
      // A known name is replaced in place and keeps its position in SceneNames.
      s = {name, buildIndex, std::move(builder)};
      return;
    }
  Scenes().push_back({name, buildIndex, std::move(builder)});
}

bool SceneRegistry::HasScene(const std::string& name) { return FindScene(name) != nullptr; }

std::optional<std::string> SceneRegistry::SceneNameAt(int buildIndex) {
  // Indices are not checked for duplicates; the entry that comes first in the list wins.
  for (auto& s : Scenes())
    if (s.buildIndex == buildIndex) return s.name;
  return std::nullopt;
}

int SceneRegistry::BuildIndexOf(const std::string& name) {
  for (auto& s : Scenes())
    if (s.name == name) return s.buildIndex;
  return -1;
}

// The pointer leads into the vector, so it must not be kept across a RegisterScene, which may move
// the entries.
const SceneRegistry::SceneBuilder* SceneRegistry::FindScene(const std::string& name) {
  for (auto& s : Scenes())
    if (s.name == name) return &s.builder;
  return nullptr;
}

std::vector<std::string> SceneRegistry::SceneNames() {
  std::vector<std::string> names;
  for (auto& s : Scenes()) names.push_back(s.name);
  return names;
}

void SceneRegistry::RegisterPrefab(const std::string& name, PrefabBuilder builder) {
  Prefabs()[name] = std::move(builder);
}

bool SceneRegistry::HasPrefab(const std::string& name) { return Prefabs().count(name) != 0; }

// Map entries stay where they are, so this pointer survives the registering of other prefabs;
// registering the same name again changes the builder behind it.
const SceneRegistry::PrefabBuilder* SceneRegistry::FindPrefab(const std::string& name) {
  auto it = Prefabs().find(name);
  return it == Prefabs().end() ? nullptr : &it->second;
}
