#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vec.h"
#include "player/HeroAreas.h"
#include "player/HeroClimbing.h"
#include "player/HeroLevelEnd.h"
#include "player/HeroPipeRide.h"

class AnimatorController;
class Animator;
class AudioClip;
class Body2D;
class Collider2D;
class EventPlayer;
class GameObject;
class KitRectCollider;
class SpriteRenderer;

// Moves the level hero: the on-screen controls (and C, Z, arrows on desktop) walk, run, jump, swim,
// drop and climb him, and every state change goes to the animator. Each step the walking and the
// jump displacements are added to the position directly; the body only adds gravity and its drag,
// which is set per situation to shape falls and braking. Also runs the level clock.
//
// This class is what the rest of the game talks to, and it keeps all of the hero's movement state.
// The jobs beside walking and jumping are done by its parts: HeroClimbing (ladders), HeroAreas (the
// trigger areas by tag: pickups, hazards, pipe markers, water), HeroPipeRide (pipes and the switch
// to and from the water map) and HeroLevelEnd (flag and castle).
class SmartPlatformController : public Component {
 public:
  // Value names are also the animator's trigger names.
  enum class eState {
    Idle = 0,
    Walking = 1,
    Jumping = 2,
    Falling = 3,
    Climbing = 4,
    ClimbingIdle = 5,
    Dying = 6,
    Runing = 7,
    SitDown = 8
  };
  enum class eStateClick { LeftPress = 0, RightPress = 1, Idle = 2 };
  using OnStateChangedDelegate = std::function<void(SmartPlatformController&, eState, eState)>;
  static std::string_view StateName(eState state);

  // ---- Controls ----
  bool isToJump = false;
  bool isToJumpUp = false;
  bool isToLeft = false;
  bool isToRight = false;
  Ref<EventPlayer> evtPlayer;
  const AudioClip* audioJummpWater = nullptr;
  const AudioClip* audioJummpDefaul = nullptr;
  const AudioClip* audioJummpBig = nullptr;  // when set, the big hero's jump on land
  bool ispressUpspeeds = false;
  bool ischecks = false;
  bool isShitdowning = false;
  std::vector<OnStateChangedDelegate> OnStateChanged;
  bool IsSpriteFacingRight = true;

  // ---- Tuning (defaults of a new component; the prefab sets the game's values) ----
  float JumpSpeed = 5.0f;
  float SwimmingJumpSpeed = 4.0f;
  float SwimmingWalkSpeed = 0.7f;
  float SwimmingFallingSpeed = 0.2f;
  float CutJumpSpeedLimit = 2.0f;
  float JumpDragFactor = 0.2f;
  float WalkSpeed = 2.0f;
  float WalkAcc = 0.2f;
  float WalkReactivity = 0.1f;
  float SpeedWalkDefaul = 0.7f;
  float SpeedRun = 1.0f;
  float ClimbingSpeed = 1.0f;
  float PlatformDropTime = 0.15f;
  float SwimmingDrag = 25.0f;
  float FallingJumpTolerance = 0.1f;
  bool IsStuckKills = true;
  uint32_t WaterLayers = 0;
  uint32_t ClimbingLayers = 0;

  // ---- Partners, found at creation ----
  Ref<Body2D> m_body2D;
  Ref<KitRectCollider> m_smartRectCollider;
  Ref<SpriteRenderer> m_spriteRenderer;
  Ref<Animator> m_animator;

  // ---- Movement state ----
  Vector3 m_walkVeloc{0, 0, 0};
  float m_jumpSpeed = 0;
  float m_walkingDrag = 0;
  float m_fallingJumpToleranceTimer = 0;
  bool m_jumpReleased = true;
  eState m_state = eState::Idle;
  eState m_nextState = eState::Idle;
  bool m_isGrounded = true;
  std::optional<Vector3> lastGround_;  // where the ground test last found him standing
  bool m_isSwimming = false;
  bool m_isClimbing = false;
  Ref<Collider2D> m_currentClimbingCollider;
  float m_savedGravScale = 1;
  uint32_t m_savedOneWayCollisionDown = 0;
  float m_platformDropTimer = 0;
  bool m_skipFirstFixedUpdate = true;
  bool isStartTime = true;
  static constexpr float kLevelTime = 403.0f;
  float timeLeft = kLevelTime;
  eStateClick isClickControl = eStateClick::LeftPress;
  std::shared_ptr<const AnimatorController> animsuper, animdefaul, animSuperWater, animdefaulWater, animDefaul;
  // The small hero's pictures of animdefaul and animdefaulWater (the size is a look of its own).
  std::shared_ptr<const AnimatorController> animsmall, animsmallWater;

  // ---- Pickups, hazards, pipes and level end ----
  int ScoreEatCoin = 200;
  int ScoreEatGreenMushRoom = 1000;
  int ScoreEatRedMushRoom = 1000;
  int ScoreEatStar = 1000;
  int ScoreEatFlower = 1000;
  float TimeunDying = 20.0f;
  Ref<GameObject> EffDefense;   // template: star sparkle
  Ref<GameObject> EffComplete;  // template: level-complete effect
  Ref<GameObject> _camera;      // the main camera, with its CameraFollow
  Ref<GameObject> JumpObj, GunObj;
  bool isFlagDrop = false;
  float flagSeconds = -1;  // the level's clock when he caught the flag; below 0 until then
  bool isSitDown = false;
  bool isOutput = false;
  int numInputOutput = 0;
  float _postIpXFlagPipe = 0;
  int _outputNumChangeBg = 0;

  // ---- Control handlers (on-screen controls: press / release) ----
  void ToLefEnter() { isToLeft = true; }
  void ToLefExit() { isToLeft = false; }
  void ToRightEnter() { isToRight = true; }
  void ToRightExit() { isToRight = false; }
  void ToExitDpad() { isToLeft = isToRight = false; }
  void JumpEnter() { isToJump = isToJumpUp = true; }
  void JumpExit() { isToJump = isToJumpUp = false; }
  void ToGunEnter();
  void SpeedUp();
  void ResetSpeed();
  void isCheckPress() { ispressUpspeeds = true; }
  void ResetSpeedPlayer();
  void SitDownEnter();

  // ---- Other operations ----
  void Kill();
  void SetNextState(eState state) { m_nextState = state; }
  eState State() const { return m_state; }
  bool IsGrounded() const { return m_isGrounded; }
  // The pits' assist: puts the hero back where he last stood on ground, at rest. False when he never stood.
  bool SetBackOnGround();
  bool IsClimbing() const { return m_isClimbing; }
  bool IsSwimming() const { return m_isSwimming; }
  void StartClimbing();
  void StopClimbing();
  Collider2D* GetClimbingColliderBelow(float factor);
  Collider2D* GetClimbingColliderAbove();
  void InvisiblePlayer() {}
  void EventFlag(GameObject* objFlag, int numcoin);
  void ReloadGamePlay();
  void HidenDefensePlayer();


  // Trigger areas by tag; the kit's side and squeeze reports.
  void OnTriggerEnter(Collider2D& other) override;
  void OnTriggerExit(Collider2D& other) override;
  void OnKitSideCollision(const KitSideCollision& collision) override;
  void OnKitSmartCollision(const KitSmartCollision& collision) override;

  BL_OPERATIONS(SmartPlatformController, BL_OP(SmartPlatformController, isCheckPress),
                BL_OP(SmartPlatformController, ResetSpeedPlayer), BL_OP(SmartPlatformController, ReloadGamePlay),
                BL_OP(SmartPlatformController, HidenDefensePlayer), BL_OP(SmartPlatformController, SitDownEnter),
                BL_OP(SmartPlatformController, InvisiblePlayer))

 protected:
  void Awake() override;
  void Frame(float dt) override;
  void Step(float dt) override;

 private:
  friend class HeroAreas;
  friend class HeroClimbing;
  friend class HeroLevelEnd;
  friend class HeroPipeRide;

  // v turned by degrees about z: from the hero's own frame to the world's.
  static Vector2 Rotate(Vector2 v, float degrees);
  void Publish(eState from, eState to);
  void AnimatorListener(eState from, eState to);
  void PlayJumpSound(const AudioClip* clip);
  void WriteClock();
  void SetCameraFollow(bool on);
  float GravityY() const;

  bool fireHeld_ = false;  // the fire control is held (on screen, or the key)
  HeroClimbing climbing_{*this};
  HeroAreas areas_{*this};
  HeroPipeRide pipes_{*this};
  HeroLevelEnd levelEnd_{*this};
};
