/*
 * Loads the complete mechanism test scene, counts the components it should contain and lets it
 * play for three seconds to see the hero end up standing on the ground.
 */
#include "engine/SceneRegistry.h"
#include "level_objects/BackgroundSetting.h"
#include "level_objects/Cloud.h"
#include "level_objects/MovePlatformOneWay.h"
#include "level_objects/PlatformMoveItem.h"
#include "level_objects/SpringBoxJump.h"
#include "tests/mechanisms/MechanismLevel.h"

namespace {
class MechanismScene : public MechanismLevel {};
}  // namespace

TEST_F(MechanismScene, OpensWithEveryPieceAndPlays) {
  // Registered before the load, which asks for the scene by name.
  MechanismPrefabs::RegisterTestScene();
  ASSERT_TRUE(world_.LoadSceneNow(MechanismPrefabs::kTestScene));
  EXPECT_EQ(world_.FindObjectsOfType<MovePlatformOneWay>().size(), 2u);
  EXPECT_EQ(world_.FindObjectsOfType<PlatformMoveItem>().size(), 2u);
  EXPECT_EQ(world_.FindObjectsOfType<SpringBoxJump>().size(), 2u);
  EXPECT_EQ(world_.FindObjectsOfType<Cloud>().size(), 4u);
  ASSERT_EQ(world_.FindObjectsOfType<BackgroundSetting>().size(), 1u);
  // BuildLevel isn't called here, so the fixture's hero_ is unset and the scene's own hero is
  // found by tag.
  GameObject* hero = world_.FindWithTag("Player");
  ASSERT_NE(hero, nullptr);
  Run(3);
  EXPECT_NEAR(hero->transform().position().y, 0, 0.01f);  // standing on the ground after the intro
}
