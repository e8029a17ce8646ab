#pragma once
#include <memory>
#include <string>

#include "engine/render/Canvas.h"

union SDL_Event;
struct SDL_Surface;

// Where frames are drawn: a window, or an off-screen surface. Both hand out the same Canvas, so the
// drawing code is the same; only presenting and reading back differ.
class Backend {
 public:
  // How window coordinates map to the 1280 x 720 layout: layout = (window - offset) / scale.
  struct LayoutMapping {
    float offsetX = 0, offsetY = 0, scale = 1;
    bool operator==(const LayoutMapping&) const = default;
  };

  virtual ~Backend() = default;
  virtual Canvas& canvas() = 0;
  virtual bool headless() const = 0;
  // Clears the whole target (letterbox bars too) and points drawing at the layout.
  virtual void BeginFrame() = 0;
  virtual void Present() = 0;
  // Window events the backend handles itself (resize, fullscreen keys); true when it used the event.
  virtual bool HandleEvent(const SDL_Event&) { return false; }
  virtual LayoutMapping mapping() const { return {}; }
  // The layout as drawn so far this frame, as a new RGBA surface (the caller frees it); null on failure.
  virtual SDL_Surface* Capture() = 0;
  // Saves Capture() as a PNG; false with a log line when it cannot.
  bool SaveScreenshot(const std::string& path);
};
