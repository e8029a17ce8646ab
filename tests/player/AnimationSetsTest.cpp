// The hero's animation sets as the game reads them from data/anim: every movement state as a trigger
// and a state, every picture in the art.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/SpriteLibrary.h"
#include "player/SmartPlatformController.h"

namespace {
TEST(HeroAnimationSets, EachHasEveryMovementTriggerAndAllItsPictures) {
  ASSERT_TRUE(SpriteLibrary::LoadDirectory(BRICKLEAP_SOURCE_DIR "/data/art"));
  ASSERT_TRUE(AnimationLibrary::LoadDirectory(BRICKLEAP_SOURCE_DIR "/data/anim"));
  for (const char* name :
       {"hero_small", "hero_big", "hero_fire", "hero_small_water", "hero_big_water", "hero_fire_water"}) {
    SCOPED_TRACE(name);
    auto set = AnimationLibrary::Find(name);
    ASSERT_NE(set, nullptr);
    // Walks the enum by number from 0 to SitDown inclusive, so the values must have no gaps, and a
    // state numbered above SitDown would go unchecked.
    for (int s = 0; s <= static_cast<int>(SmartPlatformController::eState::SitDown); ++s) {
      const std::string state(SmartPlatformController::StateName(static_cast<SmartPlatformController::eState>(s)));
      const int p = set->FindParameter(state);
      // Stops the test here because a negative index, cast to size_t below, would read far outside
      // the parameter list.
      ASSERT_GE(p, 0) << state;
      EXPECT_EQ(set->parameters()[static_cast<size_t>(p)].type, ParameterType::Trigger);
      EXPECT_GE(set->FindState(state), 0) << state;
    }
    // A clip names its pictures as text, so a misspelt or removed one shows up here by name. This
    // needs the art loaded above.
    for (const AnimationClip& clip : set->clips())
      for (const std::string& sprite : clip.sprites) EXPECT_NE(SpriteLibrary::Find(sprite), nullptr) << sprite;
  }
  // The fireball's set is not a movement set, so it is held to its Burst state alone.
  auto fireball = AnimationLibrary::Find("fireball");
  ASSERT_NE(fireball, nullptr);
  EXPECT_GE(fireball->FindState("Burst"), 0);
}
}  // namespace
