#pragma once
#include "engine/Component.h"

// A form's panel springs up from a little smaller each time the form opens, on the real clock, so
// it moves while the game clock is stopped under it.
class FormPop : public Component {
 public:
  float from = 0.86f;
  float seconds = 0.22f;

 protected:
  void OnEnable() override;
};
