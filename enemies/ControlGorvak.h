#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vec.h"

class GameObject;
class Transform;

// A fire launcher: no body and no AI, it breathes the boss's fire from where it stands whenever its
// animation calls Gun. The boss breathes through the same two helpers below.
class ControlGorvak : public Component {
 public:
  static constexpr float kFlightTime = 3.0f;
  // Where a breath leaves the mouth and how far it flies, in the launcher's parent's units.
  static constexpr Vector2 kMouth{-45, 30};
  static constexpr float kReach = 1500;
  static constexpr int kFires = 4;

  int numberGun = 0;                        // the next fire object of listBuilet (0, 1, 2, 3, 0, ...)
  std::vector<Ref<GameObject>> listBuilet;  // at least four; siblings of the launcher

  // Called by the launcher's animation at the firing moment.
  void Gun();
  void MoveGun(GameObject& obj);

  // The flight shared with the boss: obj is switched on and tweened, in the local space of the
  // launcher's parent, from its mouth to far off towards negative x over kFlightTime, then off.
  // A fire still flying restarts.
  static void Fly(GameObject& obj, const Transform& launcher);
  // The next fire object in turn; false when listBuilet has none there.
  static bool Breathe(std::vector<Ref<GameObject>>& fires, int& number, const Transform& launcher);


  BL_OPERATIONS(ControlGorvak, BL_OP(ControlGorvak, Gun))
};
