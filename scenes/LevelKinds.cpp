/*
 * Calls the families' registration functions in two plain lists, and gives a level's controller
 * its brick effects and three inactive item templates. Registration takes no arguments, while
 * Furnish works on the one world and controller it is given.
 */
#include "scenes/LevelKinds.h"

#include "core/ControlManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "scenes/BlockPrefabs.h"
#include "scenes/BossPrefabs.h"
#include "scenes/EnemyPrefabs.h"
#include "scenes/HeroPrefab.h"
#include "scenes/LevelBuilder.h"
#include "scenes/MechanismPrefabs.h"
#include "scenes/RocketPrefabs.h"
#include "scenes/ThrowerPrefabs.h"
#include "scenes/WaterPrefabs.h"

void LevelKinds::Register() {
  HeroPrefab::Register();
  LevelBuilder::RegisterMarkers();
  EnemyPrefabs::Register();
  BlockPrefabs::Register();
  MechanismPrefabs::Register();
  BossPrefabs::Register();
  ThrowerPrefabs::Register();
  RocketPrefabs::Register();
  WaterPrefabs::Register();
}

void LevelKinds::RegisterTestScenes() {
  BlockPrefabs::RegisterTestScene();
  EnemyPrefabs::RegisterTestScene();
  MechanismPrefabs::RegisterTestScene();
  BossPrefabs::RegisterTestScene();
  ThrowerPrefabs::RegisterTestScene();
  WaterPrefabs::RegisterTestScene();
}

void LevelKinds::Furnish(World& world, ControlManager& level, Transform* root) {
  BlockPrefabs::AddBrickEffects(world, level, root, 4);
  GameObject* templates = world.CreateObject("ItemTemplates", root);
  // Makes one template under ItemTemplates and switches it off, so it waits there without taking
  // part in the level. When Instantiate gives null, the null goes on into the controller's field,
  // so code reading that field must allow for it.
  auto item = [&](const char* prefab) {
    GameObject* g = world.Instantiate(prefab, &templates->transform());
    if (g) g->SetActive(false);
    return g;
  };
  level.preFlower = item(BlockPrefabs::kFallingFlower);
  level.PreStar = item(BlockPrefabs::kFallingStar);
  level.PreRedmushroom = item(BlockPrefabs::kRedMushroom);
  // The shop's items are made under the controller in the level's layout units.
  level.transform().setLocalScale({LevelBuilder::kLayoutToWorld, LevelBuilder::kLayoutToWorld, 1});
}
