/*
 * Moves the camera's transform after its target, once per frame in LateFrame or at once through
 * SnapToTarget. Both work out a wanted centre, pass it through ClampToBounds and hand it to
 * MoveTo, which keeps the depth. Without a target the camera stays put.
 */
#include "engine/kit/CameraFollow.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

void CameraFollow::SetBounds(Vector2 a, Vector2 b) {
  min_ = {std::min(a.x, b.x), std::min(a.y, b.y)};
  max_ = {std::max(a.x, b.x), std::max(a.y, b.y)};
  hasBounds_ = true;
}

Vector2 CameraFollow::ClampToBounds(Vector2 c) const {
  if (!hasBounds_) return c;
  auto axis = [](float v, float lo, float hi, float view) {
    // A level narrower than the view is centred in it.
    if (hi - lo <= view) return 0.5f * (lo + hi);
    // The centre stays half a view from each edge: a level from 0 to 10 with a 3.2 view allows 1.6
    // to 8.4.
    return std::clamp(v, lo + 0.5f * view, hi - 0.5f * view);
  };
  return {axis(c.x, min_.x, max_.x, ViewSize.x), axis(c.y, min_.y, max_.y, ViewSize.y)};
}

void CameraFollow::MoveTo(Vector2 c) {
  Vector3 p = transform().position();
  if (p.x == c.x && p.y == c.y) return;
  transform().setPosition({c.x, c.y, p.z});
}

void CameraFollow::SnapToTarget() {
  GameObject* target = Target.get();
  if (!target) return;
  Vector2 focus = target->transform().position().xy() + TargetOffset;
  Vector2 c = transform().position().xy();
  if (FollowX) c.x = focus.x;
  if (FollowY) c.y = focus.y;
  MoveTo(ClampToBounds(c));
}

void CameraFollow::LateFrame(float dt) {
  GameObject* target = Target.get();
  if (!target) return;
  const Vector2 focus = target->transform().position().xy() + TargetOffset;
  const Vector2 now = transform().position().xy();
  Vector2 want = now;
  auto follow = [](float cam, float f, float zone) {
    // Moves just far enough to put the target on the zone's edge: camera 1, target 1.5, zone 0.16
    // gives 1.34.
    if (f > cam + zone) return f - zone;
    if (f < cam - zone) return f + zone;
    return cam;
  };
  if (FollowX) want.x = follow(now.x, focus.x, std::fabs(DeadZone.x));
  if (FollowY) want.y = follow(now.y, focus.y, std::fabs(DeadZone.y));
  // The exponential makes the pace independent of the frame rate.
  if (FollowTime > 0) want = now + (want - now) * (1.0f - std::exp(-std::max(dt, 0.0f) / FollowTime));
  MoveTo(ClampToBounds(want));
}
