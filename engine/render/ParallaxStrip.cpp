#include "engine/render/ParallaxStrip.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"

bool ParallaxStrip::Prepare(const Camera::View& view) {
  lefts_.clear();
  if (!sprite || sprite->w <= 0 || sprite->h <= 0 || color.a == 0 || follow < 0 || follow > 1 || scale <= 0)
    return false;
  if (onlyWithin && (view.centreX < withinMin.x || view.centreX > withinMax.x || view.centreY < withinMin.y ||
                     view.centreY > withinMax.y))
    return false;
  const float unit = sprite->unitsPerPixel * scale;
  // Whole layout pixels per copy, so the copies meet without a seam or an overlap.
  width_ = static_cast<int>(std::lround(sprite->w * unit * view.pixelsPerUnit));
  height_ = static_cast<int>(std::lround(sprite->h * unit * view.pixelsPerUnit));
  if (width_ <= 0 || height_ <= 0) return false;
  // The pattern's start as seen on screen: it drifts by the part of the view's movement it does not follow.
  const float start = (shiftX - view.centreX * (1 - follow)) * view.pixelsPerUnit;
  // On whole art pixels, where the canvas draws pixel art at its own resolution.
  const int px = Canvas::kArtPixel;
  int first = (static_cast<int>(std::lround(start / px)) * px) % width_;
  if (first > 0) first -= width_;
  for (int x = first; x < Canvas::kWidth; x += width_) lefts_.push_back(x);
  top_ = edge == Edge::Top ? 0 : Canvas::kHeight - height_;
  depthZ_ = 0;
  return true;
}

void ParallaxStrip::Draw(Canvas& canvas, const Camera::View&) {
  for (int x : lefts_) canvas.DrawSprite(*sprite, {x, top_, width_, height_}, 0, 0, 0, false, false, color);
}
