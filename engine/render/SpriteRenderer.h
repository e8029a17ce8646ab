#pragma once
#include <SDL_rect.h>

#include "engine/AlphaTarget.h"
#include "engine/Vec.h"
#include "engine/render/Color.h"
#include "engine/render/Drawable.h"

struct Sprite;

// Draws one sprite with its pivot at the object's position, sized by the sprite's units per pixel and the
// object's world scale. A negative x scale (or flipX) mirrors it; tweens fade it through its alpha.
class SpriteRenderer : public Drawable, public AlphaTarget {
 public:
  const Sprite* sprite = nullptr;
  Color color;  // tint; its alpha multiplies alpha
  float alpha = 1;
  bool flipX = false;
  bool flipY = false;

  float GetAlpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a; }

  // The picture's box in world units, rotation included; false without a sprite.
  bool WorldBounds(Vector2& min, Vector2& max) const;

  bool Prepare(const Camera::View& view) override;
  void Draw(Canvas& canvas, const Camera::View& view) override;

 private:
  struct Placement {
    float left, right, bottom, top;  // world units about the pivot, mirroring applied
    Vector3 pivot;
    float rotation;  // degrees, counter-clockwise
    bool mirrorX, mirrorY;
  };
  bool Place(Placement& p) const;

  SDL_Rect dst_{};
  int pivotX_ = 0, pivotY_ = 0;
  double angle_ = 0;
  bool drawFlipX_ = false, drawFlipY_ = false;
};
