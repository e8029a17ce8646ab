/*
 * Draws a widget's box in one of three ways, chosen on each draw: a plain fill without a sprite, a
 * sliced sprite when a border side is set, or else a stretched one.
 */
#include "engine/ui/Picture.h"

#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/UiPainter.h"

bool Picture::SetSprite(std::string_view name) {
  sprite = SpriteLibrary::Find(name);
  if (!sprite) Log::Error("ui: no sprite named '" + std::string(name) + "'");
  return sprite != nullptr;
}

void Picture::SetNativeSize() {
  if (sprite) size = {sprite->widthUnits(), sprite->heightUnits()};
}

void Picture::Draw(UiPainter& painter, const UiFrame& f) {
  UiRect box = f.Rect();
  if (box.empty() || !painter.Visible(box)) return;
  Color tint = f.Tint(color);
  if (!sprite) {
    painter.Fill(box, tint);
    return;
  }
  bool sliced = border[0] || border[1] || border[2] || border[3];
  if (sliced) {
    // One scale, taken from the frame's x, serves all four border sides; the absolute value keeps
    // it positive when mirrored.
    float s = (borderScale > 0 ? borderScale : sprite->unitsPerPixel) * std::fabs(f.scale.x);
    painter.DrawSliced(*sprite, box, border, s, tint);
  } else {
    painter.DrawSprite(*sprite, box, tint, flipX, flipY, angle);
  }
}
