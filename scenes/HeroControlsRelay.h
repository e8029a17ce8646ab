#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

class OnScreenControls;
class SmartPlatformController;

// The fire control doubles as the run button: while it is held the hero is asked each frame to
// speed up (he does so once the run is armed), as the held Z key does on a keyboard.
class HeroControlsRelay : public Component {
 public:
  Ref<OnScreenControls> controls;
  Ref<SmartPlatformController> hero;

 protected:
  void Frame(float) override;
};
