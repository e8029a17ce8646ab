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

// A fireball thrown to the left. It flies as the right-going one mirrored, but its contact tables
// differ: it passes ground triggers and the boss, and a fireball it bumps sends it back to the pool.
class BulletObjLeft : public Component {
 public:
  static constexpr float kLaunchOffset = -0.11f;
  static constexpr Vector2 kLaunchVelocity{-1.9f, -0.7f};
  static constexpr Vector2 kBounceVelocity{-2.5f, 0.9f};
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

  BL_OPERATIONS(BulletObjLeft, BL_OP(BulletObjLeft, HidenObj), BL_OP(BulletObjLeft, hidenbullet),
                BL_OP(BulletObjLeft, StartAnim))

 protected:
  void Awake() override;

 private:
  void Bounce();
  void ParentRule(const GameObject& touched);
  void BackToPool();
};
