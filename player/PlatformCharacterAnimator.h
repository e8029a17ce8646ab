#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

class Animator;
class PlatformCharacterController;
class PlatformCharacterInput;

// Decides the runner hero's movement state from its controller and input each frame, publishes it
// one frame later, and turns the picture towards the direction held. State names are the animator's
// trigger names: a change from A to B resets trigger A and sets trigger B.
class PlatformCharacterAnimator : public Component {
 public:
  enum class eState {
    Idle = 0,
    Walking = 1,
    Jumping = 2,
    Falling = 3,
    Climbing = 4,
    ClimbingIdle = 5,
    Dying = 6,
    Runing = 7
  };
  using OnStateChangedDelegate = std::function<void(PlatformCharacterAnimator&, eState, eState)>;
  static std::string_view StateName(eState state);

  bool isRun = false;
  bool recheckState = false;  // the next frame sends the current state again
  std::vector<OnStateChangedDelegate> OnStateChanged;
  bool IsSpriteFacingRight = true;
  eState m_state = eState::Idle;
  eState m_nextState = eState::Idle;
  Ref<PlatformCharacterController> m_platformCtrl;
  Ref<Animator> m_animator;
  Ref<PlatformCharacterInput> _input;

  void ChangeStateIdle();
  void StateDie();
  void ChangeStateRun();
  void PlauAudioJump();

  BL_OPERATIONS(PlatformCharacterAnimator, BL_OP(PlatformCharacterAnimator, PlauAudioJump))

 protected:
  void Awake() override;
  void Frame(float dt) override;

 private:
  void Publish(eState from, eState to);
  void AnimatorListener(eState from, eState to);
};
