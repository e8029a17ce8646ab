#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneRegistry.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "scenes/LevelKinds.h"
#include "scenes/PrefabBinder.h"
#include "tests/support/FreshSavedProgress.h"

// The map check, the level builder and the level tools all read the table of kinds; a row that
// does not match the prefab it builds passes the check and fails only when a level is built.

TEST(KindTable, EveryFieldARowNamesIsOnThePrefabItBuilds) {
  Log::SetQuiet(true);
  World world;
  World::BuildScope scope(world);
  for (const std::string& type : PrefabBinder::Types()) {
    const PrefabBinder::Kind& kind = *PrefabBinder::Find(type);
    if (kind.prefab.empty()) continue;  // the level builder's own markers
    ASSERT_TRUE(SceneRegistry::HasPrefab(kind.prefab)) << type;
    const nlohmann::json defaults = kind.Defaults(world);
    for (const auto& field : kind.fields) {
      if (!field.get) continue;  // read by the level builder itself
      EXPECT_FALSE(defaults[field.name].is_null()) << type << "." << field.name;
    }
  }
}

TEST(KindTable, EachKindIsMetInTheTestSceneItsRowNames) {
  Log::SetQuiet(true);
  LevelKinds::RegisterTestScenes();
  std::map<std::string, std::set<std::string>> wanted;  // stage -> prefabs
  for (const std::string& type : PrefabBinder::Types()) {
    const PrefabBinder::Kind& kind = *PrefabBinder::Find(type);
    if (!kind.stage.empty()) wanted[kind.stage].insert(kind.prefab);
  }
  ASSERT_FALSE(wanted.empty());
  for (const auto& [stage, prefabs] : wanted) {
    FreshSavedProgress fresh;
    World world;
    world.MakeCurrent();
    ASSERT_TRUE(world.LoadSceneNow(stage)) << stage;
    std::set<std::string> met;
    // A prefab's root may be a bare group: its parts' components lead up to it.
    for (const Component* c : world.FindObjectsOfType<Component>(true))
      for (const Transform* t = &c->gameObject().transform(); t; t = t->parent()) met.insert(t->gameObject().prefab);
    for (const std::string& prefab : prefabs) EXPECT_TRUE(met.count(prefab)) << prefab << " is not met in " << stage;
  }
}

// The level drafts find an object by its letter alone: two rows with one letter would draw the
// wrong kind, and a letter that sets a field its row lacks makes a map the check refuses.
TEST(KindTable, DraftLettersAreOneKindEachAndSetOnlyItsFields) {
  std::map<char, std::string> owner;
  for (const std::string& type : PrefabBinder::Types()) {
    const PrefabBinder::Kind& kind = *PrefabBinder::Find(type);
    for (const auto& mark : kind.draft) {
      const auto [it, added] = owner.emplace(mark.letter, type);
      EXPECT_TRUE(added) << "'" << mark.letter << "' draws both " << it->second << " and " << type;
      for (const auto& [field, value] : mark.properties) EXPECT_TRUE(kind.FindField(field)) << type << "." << field;
    }
  }
  // Every letter the shipped drafts use is a tile or a row's.
  const std::string tiles = " .G#bP<=-";
  for (const auto& e : std::filesystem::directory_iterator(BRICKLEAP_SOURCE_DIR "/data/levels/drafts")) {
    std::ifstream in(e.path());
    bool inMap = false;
    for (std::string line; std::getline(in, line);) {
      if (!inMap) {
        inMap = line.rfind("map", 0) == 0;
        continue;
      }
      if (line == "end") break;
      for (char c : line) {
        if (tiles.find(c) != std::string::npos) continue;
        EXPECT_TRUE(owner.count(c)) << e.path() << ": '" << c << "'";
      }
    }
  }
}
