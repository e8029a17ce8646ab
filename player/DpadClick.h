#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

class GameObject;
class PlatformCharacterInput;

// Gives the runner's D-pad pictures a pressed look: the pressed arrow grows a little.
class DpadClick : public Component {
 public:
  Ref<PlatformCharacterInput> charControl;
  Ref<GameObject> imgLeft, imgRight, imgDown;

  void SimgLeft();
  void SimgRight();
  void SimgDown();
  void ImgReset();
};
