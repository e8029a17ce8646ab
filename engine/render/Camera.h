#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Vec.h"
#include "engine/render/Canvas.h"
#include "engine/render/Color.h"

// An orthographic camera centred on its object. The default view is 20 x 11.25 tiles of 0.16 units
// (3.2 x 1.8 units) on the 1280 x 720 layout: 400 layout pixels per world unit. Rotation is ignored.
class Camera : public Component {
 public:
  float orthographicSize = 0.9f;       // half the view height, world units
  int depth = 0;                       // cameras draw from low to high depth
  uint32_t cullingMask = 0xFFFFFFFFu;  // bit n: draws objects on layer n
  bool clearBackground = true;
  Color background{92, 148, 252, 255};

  // The view of one frame, worked out once per pass.
  struct View {
    float centreX = 0, centreY = 0;
    float pixelsPerUnit = 400;
    float left = 0, right = 0, bottom = 0, top = 0;  // world units
    Vector2 ToScreen(float x, float y) const {
      return {(x - centreX) * pixelsPerUnit + Canvas::kWidth * 0.5f,
              Canvas::kHeight * 0.5f - (y - centreY) * pixelsPerUnit};
    }
    bool Overlaps(Vector2 min, Vector2 max) const {
      return max.x >= left && min.x <= right && max.y >= bottom && min.y <= top;
    }
  };
  View MakeView() const;

  float viewHeight() const { return orthographicSize * 2; }
  float viewWidth() const { return viewHeight() * Canvas::kWidth / Canvas::kHeight; }
  float pixelsPerUnit() const { return Canvas::kHeight / viewHeight(); }
  // Layout pixels, y down from the top-left corner.
  Vector2 WorldToScreen(Vector3 world) const { return MakeView().ToScreen(world.x, world.y); }
  Vector3 ScreenToWorld(Vector2 layout) const;
  bool InView(Vector2 min, Vector2 max) const { return MakeView().Overlaps(min, max); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
