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

// A fireball thrown to the right: launched from the hero, it falls, bounces on the ground and bursts on
// walls, blocks and other fireballs; it goes back to its pool 1.2 s after the launch. Enemies decide
// for themselves what it does to them (they call StartAnim and Showlbscore).
class BulletObj : public Component {
 public:
  static constexpr float kLaunchOffset = 0.11f;
  static constexpr Vector2 kLaunchVelocity{1.9f, -0.7f};
  static constexpr Vector2 kBounceVelocity{2.5f, 0.9f};
  static constexpr float kLifetime = 1.2f;

  Ref<Body2D> _rigi;
  Ref<EventPlayer> evPlayer;
  Ref<Animator> CtrAnim;
  Ref<SpriteRenderer> sp;
  const Sprite* spdefaul = nullptr;
  Ref<GameObject> _particle, eff;

  void StartBuillet(const Transform& Player_trans);
  void StartAnim();
  void Showlbscore(int upscore, Vector3 tran);
  void HidenObj();
  void hidenbullet();

  void OnTriggerEnter(Collider2D& other) override;
  void OnCollisionEnter(const Collision2D& collision) override;

  BL_OPERATIONS(BulletObj, BL_OP(BulletObj, HidenObj), BL_OP(BulletObj, hidenbullet), BL_OP(BulletObj, StartAnim))

 protected:
  void Awake() override;

 private:
  void Bounce();
  // The tile rule for tags the tables do not list: the parent's tag decides.
  void ParentRule(const GameObject& touched);
};
