/*
 * Drives the hero's animation as a small state machine. Each Frame first publishes the state
 * chosen in the frame before, then mirrors the sprite and chooses the next state from the
 * controller and input. Publishing calls the listeners in OnStateChanged, and the one added in
 * Awake swaps the animator's triggers. StateDie and ChangeStateRun go round this one-frame wait.
 */
#include "player/PlatformCharacterAnimator.h"

#include <cmath>

#include "core/AudioControler.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "player/PlatformCharacterController.h"
#include "player/PlatformCharacterInput.h"

// The names must stay in the order of eState, as the value is the index: 7 gives "Runing". A value
// out of range falls back to "Idle".
std::string_view PlatformCharacterAnimator::StateName(eState state) {
  static constexpr std::string_view names[] = {"Idle",     "Walking",      "Jumping", "Falling",
                                               "Climbing", "ClimbingIdle", "Dying",   "Runing"};
  const auto i = static_cast<size_t>(state);
  return i < std::size(names) ? names[i] : names[0];
}

void PlatformCharacterAnimator::Awake() {
  _input = gameObject().GetComponent<PlatformCharacterInput>();
  m_platformCtrl = gameObject().GetComponent<PlatformCharacterController>();
  m_animator = gameObject().GetComponent<Animator>();
  OnStateChanged.push_back(
      [](PlatformCharacterAnimator& self, eState from, eState to) { self.AnimatorListener(from, to); });
}

void PlatformCharacterAnimator::AnimatorListener(eState from, eState to) {
  Animator* a = m_animator.get();
  if (!a) return;
  // Reset comes before set: when recheckState sends the same state as from and to, the trigger
  // still ends up set.
  a->ResetTrigger(StateName(from));
  a->SetTrigger(StateName(to));
}

void PlatformCharacterAnimator::Publish(eState from, eState to) {
  // A copy, so that a listener may add another one.
  const std::vector<OnStateChangedDelegate> listeners = OnStateChanged;
  for (const auto& l : listeners)
    if (l) l(*this, from, to);
}

void PlatformCharacterAnimator::Frame(float) {
  if (m_state != m_nextState || recheckState) {
    recheckState = false;
    const eState old = m_state;
    m_state = m_nextState;
    Publish(old, m_state);
  }
  PlatformCharacterController* ctrl = m_platformCtrl.get();
  if (!ctrl) return;
  using A = eControllerActions;
  Transform& t = transform();
  Vector3 s = t.localScale();
  // Taking the size without its sign keeps repeated turns stable: with a right-facing sprite, 2
  // becomes -2 for Left and 2 again for Right. Left wins when both are held.
  const float size = std::fabs(s.x);
  if (ctrl->GetActionState(A::Left)) {
    s.x = IsSpriteFacingRight ? -size : size;
    t.setLocalScale(s);
  } else if (ctrl->GetActionState(A::Right)) {
    s.x = IsSpriteFacingRight ? size : -size;
    t.setLocalScale(s);
  }

  if (ctrl->IsClimbing()) {
    const bool moving = ctrl->GetActionState(A::Right | A::Left | A::Up | A::Down);
    m_nextState = moving ? eState::Climbing : eState::ClimbingIdle;
    // Climbing skips everything below, including the dying check.
    return;
  }
  PlatformCharacterInput* input = _input.get();
  const bool dying = input && input->isDie;
  if (ctrl->IsGrounded()) {
    if (dying) m_nextState = eState::Dying;
    else if (input && input->ischecks) {
      m_nextState = eState::Runing;
      return;  // the run dust stays
    } else {
      m_nextState = ctrl->GetActionState(A::Right | A::Left) ? eState::Walking : eState::Idle;
    }
  } else {
    // A vertical speed of exactly 0 in the air counts as Falling.
    if (dying) m_nextState = eState::Dying;
    else m_nextState = ctrl->PlatformCharacterPhysics().VSpeed() > 0 ? eState::Jumping : eState::Falling;
  }
  if (m_nextState != eState::Dying && input) input->StopeffSpeedUp();
}

void PlatformCharacterAnimator::ChangeStateIdle() {
  if (PlatformCharacterInput* input = _input.get()) input->StopeffSpeedUp();
}

void PlatformCharacterAnimator::StateDie() {
  // Listeners hear of the death at once; m_state itself changes in the next Frame.
  m_nextState = eState::Dying;
  Publish(m_state, eState::Dying);
}

// Talks straight to the animator: m_state does not change and the listeners are not told.
void PlatformCharacterAnimator::ChangeStateRun() {
  Animator* a = m_animator.get();
  if (!a) return;
  a->ResetTrigger("Idle");
  a->ResetTrigger("Falling");
  a->SetTrigger("Runing");
}

void PlatformCharacterAnimator::PlauAudioJump() {
  if (AudioControler* sound = AudioControler::Instance()) sound->AudioJump();
}
