#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/LevelHero.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"
#include "engine/Vec.h"

class Animator;
class AnimatorController;
class AudioClip;
class BulletObj;
class BulletObjLeft;
class Body2D;
class GameObject;
class KitRectCollider;
class ParticleEmitter;
class PixelText;
class SmartPlatformController;

// The level hero's life: size, fire power, grace and star, the looks that go with them, the two
// fireball pools, death and the hand-over to the game-over form, the on-screen controls switch and
// the floating score labels. Enemies, blocks and items read its flags and call it when they touch
// the hero; hurting, growing and dying happen only here.
class EventPlayer : public LevelHero {
 public:
  static constexpr float kBigScale = 0.0023611111f;
  static constexpr float kSmallScale = 0.0018055560f;
  static constexpr int kScoreLabels = 8;

  // The tag of the hero's child that bumps the hidden coin and power-up blocks.
  static std::string BoxHidenBumpTag();

  Ref<SmartPlatformController> smartCtrl;
  Ref<Animator> _animatorplayer;
  std::shared_ptr<const AnimatorController> animDefaul;
  Ref<GameObject> EffDefenseDie;            // template: shown on the hero when he shrinks
  Ref<GameObject> EffDefense, EffComplete;  // held for the set-up
  bool IsResetState = false;
  Ref<GameObject> GroupBullet;
  Ref<KitRectCollider> _smartRec2d;
  Ref<Body2D> _rigibody;
  bool stateIsSmall = true;
  bool unDying = false;
  float TimeunDying = 20.0f;
  bool IsGun = false;
  bool IsMapWater = false;
  bool isToMapWater = false;
  Ref<GameObject> _Dpad, _BtnGun, _BtnJump;
  Ref<GameObject> layerWater, TopWater;
  bool isDisableCamera = true;
  std::vector<Ref<GameObject>> Children;
  std::vector<Ref<BulletObj>> buillet_Right;
  std::vector<Ref<BulletObjLeft>> buillet_Left;
  Ref<GameObject> boxCheckTop;
  int countgunRight = 0;
  int countgunLeft = 0;
  const AudioClip* audioGun = nullptr;
  bool isDie = false;
  Ref<ParticleEmitter> partiSysSmoke;
  Ref<GameObject> grouplbScore;
  std::vector<Ref<PixelText>> listlbscore;
  int countlbscore = 0;

  void LoadValuePlayer() override;
  void ZoomBigPlayer() override;
  void ZoomSmallPlayer();
  void ActionDie();
  void DropDie();
  void ActionGun();
  void Showlbscore(const std::string& text, Vector3 position) override;
  bool IsSmall() const override { return stateIsSmall; }
  bool HasFire() const override { return IsGun; }
  bool HasStar() const override { return unDying; }
  void EnableControl();
  void DisEnableControl();
  void ShowBoxCheckTop();
  void HidenBoxCheckTop();
  void RunSmoke();
  void StopeffSpeedUp();
  void ResetStatePlayerFromWater();
  void ResetStatePlayerFromPlaneToWater();
  void ResetStateisSmall();
  void delayResetisState() { IsResetState = false; }
  void ReloadGamePlay();
  // Shows one of the controller's animation sets, in the pictures of the hero's size.
  void ApplyAnimationSet(const std::shared_ptr<const AnimatorController>& set);


  BL_OPERATIONS(EventPlayer, BL_OP(EventPlayer, delayResetisState), BL_OP(EventPlayer, ReloadGamePlay),
                BL_OP(EventPlayer, RunSmoke), BL_OP(EventPlayer, StopeffSpeedUp), BL_OP(EventPlayer, HidenBoxCheckTop),
                BL_OP(EventPlayer, ShowBoxCheckTop))

 protected:
  void Awake() override;

 private:
  void Die(bool withPose);
  void RefreshLook();
  // The normal or fire set of the map the hero is on (land or water).
  std::shared_ptr<const AnimatorController> LandSet(bool fire) const;
  void TweenScale(float size);
  Sequence DeathSequence();

  std::shared_ptr<const AnimatorController> lookSet_;  // the set last asked for, before the size
};
