#pragma once
#include <string_view>

#include "engine/render/Color.h"
#include "engine/ui/Widget.h"

struct Sprite;

// A sprite stretched over its box, or with a 9-slice border that keeps the corners crisp; without a
// sprite it is a box of its colour (dimming panels, bars).
class Picture : public Widget {
 public:
  const Sprite* sprite = nullptr;
  Color color{255, 255, 255, 255};  // tint; its alpha multiplies alpha
  // Sprite pixels kept unstretched at the left, top, right and bottom; all 0: plain stretching.
  int border[4] = {0, 0, 0, 0};
  // Layout units per sprite pixel of the border; 0: the sprite's own units per pixel.
  float borderScale = 0;
  bool flipX = false, flipY = false;
  float angle = 0;  // clockwise degrees about the box's centre (arrows that turn)

  // Finds the sprite by name; false (with a log line) when there is none, and the picture is a plain box.
  bool SetSprite(std::string_view name);
  void SetBorder(int all) { border[0] = border[1] = border[2] = border[3] = all; }
  // The box takes the sprite's size in layout units (its pixels times its units per pixel).
  void SetNativeSize();

  void Draw(UiPainter& painter, const UiFrame& frame) override;
};
