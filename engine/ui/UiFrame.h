#pragma once
#include "engine/Vec.h"
#include "engine/render/Color.h"
#include "engine/ui/UiRect.h"

// Where one UI object lands on the layout: its pivot's layout position, the scale gathered down the
// hierarchy, its box about the pivot in unscaled units, and the opacity and shade handed down to it.
struct UiFrame {
  Vector2 origin;
  Vector2 scale{1, 1};
  UiRect local;     // about the pivot, before scaling
  float alpha = 1;  // multiplied down the hierarchy
  float shade = 1;  // brightness, multiplied down the hierarchy (pressed buttons darken)

  UiRect Rect() const {
    return UiRect::FromCorners({origin.x + local.x0 * scale.x, origin.y + local.y0 * scale.y},
                               {origin.x + local.x1 * scale.x, origin.y + local.y1 * scale.y});
  }
  // A colour as this frame shows it.
  Color Tint(Color c) const {
    auto ch = [this](uint8_t v) { return static_cast<uint8_t>(v * (shade < 1 ? shade : 1) + 0.5f); };
    float a = c.a * (alpha < 0 ? 0 : alpha > 1 ? 1 : alpha);
    return {ch(c.r), ch(c.g), ch(c.b), static_cast<uint8_t>(a + 0.5f)};
  }
};
