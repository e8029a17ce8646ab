// The hero's reach, measured on the test level: docs/tuning.md gives these figures to level design,
// so a change of the prefab's tuning must come with new figures there.
#include <algorithm>

#include "tests/player/HeroLevel.h"

namespace {
// docs/tuning.md, in tiles and tiles per second.
constexpr float kTouchJump = 4.29f;
constexpr float kKeyJump = 5.28f;
constexpr float kRunningJump = 7.5f;
constexpr float kWalkingJump = 4.0f;
constexpr float kWalkSpeed = 5.0f;
constexpr float kRunSpeed = 9.375f;

class Tuning : public HeroLevel {
 protected:
  // Rise of the feet over the take-off, in tiles; `hold` keeps the C key down to the top.
  float Jump(bool touch) {
    Place(HeroTestLevel::kStart.x + 2 * kTile);
    const float y0 = At().y;
    float top = y0;
    if (touch) control().JumpEnter();
    else Key(SDLK_c, true);
    for (int i = 0; i < 90; ++i) {
      Frame();
      if (touch) control().JumpExit();
      top = std::max(top, At().y);
    }
    if (!touch) Key(SDLK_c, false);
    Run(0.5f);
    return (top - y0) / kTile;
  }
  // Tiles per second once at full speed, right, with or without the run.
  float Speed(bool run) {
    Place(HeroTestLevel::kRunwayX);
    control().ToRightEnter();
    if (run) control().ToGunEnter();
    Run(0.5f);
    const float x0 = At().x;
    Run(1.0f);
    const float speed = (At().x - x0) / kTile;
    control().ToRightExit();
    if (run) control().ResetSpeed();
    return speed;
  }
};

TEST_F(Tuning, TheReachInTheDocsIsTheReachOfThePrefab) {
  EXPECT_NEAR(Jump(true), kTouchJump, 0.05f);
  EXPECT_NEAR(Jump(false), kKeyJump, 0.05f);
  EXPECT_GE(kTouchJump, 4.0f) << "a touch jump clears four tiles: the phone's only jump";
  EXPECT_NEAR(Speed(false), kWalkSpeed, 0.05f);
  EXPECT_NEAR(Speed(true), kRunSpeed, 0.05f);
}

TEST_F(Tuning, TheLongestJumpsRunningAndWalking) {
  struct Case {
    bool run;
    float tiles;
  };
  for (Case c : {Case{true, kRunningJump}, Case{false, kWalkingJump}}) {
    SCOPED_TRACE(c.run);
    Place(HeroTestLevel::kRunwayX);
    control().ToRightEnter();
    if (c.run) control().ToGunEnter();
    Run(0.6f);
    ASSERT_TRUE(control().IsGrounded());
    Key(SDLK_c, true);
    Frame();
    const float x0 = At().x;
    ASSERT_TRUE(RunUntil([&] { return !control().IsGrounded(); }, 0.2f));
    ASSERT_TRUE(RunUntil([&] { return control().IsGrounded(); }, 3));
    EXPECT_NEAR((At().x - x0) / kTile, c.tiles, 0.1f);
    Key(SDLK_c, false);
    control().ToRightExit();
    if (c.run) control().ResetSpeed();
    Run(1.0f);
  }
}
}  // namespace
