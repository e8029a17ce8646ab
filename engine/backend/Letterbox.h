#pragma once
#include "engine/backend/Backend.h"

// Fits the 1280 x 720 layout into a window's output: the largest scale that shows all of it, centred,
// with bars on the other sides. The layout's corner sits on a whole layout unit, as SDL's viewport asks.
struct Letterbox {
  float scale = 1;                                       // output pixels per layout pixel
  int viewportX = 0, viewportY = 0;                      // the layout's corner in layout units (SDL's scaled viewport)
  int cornerX = 0, cornerY = 0;                          // the same corner in output pixels
  int width = Canvas::kWidth, height = Canvas::kHeight;  // the layout's size in output pixels
  Backend::LayoutMapping mapping;                        // window points to layout, for input

  // outW x outH output pixels in a window of windowW points across (they differ on high-density screens).
  static Letterbox Fit(int outW, int outH, int windowW);
};
