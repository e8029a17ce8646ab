#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vec.h"

class Animator;
class Body2D;
class EventPlayer;
class GameObject;
class SpriteRenderer;
class Transform;
struct Sprite;

// The flight both fireballs share: launched from the hero it falls, bounces, bursts in place and goes
// back to its pool 1.2 s after the launch. BulletObj and BulletObjLeft add the direction and their own
// tables of what a touch does.
class Fireball : public Component {
 public:
  static constexpr float kLaunchOffset = 0.11f;  // ahead of the hero
  // The hero's position is at his feet; the throw leaves from his hands.
  static constexpr float kLaunchHeight = 0.1f;
  static constexpr Vector2 kLaunchVelocity{1.9f, -0.7f};
  static constexpr Vector2 kBounceVelocity{2.5f, 0.9f};
  static constexpr float kLifetime = 1.2f;

  Ref<Body2D> _rigi;  // set up with the object
  Ref<EventPlayer> evPlayer;
  Ref<Animator> CtrAnim;
  Ref<SpriteRenderer> sp;
  const Sprite* spdefaul = nullptr;
  Ref<GameObject> _particle, eff;  // held for the set-up

  // +1 for a right-going fireball, -1 for a left-going one.
  float direction() const { return direction_; }

  void StartBuillet(const Transform& Player_trans);
  void StartAnim();
  void Showlbscore(int upscore, Vector3 tran);
  void HidenObj();
  void hidenbullet();


  BL_OPERATIONS(Fireball, BL_OP(Fireball, HidenObj), BL_OP(Fireball, hidenbullet), BL_OP(Fireball, StartAnim))

 protected:
  explicit Fireball(float direction) : direction_(direction) {}
  void Awake() override;
  void Bounce();
  // For tags a table does not list: the parent's tag decides (the tile map that owns the tile).
  void ParentRule(const GameObject& touched);

 private:
  float direction_;
};
