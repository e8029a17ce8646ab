#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vec.h"
#include "engine/render/Color.h"

class Camera;
class CameraFollow;
class GameObject;

// The parts of a level the view keeps to: the overworld and each underground room. Each frame the view
// takes the bounds and the sky of the part the hero is in, and in that part it never scrolls back
// left of where it has been (a wall at the view's left edge keeps the hero in sight). Going through a
// pipe into another part starts that part afresh.
class CameraRegions : public Component {
 public:
  struct Region {
    Vector2 min, max;  // world units
    Color sky;
  };
  std::vector<Region> regions;  // rooms first; the last one is the overworld and takes the rest
  Ref<GameObject> target;       // the hero
  Ref<CameraFollow> follow;
  Ref<Camera> camera;

  // The part holding this point.
  int RegionAt(Vector2 p) const;
  void Apply();

 protected:
  void Start() override { Apply(); }
  // Before the camera follow moves the view (it must be added to the camera first).
  void LateFrame(float) override { Apply(); }

 private:
  int current_ = -1;
  float floorX_ = 0;  // the farthest left the view's centre may go in this part
};
