#pragma once
#include "engine/Component.h"

// A clearing area: coins and blocks ("Coin", "BoxQuest", "BoxCheck") that meet its trigger are
// switched off.
class CheckHidenItem : public Component {
 public:
  void OnTriggerEnter(Collider2D& other) override;
};
