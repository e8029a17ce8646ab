/*
 * Carries the window's place, size and fullscreen state between runs through the settings store.
 * Load lays the saved values over the options it is given and leaves those as they were where a
 * value is missing or refused; Save writes them back from the window's bounds outside fullscreen.
 */
#include "engine/backend/WindowPlacement.h"

#include <SDL.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/store/SettingsStore.h"

namespace {
constexpr int kMinWidth = Canvas::kWidth / 4, kMinHeight = Canvas::kHeight / 4, kMaxSide = 16384;
constexpr int kVisible = 64;  // pixels of the window a display must show for the place to stand

bool OnSomeDisplay(int x, int y, int w, int h) {
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect d;
    if (SDL_GetDisplayBounds(i, &d) != 0) continue;
    // The overlap is negative when the two do not meet. A 640 wide window at x = -600 shows 40
    // pixels on a display starting at 0, too few for kVisible.
    const int across = std::min(x + w, d.x + d.w) - std::max(x, d.x);
    const int down = std::min(y + h, d.y + d.h) - std::max(y, d.y);
    if (across >= std::min(kVisible, w) && down >= std::min(kVisible, h)) return true;
  }
  return false;
}
}  // namespace

WindowBackend::Options WindowPlacement::Load(const SettingsStore& store, WindowBackend::Options options) {
  // Read before the size checks, so fullscreen holds even when the size is refused.
  options.fullscreen = store.GetInt(kFullscreen, 0) != 0;
  if (!store.HasKey(kWidth) || !store.HasKey(kHeight)) return options;
  const int w = store.GetInt(kWidth), h = store.GetInt(kHeight);
  if (w < kMinWidth || h < kMinHeight || w > kMaxSide || h > kMaxSide) {
    Log::Error("saved window size " + std::to_string(w) + "x" + std::to_string(h) + " is out of reason; default used");
    return options;
  }
  options.width = w;
  options.height = h;
  if (store.HasKey(kX) && store.HasKey(kY)) {
    const int x = store.GetInt(kX), y = store.GetInt(kY);
    if (OnSomeDisplay(x, y, w, h)) {
      options.x = x;
      options.y = y;
      options.placed = true;
    } else {
      Log::Info("the saved window place is on no display; centred");
    }
  }
  return options;
}

void WindowPlacement::Save(const WindowBackend& window, SettingsStore& store) {
  const WindowBackend::Bounds b = window.windowedBounds();
  store.SetInt(kFullscreen, window.fullscreen() ? 1 : 0);
  // Without a known size the place saved earlier stays.
  if (b.width <= 0 || b.height <= 0) return;
  store.SetInt(kX, b.x);
  store.SetInt(kY, b.y);
  store.SetInt(kWidth, b.width);
  store.SetInt(kHeight, b.height);
}
