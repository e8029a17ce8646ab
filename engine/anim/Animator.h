#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameTime.h"
#include "engine/Ref.h"
#include "engine/Vec.h"
#include "engine/anim/AnimatorController.h"

class SpriteRenderer;
class Transform;

// Plays an animation set on its object: the state's clip sets the sprite of the object's SpriteRenderer
// and moves and scales the object by the clip's keys; frame events call an operation by name on every
// component of the object. Each frame it first takes at most one transition, then plays on, then takes
// one more (a clip that just ended, or a trigger an event just set), then shows the pose.
//
// A trigger stays set until a transition uses it up or it is reset; it does not lapse at the end of the
// frame. Time runs on the game clock (time scale 0 freezes everything, transitions too) unless the
// clock is set to the real one. Switching the animator or its object off and on again starts it afresh
// in the default state with the default parameter values, unless keepStateOnDisable.
class Animator : public Component {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);

  float speed = 1;
  Clock clock = Clock::Game;
  bool keepStateOnDisable = false;

  // Swaps the animation set. Parameters keep their values by name (where the new set has a parameter
  // of that name and kind); the state goes on, at its time, when the new set has one of that name,
  // else the new set's default state begins.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

  // Unknown names get a log line; without a set they do nothing.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  bool IsTriggerSet(std::string_view name) const { return GetBool(name); }
  // Starts the named state from its beginning, now; false (with a log line) for a state the set lacks.
  bool Play(std::string_view state);

  std::string_view stateName() const;
  bool IsInState(std::string_view state) const { return state_ >= 0 && stateName() == state; }
  float stateTime() const { return static_cast<float>(time_); }
  // Plays of the clip so far: 1 at the end of the first.
  float normalizedTime() const;

  // Written out: the controller goes in through SetController, which starts its state machine.
  void CopyFrom(const Component& other) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Frame(float dt) override;

 private:
  int Parameter(std::string_view name, bool wantBool) const;
  void Reset();
  void Enter(int state);
  bool TryTransition();
  // Calls the events between two times of the state; false when one of them changed the state or
  // switched the animator off.
  bool FireEvents(double from, double to);
  bool FireWindow(const AnimationClip& clip, double from, double to);
  void ApplyPose();
  void Unpose();  // puts the object back where it stood before the keys moved it
  void Follow(const Transform& t);
  SpriteRenderer* Renderer();

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<uint8_t> values_;  // by parameter
  int state_ = -1;
  double time_ = 0;
  uint64_t generation_ = 0;  // grows whenever the state begins anew or the animator stops
  bool resetOnEnable_ = false;
  // Where the object stood when a state with position or scale keys began, and the last pose given.
  bool posed_ = false;
  Vector3 restPosition_, restScale_, lastPosition_, lastScale_;
  Vector2 lastFactor_{1, 1};
  Ref<SpriteRenderer> renderer_;
};
