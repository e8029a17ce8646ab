#pragma once
#include <cstdint>
#include <functional>

#include "engine/Ease.h"
#include "engine/Vec.h"

class GameObject;

// Tweens of UI objects on the real clock, so forms slide, pop and fade while the game clock is
// stopped. Positions are layout units (y down); alpha reaches every Widget on the object. A new tween
// of the same kind on an object replaces the old one, whose callback then never runs.
class UiTween {
 public:
  static uint64_t Move(GameObject& g, Vector2 to, float seconds, std::function<void()> onFinished = {},
                       Ease ease = Ease::OutCubic, float delay = 0);
  static uint64_t Scale(GameObject& g, float to, float seconds, std::function<void()> onFinished = {},
                        Ease ease = Ease::OutBack, float delay = 0);
  static uint64_t Fade(GameObject& g, float to, float seconds, std::function<void()> onFinished = {},
                       Ease ease = Ease::Linear, float delay = 0);
  static void Stop(GameObject& g);
};
