#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vec.h"
#include "player/PlatformCharacterPhysics.h"

class Collider2D;
class GameObject;
class KitRectCollider;

// Bit flags of what the character is asked to do in the next step.
enum class eControllerActions : uint8_t {
  None = 0,
  Right = 1,
  Left = 2,
  Up = 4,
  Down = 8,
  Jump = 16,
  PlatformDropDown = 32
};
constexpr eControllerActions operator|(eControllerActions a, eControllerActions b) {
  return static_cast<eControllerActions>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr eControllerActions operator&(eControllerActions a, eControllerActions b) {
  return static_cast<eControllerActions>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
constexpr eControllerActions operator^(eControllerActions a, eControllerActions b) {
  return static_cast<eControllerActions>(static_cast<uint8_t>(a) ^ static_cast<uint8_t>(b));
}
constexpr eControllerActions operator~(eControllerActions a) {
  return static_cast<eControllerActions>(~static_cast<uint8_t>(a) & 63);
}
constexpr bool Any(eControllerActions a) { return a != eControllerActions::None; }

// Moves the runner hero by its movement record: the action flags walk, jump, drop and climb it, the
// record integrates gravity and drag, and the collision kit's collider on the same object resolves
// what it meets. Flags set now are seen at the next step.
class PlatformCharacterController : public Component {
 public:
  float m_maxSlope = 45;
  float m_platformDropTime = 0.1f;
  float m_maxWalkingSpeed = 0;
  float m_walkingAcc = 12;
  float m_walkingDrag = 8;
  float m_jumpingSpeed = 2;
  float m_jumpingTime = 0.5f;
  float m_jumpingAcc = 5;
  float m_airborneAcc = 8;
  bool m_isGrounded = false;
  float m_slopeAngle = 0;
  Vector3 m_prevPos{0, 0, 0};
  Vector3 m_realVelocity{0, 0, 0};
  float m_groundDist = 0;
  float m_horSpeedScale = 1;
  float m_verSpeedScale = 1;
  eControllerActions m_actionFlags = eControllerActions::None;
  eControllerActions m_prevActionFlags = eControllerActions::None;
  eControllerActions m_actionChanged = eControllerActions::None;
  float m_jumpingTimer = -1;
  uint32_t m_savedOneWayCollisionDown = 0;
  float m_platformDropTimer = 0;
  ::PlatformCharacterPhysics m_platformPhysics;
  Ref<KitRectCollider> m_smartCollider;
  Ref<GameObject> IsCheckTop;  // the head sensor, switched on at every jump start
  float m_climbingSpeed = 1;
  uint32_t m_climbingLayers = 0;
  float m_ladderWidthFactor = 2;
  bool m_isClimbing = false;
  Ref<Collider2D> m_currentClimbingCollider;

  void SetActionState(eControllerActions action, bool value);
  bool GetActionState(eControllerActions action) const { return Any(m_prevActionFlags & action); }
  bool GetIfActionHasChanged(eControllerActions action) const { return Any(m_actionChanged & action); }

  ::PlatformCharacterPhysics& PlatformCharacterPhysics() { return m_platformPhysics; }
  float JumpingSpeed() const { return m_jumpingSpeed; }
  void JumpingSpeed(float v) { m_jumpingSpeed = v; }
  float MaxWalkingSpeed() const { return m_maxWalkingSpeed; }
  void MaxWalkingSpeed(float v) { m_maxWalkingSpeed = v; }
  float WalkingAcc() const { return m_walkingAcc; }
  float WalkingDrag() const { return m_walkingDrag; }
  float AirborneAcc() const { return m_airborneAcc; }
  float JumpingAcc() const { return m_jumpingAcc; }
  float JumpingAccTime() const { return m_jumpingTime; }
  float PlatformDropTime() const { return m_platformDropTime; }
  float MaxSlope() const { return m_maxSlope; }
  void MaxSlope(float degrees);
  bool IsGrounded() const { return m_isGrounded; }
  float SlopeAngle() const { return m_slopeAngle; }
  Vector3 RealVelocity() const { return m_realVelocity; }
  float GroundDist() const { return m_groundDist; }
  float ClimbingSpeed() const { return m_climbingSpeed; }
  uint32_t ClimbingLayers() const { return m_climbingLayers; }
  float ClimbingLadderWidthFactor() const { return m_ladderWidthFactor; }
  bool IsClimbing() const { return m_isClimbing; }
  float HorizontalMovingAcc() const { return m_isGrounded ? m_walkingAcc : m_airborneAcc; }
  float HorizontalSpeedScale() const { return m_horSpeedScale; }
  void HorizontalSpeedScale(float v) { m_horSpeedScale = v < 0 ? 0 : v; }
  float VerticalSpeedScale() const { return m_verSpeedScale; }
  void VerticalSpeedScale(float v) { m_verSpeedScale = v < 0 ? 0 : v; }

  // The runner's speed-up and its end.
  void CountUpspeed(float speedup) { m_maxWalkingSpeed = speedup; }
  void ResetSpeed(float speeddefault) { m_maxWalkingSpeed = speeddefault; }

  // Smallest distance from the collider's bottom skin down to something solid; max float for none.
  float GroundDistance();

  void OnKitSideCollision(const KitSideCollision& collision) override;

 protected:
  void Awake() override;
  void Step(float dt) override;

 private:
  bool Has(eControllerActions a) const { return Any(m_prevActionFlags & a); }
  bool LadderStep(float dt);  // true while on a ladder after it
  Collider2D* LadderProbe(bool below, float factor);
  void StartClimbing(Collider2D* ladder);
  void StopClimbing();
  void SetPosition(Vector3 p);
};
