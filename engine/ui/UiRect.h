/*
 * Plain value type for boxes, half-open on the right and bottom edges: boxes that merely touch
 * share no point and do not overlap.
 */
#pragma once
#include <algorithm>

#include "engine/Vec.h"

// A box on the 1280 x 720 layout: x right, y down, min corner first.
struct UiRect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  // Sorts the corners, so a box mirrored by a negative scale still has its minimum first.
  static UiRect FromCorners(Vector2 a, Vector2 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  }
  float width() const { return x1 - x0; }
  float height() const { return y1 - y0; }
  Vector2 min() const { return {x0, y0}; }
  Vector2 max() const { return {x1, y1}; }
  Vector2 size() const { return {x1 - x0, y1 - y0}; }
  Vector2 centre() const { return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}; }
  // Negated so that NaN edges count as empty too.
  bool empty() const { return !(x1 > x0 && y1 > y0); }
  bool Contains(Vector2 p) const { return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1; }
  bool Overlaps(const UiRect& o) const { return o.x1 > x0 && o.x0 < x1 && o.y1 > y0 && o.y0 < y1; }
  UiRect Intersect(const UiRect& o) const {
    // Boxes apart give crossed edges, such as 20 to 10, which empty() reports.
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
  UiRect Inset(float d) const { return {x0 + d, y0 + d, x1 - d, y1 - d}; }
  bool operator==(const UiRect&) const = default;
};
