/*
 * Stores a window placement, loads it back through WindowPlacement and checks which parts survive.
 * The cases are laid out around the bounds of the first real display, so SDL's video subsystem has
 * to be running before they are built.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/Log.h"
#include "engine/backend/WindowPlacement.h"
#include "engine/store/SettingsStore.h"

namespace {

TEST(WindowPlacement, ASavedPlaceComesBackUnlessNoDisplayShowsItOrItIsOutOfReason) {
  Log::SetQuiet(true);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Rect d;
  ASSERT_EQ(SDL_GetDisplayBounds(0, &d), 0) << SDL_GetError();
  struct Case {
    const char* what;
    int x, y, w, h;
    bool placed;
    int width;  // what the window opens at
  };
  // A place no display shows loses its position but keeps its size; an unreasonable size falls
  // back to the default width as well.
  const Case cases[] = {
      {"on the display", d.x + 10, d.y + 20, 800, 450, true, 800},
      {"half off its edge", d.x + d.w - 100, d.y + 10, 800, 450, true, 800},
      {"on a display no longer there", d.x + d.w + 500, d.y, 800, 450, false, 800},
      {"too small to use", d.x, d.y, 20, 10, false, WindowBackend::Options{}.width},
      {"larger than any screen", d.x, d.y, 90000, 450, false, WindowBackend::Options{}.width},
  };
  for (const Case& c : cases) {
    SettingsStore store;
    store.SetInt(WindowPlacement::kX, c.x);
    store.SetInt(WindowPlacement::kY, c.y);
    store.SetInt(WindowPlacement::kWidth, c.w);
    store.SetInt(WindowPlacement::kHeight, c.h);
    store.SetInt(WindowPlacement::kFullscreen, 1);
    WindowBackend::Options o = WindowPlacement::Load(store, {});
    EXPECT_EQ(o.placed, c.placed) << c.what;
    // The position is compared only where it is meant to be used.
    if (c.placed) {
      EXPECT_EQ(o.x, c.x) << c.what;
    }
    EXPECT_EQ(o.width, c.width) << c.what;
    // Full screen is remembered even when the position or size is refused.
    EXPECT_TRUE(o.fullscreen) << c.what;
  }
  // An empty store stands for a first start: no position, and a plain window.
  WindowBackend::Options fresh = WindowPlacement::Load(SettingsStore{}, {});
  EXPECT_FALSE(fresh.placed);
  EXPECT_FALSE(fresh.fullscreen);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
