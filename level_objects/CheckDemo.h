#pragma once
#include "engine/Component.h"

// A demo marker (a hint shown early in a level): it switches itself off when an area tagged
// "CheckEndBox" reaches it.
class CheckDemo : public Component {
 public:
  void ShowBox() {}
  void OnTriggerEnter(Collider2D& other) override;
};
