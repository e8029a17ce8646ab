#pragma once
#include <functional>

#include "engine/WorldSystem.h"

class SettingsStore;

// How the player wants the game shown, kept as keys of the settings store: the thumb controls drawn on
// a desktop, and calm effects (no flashes or sparkles) for players who need them. Fullscreen belongs
// to the program's window, which hands in how to switch and read it (and keeps it with its place).
class DisplayOptions : public WorldSystem {
 public:
  static constexpr const char* kThumbControlsKey = "thumb_controls";
  static constexpr const char* kCalmEffectsKey = "calm_effects";

  explicit DisplayOptions(World& world);

  // Reads the saved choices and applies the thumb controls; the window applies fullscreen itself.
  void Load(const SettingsStore& store);

  bool fullscreen() const { return readFullscreen ? readFullscreen() : false; }
  void SetFullscreen(bool on);
  bool thumbControls() const { return thumbControls_; }
  void SetThumbControls(bool on);
  bool calmEffects() const { return calmEffects_; }
  void SetCalmEffects(bool on);
  // A window to switch: false without one (a headless run), which keeps the choice out of sight.
  bool hasWindow() const { return static_cast<bool>(applyFullscreen); }

  std::function<void(bool)> applyFullscreen;
  std::function<bool()> readFullscreen;

 private:
  bool thumbControls_ = false;
  bool calmEffects_ = false;
};
