#pragma once
#include "engine/Component.h"

// A coin standing in the level (tag "Coin"). The hero takes it by touch; a block's bump sensor
// under it takes and pays it too.
class Coin : public Component {
 public:
  static constexpr int kBumpScore = 200;

  void OnTriggerEnter(Collider2D& other) override;
};
