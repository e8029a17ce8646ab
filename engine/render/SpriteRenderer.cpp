/*
 * Turns a sprite and its object's transform into a rectangle, pivot and angle on screen, then
 * draws it. Place does the shared geometry, a box about the pivot before rotation, for both
 * WorldBounds and Prepare. Prepare drops what is invisible or out of view and stores the pixel
 * result in members that Draw reads, so Draw relies on a Prepare that returned true and on sprite
 * still being set.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"

bool SpriteRenderer::Place(Placement& p) const {
  if (!sprite || sprite->w <= 0 || sprite->h <= 0) return false;
  const Transform& t = transform();
  Vector3 scale = t.lossyScale();
  p.pivot = t.position();
  p.rotation = t.rotation();
  // A negative scale and a flip cancel out: scale.x -1 with flipX set draws unmirrored. The sizes
  // below use the absolute scale.
  p.mirrorX = (scale.x < 0) != flipX;
  p.mirrorY = (scale.y < 0) != flipY;
  float sx = std::fabs(scale.x) * sprite->unitsPerPixel, sy = std::fabs(scale.y) * sprite->unitsPerPixel;
  p.left = -sprite->pivotX * sx;
  p.right = (sprite->w - sprite->pivotX) * sx;
  p.bottom = -sprite->pivotY * sy;
  p.top = (sprite->h - sprite->pivotY) * sy;
  // Mirroring turns the picture about its pivot.
  if (p.mirrorX) {
    // With w 16, pivotX 4 and sx 0.5 the box runs from -2 to 6; mirrored it runs from -6 to 2. The
    // old left is kept because p.left is overwritten first.
    float left = p.left;
    p.left = -p.right;
    p.right = -left;
  }
  if (p.mirrorY) {
    float bottom = p.bottom;
    p.bottom = -p.top;
    p.top = -bottom;
  }
  return true;
}

bool SpriteRenderer::WorldBounds(Vector2& min, Vector2& max) const {
  Placement p;
  if (!Place(p)) return false;
  if (p.rotation == 0) {
    min = {p.pivot.x + p.left, p.pivot.y + p.bottom};
    max = {p.pivot.x + p.right, p.pivot.y + p.top};
    return true;
  }
  float r = p.rotation * kDegToRad, c = std::cos(r), s = std::sin(r);
  // An inside-out start lets the first corner set both limits.
  min = {1e30f, 1e30f};
  max = {-1e30f, -1e30f};
  for (float x : {p.left, p.right})
    for (float y : {p.bottom, p.top}) {
      Vector2 q{p.pivot.x + x * c - y * s, p.pivot.y + x * s + y * c};
      min = {std::min(min.x, q.x), std::min(min.y, q.y)};
      max = {std::max(max.x, q.x), std::max(max.y, q.y)};
    }
  return true;
}

bool SpriteRenderer::Prepare(const Camera::View& view) {
  if (alpha <= 0 || color.a == 0) return false;
  Placement p;
  if (!Place(p)) return false;
  Vector2 min, max;
  if (p.rotation == 0) {
    min = {p.pivot.x + p.left, p.pivot.y + p.bottom};
    max = {p.pivot.x + p.right, p.pivot.y + p.top};
  } else {
    // A rotated picture stays within the circle about its pivot through its farthest corner.
    float reach = std::sqrt(std::max(p.left * p.left, p.right * p.right) +
                            std::max(p.bottom * p.bottom, p.top * p.top));
    min = {p.pivot.x - reach, p.pivot.y - reach};
    max = {p.pivot.x + reach, p.pivot.y + reach};
  }
  if (!view.Overlaps(min, max)) return false;
  depthZ_ = p.pivot.z;
  // Whole layout pixels, the size rounded on its own: a picture keeps its size wherever it stands, so art
  // drawn whole pixels to the art pixel stays crisp.
  Vector2 tl = view.ToScreen(p.pivot.x + p.left, p.pivot.y + p.top);
  Vector2 pv = view.ToScreen(p.pivot.x, p.pivot.y);
  int x0 = static_cast<int>(std::lround(tl.x)), y0 = static_cast<int>(std::lround(tl.y));
  // A picture 10.4 pixels wide is 10 wide everywhere; rounding both edges would make it 11 when it
  // starts at 0.3 (0.3 to 10.7).
  int w = static_cast<int>(std::lround((p.right - p.left) * view.pixelsPerUnit));
  int h = static_cast<int>(std::lround((p.top - p.bottom) * view.pixelsPerUnit));
  if (w <= 0 || h <= 0) return false;
  dst_ = {x0, y0, w, h};
  // Counted from the rounded corner, so x0 + pivotX_ is exactly the pivot's rounded pixel.
  pivotX_ = static_cast<int>(std::lround(pv.x)) - x0;
  pivotY_ = static_cast<int>(std::lround(pv.y)) - y0;
  angle_ = -p.rotation;  // screen angles turn clockwise
  drawFlipX_ = p.mirrorX;
  drawFlipY_ = p.mirrorY;
  return true;
}

void SpriteRenderer::Draw(Canvas& canvas, const Camera::View&) {
  // The clamp keeps an overshooting alpha from wrapping the 8-bit value; 0.5 of 255 gives 127.5,
  // rounded to 128.
  float a = std::clamp(alpha, 0.0f, 1.0f) * color.a;
  Color tint{color.r, color.g, color.b, static_cast<uint8_t>(std::lround(a))};
  canvas.DrawSprite(*sprite, dst_, angle_, pivotX_, pivotY_, drawFlipX_, drawFlipY_, tint);
}
