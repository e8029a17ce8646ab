#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vec.h"
#include "player/PlatformCharacterController.h"

class Animator;
class AnimatorController;
class Body2D;
class Collider2D;
class GameObject;
class KitRectCollider;
class Label;
class ParticleEmitter;
class PlatformCharacterAnimator;

// Plays the practice run's runner hero on top of its movement controller: the on-screen controls,
// the keyboard or a gamepad become action flags, and the trigger areas it meets (power-ups, hazards,
// pipes, the checkpoint and the castle) act on it in a reduced form of the level hero's: no score
// labels and no flag, a death leaves the run for a menu, and the castle restarts it one notch faster.
class PlatformCharacterInput : public Component {
 public:
  enum class eInputMode { Keyboard = 0, Gamepad = 1, Dpad = 2 };
  enum class eStateClick { LeftPress = 0, RightPress = 1, Idle = 2 };

  // Scenes the run leaves for: a death, and a fall (after an interstitial).
  static constexpr const char* kDeathScene = "MenuMap";
  static constexpr const char* kFallScene = "Menu";
  // What each end area adds to the run's top speed.
  static constexpr float kSpeedStep = 0.2f;

  float timeLeft = 400.0f;
  bool isStartTime = false;
  int ScoreEatCoin = 200;
  int ScoreEatGreenMushRoom = 1000;
  int ScoreEatRedMushRoom = 1000;
  int ScoreEatStar = 1000;
  int ScoreEatFlower = 1000;
  Ref<PlatformCharacterAnimator> charAnimator;
  std::shared_ptr<const AnimatorController> animsuper, animDefaul;
  // The big hero's own pictures, when the art has them; otherwise growing keeps the normal set.
  std::shared_ptr<const AnimatorController> animBig;
  Ref<GameObject> _camera;
  Ref<GameObject> EffDefense, EffDefenseDie;
  bool stateIsSmall = true;
  bool unDying = false;
  bool IsResetState = false;
  bool IsGun = false;
  float TimeunDying = 15.0f;
  float speedup = 0;
  float speeddefault = 0;
  bool ispressUpspeeds = false;
  bool ischecks = false;
  bool isSitDown = false;
  bool isOutput = false;
  Ref<Body2D> _rigibody;
  bool isToLeft = true;
  bool isToRight = true;
  Ref<Animator> _animatorplayer;
  Ref<KitRectCollider> _smartColloder;
  int numInputOutput = 0;
  eInputMode InputMode = eInputMode::Gamepad;
  eStateClick isClickControl = eStateClick::LeftPress;
  bool UseAxisAsSpeedFactor = true;
  float AxisMovingThreshold = 0.2f;
  Ref<PlatformCharacterController> m_platformCtrl;
  float _postIpXFlagPipe = 0;
  Ref<ParticleEmitter> partiSysSmoke;
  Ref<Label> lbsocre;
  int countgunRight = 0;
  int countgunLeft = 0;
  // Held for the set-up; the runner's behaviour does not use them.
  Ref<GameObject> boxCheckTop, EffComplete, Dpad, JumpObj, GunObj;
  bool isFlagDrop = false;
  bool isDie = false;
  // The hero's size at each state (the art's own scale) and how far a pipe ride carries him.
  float sizeBig = 0.85f, sizeSmall = 0.65f;
  float pipeRideDistance = 100.0f;
  static constexpr float kPipeRideSeconds = 2.5f;
  static constexpr float kZoomSeconds = 0.2f;
  static constexpr float kGraceSeconds = 2.0f;
  static constexpr float kSpeedResetDelay = 0.7f;
  static constexpr float kFallReloadDelay = 1.5f;

  // ---- Control handlers (the on-screen controls) ----
  void ToLefftEnter();
  void ToRightEnter();
  void ToExit();
  void JumpEnter();
  void JumpExit();
  void StartRun();
  void StartJump();
  void CheckMovePlayerRight();
  void CheckMovePlayerLeft();
  void ResetToLeftToRight() { isToLeft = isToRight = true; }
  void SpeedUp();
  void ResetSpeed();
  void isCheckPress() { ispressUpspeeds = true; }
  void ResetSpeedPlayer();
  void ToDown();

  // ---- Life ----
  void ActionDie();
  void DropDie();
  void ReloadGamePlay();
  void ZoomBigPlayer();
  void ZoomSmallPlayer();
  void ResetStateisSmall();
  void delayResetisState() { IsResetState = false; }
  void HidenDefensePlayer();
  void StopeffSpeedUp();
  void RunSmoke();
  void Showlbscore(const std::string&, Vector3) {}
  void EventFlag(GameObject*, int) {}
  bool ridingPipe() const { return riding_; }

  void OnTriggerEnter(Collider2D& other) override;
  void OnTriggerStay(Collider2D& other) override;
  void OnTriggerExit(Collider2D& other) override;
  void CopyFrom(const Component& other) override;

  BL_OPERATIONS(PlatformCharacterInput, BL_OP(PlatformCharacterInput, isCheckPress),
                BL_OP(PlatformCharacterInput, ResetSpeedPlayer), BL_OP(PlatformCharacterInput, delayResetisState),
                BL_OP(PlatformCharacterInput, HidenDefensePlayer), BL_OP(PlatformCharacterInput, ReloadGamePlay),
                BL_OP(PlatformCharacterInput, StartRun), BL_OP(PlatformCharacterInput, StartJump),
                BL_OP(PlatformCharacterInput, RunSmoke), BL_OP(PlatformCharacterInput, StopeffSpeedUp))

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Step(float dt) override;

 private:
  void SetFlag(eControllerActions action, bool on);
  void PollKeyboard(const class Input& in);
  void PollGamepad(const class Input& in);
  void SetCameraFollow(bool on);
  void Hide(Collider2D& item);
  void ShowLook();
  void ScaleTo(float size);
  void EatSound();
  void BeginRide(bool down);
  void EndRide(bool down);
  void LoadScene(const std::string& name);

  bool riding_ = false;
};
