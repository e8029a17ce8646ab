/*
 * Registers a scene whose builder lines up eight movers one unit apart under a shared root.
 */
#include "scenes/DemoScene.h"

#include "engine/SceneRegistry.h"
#include "engine/World.h"
#include "scenes/DemoMover.h"

void DemoScene::Register() {
  SceneRegistry::RegisterScene("Demo", 100, [](World& world) {
    GameObject* root = world.CreateObject("DemoRoot");
    for (int i = 0; i < 8; ++i) {
      GameObject* g = world.CreateObject("Mover" + std::to_string(i), &root->transform());
      g->transform().setLocalPosition({static_cast<float>(i), 0, 0});
      auto* mover = g->AddComponent<DemoMover>();
      mover->speed = world.random().Range(0.5f, 2.0f);
      // The tween drives only rotation, while DemoMover writes position and scale, so the motions
      // combine without overwriting each other.
      world.tweens().LocalRotation(*g, 360.0f, 2.0f, {.ease = Ease::InOutSine});
    }
    return true;
  });
}
