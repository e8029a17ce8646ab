#pragma once
#include <vector>

#include "engine/Vec.h"
#include "engine/render/Color.h"
#include "engine/render/Drawable.h"

struct Sprite;

// A far layer of scenery: one picture repeated side by side across the whole view, sliding by only
// a part of the view's movement, so it looks farther away the smaller that part is. It stands at the
// view's top or bottom edge whatever the view's height, and is worked out from the view alone when
// drawn, so it follows the camera without a frame's lag and changes nothing the game reads.
class ParallaxStrip : public Drawable {
 public:
  enum class Edge { Top, Bottom };

  const Sprite* sprite = nullptr;
  float follow = 0.5f;  // the part of the view's sideways movement the layer moves with, 0 to 1
  Edge edge = Edge::Bottom;
  float scale = 0.0025f;  // world units per local unit of the sprite (the level's layout scale)
  float shiftX = 0;       // world units, where the pattern starts
  Color color;
  // When set, drawn only while the view's centre is inside this box (world units): a room of its own.
  bool onlyWithin = false;
  Vector2 withinMin, withinMax;

  bool Prepare(const Camera::View& view) override;
  void Draw(Canvas& canvas, const Camera::View& view) override;

 private:
  std::vector<int> lefts_;  // each copy's left edge this pass, layout pixels
  int top_ = 0, width_ = 0, height_ = 0;
};
