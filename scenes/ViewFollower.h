#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vec.h"

class GameObject;

// Keeps its object at a fixed offset from the view's centre: the level's activation area ahead of the
// view, the clean-up area behind it, the wall at its left edge. Moves after the camera each frame.
class ViewFollower : public Component {
 public:
  Ref<GameObject> view;  // the camera's object
  Vector2 offset;        // world units from the view's centre
  // When set, the object's colliders stay off until it says so (the activation area waits for the
  // curtain to open, so the walkers in the first view stand still until then).
  std::function<bool()> armWhen;

  void Follow();

 protected:
  void Start() override { Follow(); }
  void LateFrame(float) override { Follow(); }
};
