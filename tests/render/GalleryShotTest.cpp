// The gallery drawn headless: a real picture, and the same picture on every run.
#include <SDL.h>
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/World.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/render/RenderSystem.h"
#include "scenes/GalleryScene.h"

namespace {
// Each call builds its own backend and a world with the same seed, so two calls share no picture
// or clock. It returns the pixels of the last frame only.
std::vector<uint32_t> Shoot(int frames) {
  GalleryScene::Register();
  HeadlessBackend backend;
  World world(7);
  EXPECT_TRUE(world.LoadSceneNow("Gallery"));
  for (int f = 0; f < frames; ++f) {
    world.Tick(1.0f / 60);
    backend.BeginFrame();
    world.Service<RenderSystem>().Render(backend.canvas());
    backend.Present();
  }
  SDL_Surface* s = backend.surface();
  std::vector<uint32_t> pixels;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    // Copies only the visible width of each row, so padding at a row's end never enters the
    // comparison.
    pixels.insert(pixels.end(), row, row + s->w);
  }
  return pixels;
}

TEST(GalleryShot, IsAPictureAndRepeatsExactly) {
  std::vector<uint32_t> first = Shoot(20);
  ASSERT_EQ(first.size(), 1280u * 720u);
  std::set<uint32_t> colours(first.begin(), first.end());
  EXPECT_GT(colours.size(), 24u) << "art of many colours on the page";
  size_t background = 0;
  // The sample is the right-hand end of row 639, taken as plain page. More than 3% of the pixels,
  // about 27,600, must differ from it.
  for (uint32_t p : first) background += p == first[640 * 1280 - 1];
  EXPECT_LT(background, first.size() * 97 / 100) << "art and labels cover part of the page";
  EXPECT_EQ(Shoot(20), first);
  // 45 frames are 0.75 s against 0.33 s for 20.
  EXPECT_NE(Shoot(45), first) << "the animations move on";
}
}  // namespace
