#pragma once
#include "engine/backend/WindowBackend.h"

class SettingsStore;

// Where the window was and how big, and whether it was fullscreen, kept in the settings store so the
// next run opens it the same. A saved place no display shows any more (a monitor unplugged) or a size
// out of reason is dropped for the centred default.
class WindowPlacement {
 public:
  static constexpr const char* kX = "window_x";
  static constexpr const char* kY = "window_y";
  static constexpr const char* kWidth = "window_width";
  static constexpr const char* kHeight = "window_height";
  static constexpr const char* kFullscreen = "fullscreen";

  // The options with the saved place put in; SDL's video must be running (for the displays).
  static WindowBackend::Options Load(const SettingsStore& store, WindowBackend::Options options);
  static void Save(const WindowBackend& window, SettingsStore& store);
};
