// The main menu's scenery moves lightly: clouds drift, the hero idles and blinks. The composed frame
// changes only a few times a second, so a window, which draws only frames that look new, stays cheap.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/ComposedFrame.h"
#include "front_end/MenuScenery.h"
#include "tests/front_end/FrontEndWorld.h"

namespace {
uint64_t Fingerprint(World& world, Canvas& canvas) {
  canvas.BeginSignature();
  ComposedFrame::Draw(world, canvas);
  return canvas.EndSignature();
}
}  // namespace

TEST(MenuScenery, CloudsDriftAndTheHeroBlinksInAFewNewFramesASecond) {
  FrontEndWorld t;
  HeadlessBackend screen;
  ASSERT_TRUE(screen.ok());
  ASSERT_TRUE(t.world.LoadSceneNow(OneStartManager::MainMenuScene()));
  t.Frames(1);
  auto* scenery = t.world.FindObjectOfType<MenuScenery>();
  ASSERT_NE(scenery, nullptr);
  ASSERT_EQ(scenery->clouds.size(), 3u);
  SpriteRenderer* hero = scenery->hero.get();
  ASSERT_TRUE(hero && scenery->idle && scenery->blink);
  std::vector<float> startX;
  for (Transform* c : scenery->clouds) startX.push_back(c->localPosition().x);

  constexpr float kSeconds = 10;
  int newFrames = 0, blinks = 0;
  bool closed = false;
  uint64_t last = Fingerprint(t.world, screen.canvas());
  for (int i = 0; i < kSeconds * 60; ++i) {
    t.Frames(1);
    const uint64_t now = Fingerprint(t.world, screen.canvas());
    newFrames += now != last;
    last = now;
    const bool shut = hero->sprite == scenery->blink;
    if (shut && !closed) ++blinks;
    closed = shut;
    EXPECT_TRUE(hero->sprite == scenery->idle || shut);
    if (i == 3 * 60 - 4) {  // kept for a look: mid-blink
      screen.BeginFrame();
      ComposedFrame::Draw(t.world, screen.canvas());
      IMG_SavePNG(screen.surface(), (testing::TempDir() + "menu_scenery.png").c_str());
    }
  }
  // Every cloud went its way right, by whole art pixels (the step is in layout units).
  for (size_t i = 0; i < startX.size(); ++i) {
    const float x = scenery->clouds[i]->localPosition().x;
    EXPECT_NEAR(x - startX[i], MenuScenery::kCloudSpeed * kSeconds, 4.5f) << "cloud " << i;
    EXPECT_EQ(std::fmod(x, 4.0f), 0.0f) << "cloud " << i;
  }
  EXPECT_EQ(blinks, static_cast<int>(kSeconds / MenuScenery::kBlinkEvery));
  // Clouds step three art pixels a second, the hero blinks: a handful of new frames a second, not sixty.
  EXPECT_GT(newFrames, 10);
  EXPECT_LT(newFrames, 8 * kSeconds);
}

TEST(MenuScenery, ACloudPastTheRightEndComesBackInFromTheLeft) {
  FrontEndWorld t;
  ASSERT_TRUE(t.world.LoadSceneNow(OneStartManager::MainMenuScene()));
  t.Frames(1);
  auto* scenery = t.world.FindObjectOfType<MenuScenery>();
  ASSERT_NE(scenery, nullptr);
  const float span = MenuScenery::kSpanRight - MenuScenery::kSpanLeft;
  bool wrapped = false;
  float last = scenery->clouds[0]->localPosition().x;
  for (int i = 0; i < (span / MenuScenery::kCloudSpeed + 2) * 60; ++i) {
    t.Frames(1);
    const float x = scenery->clouds[0]->localPosition().x;
    EXPECT_GE(x, MenuScenery::kSpanLeft);
    EXPECT_LT(x, MenuScenery::kSpanRight);
    wrapped |= x < last;
    last = x;
  }
  EXPECT_TRUE(wrapped);
}
