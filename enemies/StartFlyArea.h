#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

class ControlManager;
class GameObject;

// Carries a "StartFly" area along with the view, sideways only: it stays at the depth where the
// leaping fish wait, its centre `ahead` world units right of the view's centre, so each fish leaps
// when the view comes near and again whenever its reset marker puts it back inside. The area stays
// off until the level plays, so that no fish spends its leaps behind the intro curtain.
class StartFlyArea : public Component {
 public:
  Ref<GameObject> view;  // the camera's object
  float ahead = 0;

  void Follow();

 protected:
  void Start() override;
  void LateFrame(float) override { Follow(); }

 private:
  bool armed_ = false;
  Ref<ControlManager> level_;  // none: armed at once
};
