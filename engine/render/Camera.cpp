/*
 * Turns the camera's position and size into the view of one frame, maps layout points back to
 * world points through it, and keeps the camera listed with the render system while it is enabled.
 */
#include "engine/render/Camera.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/RenderSystem.h"

Camera::View Camera::MakeView() const {
  View v;
  Vector3 p = transform().position();
  v.centreX = p.x;
  v.centreY = p.y;
  v.pixelsPerUnit = pixelsPerUnit();
  float halfW = viewWidth() * 0.5f, halfH = orthographicSize;
  v.left = p.x - halfW, v.right = p.x + halfW, v.bottom = p.y - halfH, v.top = p.y + halfH;
  return v;
}

Vector3 Camera::ScreenToWorld(Vector2 layout) const {
  View v = MakeView();
  return {(layout.x - Canvas::kWidth * 0.5f) / v.pixelsPerUnit + v.centreX,
          (Canvas::kHeight * 0.5f - layout.y) / v.pixelsPerUnit + v.centreY, 0};
}

void Camera::OnEnable() { world().Service<RenderSystem>().Add(this); }

void Camera::OnDisable() {
  // Does nothing when no render system is found.
  if (auto* r = world().FindService<RenderSystem>()) r->Remove(this);
}
