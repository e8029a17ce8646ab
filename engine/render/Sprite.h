#pragma once
#include <string>

// A rectangle of a sprite sheet. Pixels map to local units by unitsPerPixel; the pivot (in pixels from
// the rectangle's bottom-left corner) sits at the object's position.
struct Sprite {
  std::string name;
  int sheet = -1;                  // index into SpriteLibrary's sheets
  int x = 0, y = 0, w = 0, h = 0;  // in the sheet, pixels, y down
  float pivotX = 0, pivotY = 0;
  float unitsPerPixel = 1;
  bool opaque = false;     // every pixel fully covered: drawn without blending where that is faster
  bool hardEdged = false;  // every pixel fully clear or fully covered: no see-through colours
  float widthUnits() const { return w * unitsPerPixel; }
  float heightUnits() const { return h * unitsPerPixel; }
};
