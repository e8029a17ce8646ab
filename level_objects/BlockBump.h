#pragma once
#include <string_view>

#include "engine/Ref.h"

class Component;
class EventPlayer;
class GameObject;

// What the blocks share when they are bumped: the block object above the bump area, the hero behind
// the sensor that bumped, the bump sensor's 0.3 s on top of the block, and switching level pieces on
// and off when they are set.
class BlockBump {
 public:
  static constexpr float kSensorSeconds = 0.3f;

  // The block object: the parent of the bump area, or the area itself when it stands alone.
  static GameObject& BlockObject(const Component& bumpArea);
  // The hero's life component on the parent of the object that bumped, or none.
  static EventPlayer* HeroOf(const GameObject& bumper);
  // Switches the sensor on and (again) schedules the block's EnableCheckMushroom in 0.3 s, so the
  // sensor stays on for 0.3 s after the latest bump.
  static void RaiseSensor(Component& block, const Ref<GameObject>& sensor);
  static void SetOn(const Ref<GameObject>& object, bool on);
};
