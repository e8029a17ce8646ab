#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

class Widget;

// The ending after the last level: the credits roll up the screen, then the game starts over at
// level 1. A tap, Enter or the back key goes there at once.
class EndingCredits : public Component {
 public:
  static constexpr float kRollSpeed = 60.0f;   // layout pixels a second
  static constexpr float kHoldSeconds = 3.0f;  // the last line stays this long before level 1

  Ref<Widget> roll;      // the column of credits, moved up from below the screen
  float rollLength = 0;  // how far it moves until its last line stands in the middle

  void Skip();
  bool done() const { return done_; }

 protected:
  void Frame(float dt) override;

 private:
  float rolled_ = 0;
  float held_ = 0;
  bool done_ = false;
};
