/*
 * Computes the scale, bars and input mapping from the output and window sizes.
 */
#include "engine/backend/Letterbox.h"

#include <algorithm>
#include <cmath>

Letterbox Letterbox::Fit(int outW, int outH, int windowW) {
  Letterbox b;
  if (outW <= 0 || outH <= 0) return b;
  b.scale = std::min(static_cast<float>(outW) / Canvas::kWidth, static_cast<float>(outH) / Canvas::kHeight);
  // An output of 1920 x 1200 has scale 1.5 and viewportY 120 / 2 / 1.5 = 40, so cornerY is 60.
  b.viewportX = static_cast<int>((outW - Canvas::kWidth * b.scale) / 2 / b.scale);
  b.viewportY = static_cast<int>((outH - Canvas::kHeight * b.scale) / 2 / b.scale);
  b.cornerX = static_cast<int>(std::lround(b.viewportX * b.scale));
  b.cornerY = static_cast<int>(std::lround(b.viewportY * b.scale));
  b.width = static_cast<int>(std::lround(Canvas::kWidth * b.scale));
  b.height = static_cast<int>(std::lround(Canvas::kHeight * b.scale));
  float ratio = windowW > 0 ? static_cast<float>(outW) / windowW : 1.0f;  // output pixels per window point
  // With that output in a 960-point window the ratio is 2, giving offset 30 and scale 0.75.
  b.mapping = {b.cornerX / ratio, b.cornerY / ratio, b.scale / ratio};
  return b;
}
