#pragma once
#include <string>

#include "engine/backend/Backend.h"
#include "engine/backend/Letterbox.h"

struct SDL_Window;
struct SDL_Renderer;
struct Sprite;

// A resizable window with an accelerated renderer, or SDL's software renderer writing the window's own
// framebuffer when there is no GPU to accelerate (the GL driver rasterises on the CPU, as under a
// virtual display). The 1280 x 720 layout is scaled to fit with black bars and nearest-neighbour
// sampling; F11 or Alt+Enter toggles desktop fullscreen.
class WindowBackend : public Backend {
 public:
  struct Options {
    std::string title = "Brickleap";
    int width = Canvas::kWidth, height = Canvas::kHeight;
    int x = 0, y = 0;
    bool placed = false;  // at x, y; else centred
    bool fullscreen = false;
    bool vsync = true;
  };
  // The window's place and size when it is not fullscreen (kept while it is).
  struct Bounds {
    int x = 0, y = 0, width = 0, height = 0;
  };

  // Starts SDL for a windowed run: video, events, game controllers and audio. A machine without sound
  // still plays (audio is then left off). False, with a log line, when video cannot start.
  static bool StartSdl();
  // After StartSdl: false when SDL found no display and fell back to a driver that shows nothing
  // (one not asked for through SDL_VIDEODRIVER), so a window would open where no one can see it.
  static bool HasDisplay();

  explicit WindowBackend(const Options& options);
  ~WindowBackend() override;

  bool ok() const { return canvas_ != nullptr; }
  Canvas& canvas() override { return *canvas_; }
  bool headless() const override { return false; }
  void BeginFrame() override;
  void Present() override;
  bool HandleEvent(const SDL_Event& event) override;
  LayoutMapping mapping() const override { return box_.mapping; }
  SDL_Surface* Capture() override;

  void ToggleFullscreen();
  void SetFullscreen(bool on);
  bool fullscreen() const;
  Bounds windowedBounds() const { return windowed_; }
  // The window's icon, from a sprite drawn 4 pixels to the art pixel.
  void SetIcon(const Sprite& sprite);
  bool vsync() const { return vsync_; }
  SDL_Window* window() const { return window_; }
  // True once after the mapping changed (window resized, fullscreen toggled).
  bool TakeMappingChanged();

 private:
  void Relayout();
  void UseLayoutViewport();
  void NoteWindowed();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Canvas> canvas_;
  Letterbox box_;
  int outW_ = 0, outH_ = 0;
  bool vsync_ = false;
  bool mappingChanged_ = true;
  Bounds windowed_;
};
