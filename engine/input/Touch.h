#pragma once
#include <cstdint>

#include "engine/Vec.h"

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

// One finger (or the mouse, id -1) on the 1280x720 layout: origin top-left, y down.
struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;
  Vector2 deltaPosition;  // of its last movement (kept while it rests)
  float deltaTime = 0;    // seconds that movement took; 0 when it happened within one frame
  // Layout units per second of the last movement; zero when it took no time.
  Vector2 velocity() const { return deltaTime > 0 ? deltaPosition / deltaTime : Vector2{}; }
  bool operator==(const Touch&) const = default;
};
