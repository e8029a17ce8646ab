#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/DisplayOptions.h"
#include "player/EffectLife.h"

namespace {

// Calm effects: a copied flash or sparkle still plays out (a run goes the same), but is never seen.
TEST(CalmEffects, HideTheHerosFlashesWithoutStoppingThem) {
  auto previous = SettingsStore::Install(std::make_unique<SettingsStore>());
  for (bool calm : {false, true}) {
    World world(2);
    world.Service<DisplayOptions>().SetCalmEffects(calm);
    GameObject* g = world.CreateObject("Flash");
    auto* burst = g->AddComponent<ParticleEmitter>();
    burst->playOnStart = true;
    g->AddComponent<EffectLife>()->seconds = 0.5f;
    world.Tick(1.0f / 60);
    EXPECT_EQ(burst->visible, !calm);
    EXPECT_TRUE(burst->enabled()) << calm;
  }
  SettingsStore::Install(std::move(previous));
}

}  // namespace
