#pragma once
#include <string>

#include "engine/render/Color.h"
#include "engine/render/Drawable.h"

// A one-line label in the built-in pixel font, placed in the world (debug labels, art review).
class PixelText : public Drawable {
 public:
  enum class Align { Left, Centre, Right };
  std::string text;
  Color color;
  float pixelSize = 0.005f;  // world units per font pixel (2 layout pixels at the default view)
  Align align = Align::Left;

  bool Prepare(const Camera::View& view) override;
  void Draw(Canvas& canvas, const Camera::View& view) override;

 private:
  int x_ = 0, y_ = 0, pixel_ = 1;
};
