/*
 * Places a label on the screen. Prepare leaves the font pixel size, left edge and top in pixel_,
 * x_ and y_, and Draw uses them unchanged, so each view needs its own Prepare first.
 */
#include "engine/render/PixelText.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/PixelFont.h"

// The object's position is the top of the text: its left end, middle or right end by align.
bool PixelText::Prepare(const Camera::View& view) {
  if (text.empty() || color.a == 0) return false;
  // At least one screen pixel, so a label seen from far out does not vanish.
  pixel_ = std::max(1, static_cast<int>(std::lround(pixelSize * view.pixelsPerUnit)));
  int w = PixelFont::TextWidth(text, pixel_), h = PixelFont::kGlyphHeight * pixel_;
  Vector3 p = transform().position();
  Vector2 s = view.ToScreen(p.x, p.y);
  x_ = static_cast<int>(std::lround(s.x));
  if (align == Align::Centre) x_ -= w / 2;
  if (align == Align::Right) x_ -= w;
  y_ = static_cast<int>(std::lround(s.y));
  if (x_ > Canvas::kWidth || y_ > Canvas::kHeight || x_ + w < 0 || y_ + h < 0) return false;
  depthZ_ = p.z;
  return true;
}

void PixelText::Draw(Canvas& canvas, const Camera::View&) { canvas.DrawText(text, x_, y_, pixel_, color); }
