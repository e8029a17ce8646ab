#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vec.h"

class GameObject;

// Moves the object it is on (the camera) so the target stays in view while this is switched on,
// keeping the view inside the level's bounds. Runs after every frame's movement (LateFrame).
class CameraFollow : public Component {
 public:
  static constexpr float kViewWidth = 3.2f;   // 20 tiles of 0.16
  static constexpr float kViewHeight = 1.8f;  // 11.25 tiles

  Ref<GameObject> Target;
  Vector2 ViewSize{kViewWidth, kViewHeight};
  Vector2 TargetOffset{0, 0};
  // Half sizes of the box around the view's centre in which the target moves without the view.
  Vector2 DeadZone{0.16f, 0.4f};
  // Seconds for the view to close most of the distance (63%); 0 follows at once.
  float FollowTime = 0;
  bool FollowX = true, FollowY = true;

  void SetBounds(Vector2 min, Vector2 max);
  void ClearBounds() { hasBounds_ = false; }
  bool hasBounds() const { return hasBounds_; }
  Vector2 boundsMin() const { return min_; }
  Vector2 boundsMax() const { return max_; }
  // Centres the view on the target now (after a pipe or a checkpoint), within the bounds.
  void SnapToTarget();
  // Where a view centred at c may be, given the bounds.
  Vector2 ClampToBounds(Vector2 c) const;

 protected:
  void LateFrame(float dt) override;

 private:
  void MoveTo(Vector2 c);
  bool hasBounds_ = false;
  Vector2 min_, max_;
};
