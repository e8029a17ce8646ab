#pragma once
#include "scenes/EnemyPrefabs.h"
#include "scenes/WaterPrefabs.h"
#include "tests/enemies/EnemyLevel.h"

// The enemies' small level with the water prefabs: things are placed by tile (x to the right, y up
// from the ground line), an object's centre on the tile's centre.
class WaterLevel : public EnemyLevel {
 public:
  static void SetUpTestSuite() {
    EnemyLevel::SetUpTestSuite();
    WaterPrefabs::Register();
  }

  template <class Kind>
  Kind* Put(const char* prefab, float x, float y) {
    GameObject* g = EnemyPrefabs::Spawn(world_, prefab, s_root,
                                        {(x + 0.5f) * WaterPrefabs::kTile, (y + 0.5f) * WaterPrefabs::kTile});
    EXPECT_NE(g, nullptr) << prefab;
    return g ? g->GetComponentInChildren<Kind>() : nullptr;
  }
  // The hero as a big fire thrower, standing at x, throwing one fireball to the right.
  void ShootFrom(float x, float y = 0) {
    if (life().stateIsSmall) MakeHeroBig();
    life().IsGun = true;
    PlaceHero(x, y);
    Run(0.1f);
    life().ActionGun();
  }
};
