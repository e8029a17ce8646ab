// The far layers of the underground and castle levels, drawn in a real window: they show in the
// composed frame, cover it from edge to edge, and slide slower than the level when the view moves.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/ControlManager.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/backend/WindowBackend.h"
#include "engine/render/ParallaxStrip.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ComposedFrame.h"
#include "scenes/CameraRegions.h"
#include "scenes/LevelKinds.h"
#include "scenes/LevelScenes.h"
#include "tests/support/FreshSavedProgress.h"

namespace {
using Pixels = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// The whole frame, or only the cameras' pass (the scene without the display over it).
Pixels Draw(World& world, WindowBackend& window, bool sceneOnly = false) {
  window.BeginFrame();
  if (sceneOnly) world.Service<RenderSystem>().Render(window.canvas());
  else ComposedFrame::Draw(world, window.canvas());
  Pixels shot(window.Capture(), SDL_FreeSurface);
  window.Present();
  return shot;
}

uint32_t At(const SDL_Surface& s, int x, int y) {
  return static_cast<const uint32_t*>(s.pixels)[y * (s.pitch / 4) + x];
}

// The share of pixels where two shots differ.
double Changed(const SDL_Surface& a, const SDL_Surface& b) {
  long n = 0;
  for (int y = 0; y < a.h; ++y)
    for (int x = 0; x < a.w; ++x) n += At(a, x, y) != At(b, x, y);
  return static_cast<double>(n) / (a.w * a.h);
}

// The share of pixels of `after` that are `before` moved left by `shift`.
double MovedLeft(const SDL_Surface& before, const SDL_Surface& after, int shift) {
  long same = 0, all = 0;
  for (int y = 0; y < after.h; ++y)
    for (int x = 0; x + shift < after.w; ++x, ++all) same += At(after, x, y) == At(before, x + shift, y);
  return all ? static_cast<double>(same) / all : 0;
}

struct Case {
  const char* level;
  int layers;
};

class ThemeDepthsTest : public testing::TestWithParam<Case> {
 protected:
  static void SetUpTestSuite() {
    Log::SetQuiet(true);
    LevelKinds::Register();
    LevelScenes::Register();
  }
  FreshSavedProgress progress_;
};

TEST_P(ThemeDepthsTest, FarLayersShowAndSlideSlowerThanTheLevel) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  {
    WindowBackend::Options options;
    options.vsync = false;
    WindowBackend window(options);
    ASSERT_TRUE(window.ok());
    World world;
    ASSERT_TRUE(world.LoadSceneNow(GetParam().level));
    for (int i = 0; i < 270; ++i) world.Tick(1.0f / 60);
    auto* level = world.FindObjectOfType<ControlManager>();
    ASSERT_TRUE(level && level->IsPlaying() && level->_Camera);
    const std::vector<ParallaxStrip*> strips = world.FindObjectsOfType<ParallaxStrip>();
    ASSERT_EQ(static_cast<int>(strips.size()), GetParam().layers);
    if (strips.empty()) return;  // the overworld keeps its hills and clouds

    const Pixels with = Draw(world, window);
    IMG_SavePNG(with.get(), (testing::TempDir() + "depths_" + GetParam().level + ".png").c_str());
    for (ParallaxStrip* s : strips) s->visible = false;
    const Pixels without = Draw(world, window);
    EXPECT_GT(Changed(*with, *without), 0.08) << "the layers are hardly seen";

    // Each layer alone in the scene: moving the view 160 layout pixels right moves it left by its own part of them.
    std::vector<Drawable*> shown;
    for (Drawable* d : world.FindObjectsOfType<Drawable>())
      if (d->visible) shown.push_back(d), d->visible = false;
    Transform& camera = *level->_Camera;
    const Vector3 at = camera.position();
    for (ParallaxStrip* s : strips) {
      SCOPED_TRACE(s->gameObject().name);
      s->visible = true;
      const Pixels before = Draw(world, window, true);
      camera.setPosition({at.x + 0.4f, at.y, at.z});
      const Pixels after = Draw(world, window, true);
      camera.setPosition(at);
      s->visible = false;
      // The copies repeat across the whole view, a picture's width apart: none is missing at either edge.
      const int period = static_cast<int>(std::lround(s->sprite->widthUnits()));
      ASSERT_LT(period, before->w);
      EXPECT_GT(MovedLeft(*before, *before, period), 0.999) << "the copies do not repeat every " << period << " pixels";
      const int expected = static_cast<int>(std::lround(160 * (1 - s->follow)));
      double best = 0;
      for (int shift = expected - 4; shift <= expected + 4; ++shift)
        best = std::max(best, MovedLeft(*before, *after, shift));
      EXPECT_GT(best, 0.99) << "the layer did not move by " << expected << " pixels";
      EXPECT_LT(expected, 160);
      EXPECT_LT(MovedLeft(*before, *after, 0), 0.99) << "the layer stood still on the screen";
    }
    for (Drawable* d : shown) d->visible = true;
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

INSTANTIATE_TEST_SUITE_P(Themes, ThemeDepthsTest, testing::Values(Case{"4", 2}, Case{"6", 4}, Case{"1", 0}),
                         [](const auto& info) { return std::string("level_") + info.param.level; });
}  // namespace

// An overworld's underground room has the cave's layers, seen only while the view is in the room.
TEST(ThemeDepths, AnOverworldRoomShowsTheCaveOnlyInsideIt) {
  Log::SetQuiet(true);
  LevelKinds::Register();
  LevelScenes::Register();
  FreshSavedProgress progress;
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  {
    WindowBackend::Options options;
    options.vsync = false;
    WindowBackend window(options);
    ASSERT_TRUE(window.ok());
    World world;
    ASSERT_TRUE(world.LoadSceneNow("2"));
    for (int i = 0; i < 270; ++i) world.Tick(1.0f / 60);
    auto* level = world.FindObjectOfType<ControlManager>();
    auto* regions = world.FindObjectOfType<CameraRegions>();
    ASSERT_TRUE(level && level->_Camera && regions && regions->regions.size() == 2);
    const std::vector<ParallaxStrip*> strips = world.FindObjectsOfType<ParallaxStrip>();
    ASSERT_EQ(strips.size(), 4u);
    auto seen = [&] {
      const Pixels with = Draw(world, window, true);
      for (ParallaxStrip* s : strips) s->visible = false;
      const Pixels without = Draw(world, window, true);
      for (ParallaxStrip* s : strips) s->visible = true;
      return Changed(*with, *without);
    };
    EXPECT_EQ(seen(), 0) << "the cave shows in the open";
    const CameraRegions::Region& room = regions->regions.front();
    Transform& camera = *level->_Camera;
    const Vector3 at = camera.position();
    camera.setPosition({(room.min.x + room.max.x) / 2, (room.min.y + room.max.y) / 2, at.z});
    EXPECT_GT(seen(), 0.08) << "the room shows no cave";
    const Pixels shot = Draw(world, window);
    IMG_SavePNG(shot.get(), (testing::TempDir() + "depths_room_2.png").c_str());
    camera.setPosition(at);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
