#pragma once
#include <string>

#include "core/HeldWalker.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vec.h"

class Animator;
class AudioClip;
class Body2D;
class BoxCollider2D;
class Collider2D;
class GameObject;
class HeroTarget;
class KitRectCollider;

// What every enemy of a level shares: how it wakes, walks, is stomped, shot, bumped from below,
// cleaned up and killed, how it hurts the hero, and what it reports to the score, the kill count
// and the sounds. Each rule is written once here; a member calls the rules its kind follows and
// fills in, through the hooks, the few places where kinds differ (sounds, labels, points, guards).
//
// An enemy's object carries a dynamic body, the kit's rectangle collider that walks it against the
// level, a trigger box that is its contact area, and an animator.
class Enemy : public Component, public HeldWalker {
 public:
  // A touch counts as a stomp when the enemy's up direction and the contact normal agree by more
  // than the kit's one-sided slope threshold (0.49999997, just below 0.5).
  static constexpr float kStompDot = 0.49999997f;
  static constexpr float kDeathZoneDelay = 2.0f;
  static constexpr float kDeadBodyTime = 3.0f;
  static constexpr float kDeathHop = 1.0f;
  static constexpr float kFlatScale = 0.3f;
  static constexpr float kFlatDrop = 0.05f;  // world units: a flattened walker lies on the ground

  float WalkSpeed = 0.1f;       // impulse along the walking direction each physics step
  bool IsDying = true;          // does not walk: dormant until woken, and from its death on
  int UpScore = 200;            // points for a kill by stomp, fireball or star
  bool isKill = false;          // Kill has run
  bool isCheckColider = false;  // a touch of the hero is being handled
  Ref<Body2D> _body2D;
  Ref<Animator> _animator;
  Ref<KitRectCollider> _smartRect;
  Ref<BoxCollider2D> boxcoli2d;              // the contact area
  const AudioClip* soundieBullet = nullptr;  // the enemy's own death sound

  // The member's death. Public: moving shells call it on the enemies they hit.
  virtual void Kill() = 0;

  // The tag of the hero's object, kept scrambled.
  static std::string HeroTag();
  bool walking() const { return !IsDying; }
  // Woken by the level controller when the intro curtain opens.
  void StartWalking() override { IsDying = false; }

  void KitOff();
  void TriggerOff();
  // A one-shot of an enemy's own clip, on the maker's sound source or else the level's enemy source,
  // at the sound volume; a missing clip plays nothing.
  static void PlayClip(GameObject& maker, const AudioClip* clip);
  // E6's hurt, for every hazard of the level: nothing while the hero's grace lasts; a big hero
  // shrinks; a small one loses a life, after `disarm` (the hazard's own contact area, where its kind
  // switches it off first) so that the dying hero is not touched again.
  static void HurtHero(HeroTarget& hero, Collider2D* disarm = nullptr);
  // A fireball that meets something it cannot harm only bursts.
  static void BurstOnly(GameObject& fireball);

  void OnTriggerEnter(Collider2D& other) override;
  void OnTriggerExit(Collider2D& other) override;
  void OnKitTriggerStay(const KitTriggerHit& hit) override;

 protected:
  void Awake() override;
  void Step(float dt) final;

  // The member's table of what a trigger entering its contact area does.
  virtual void TagEntered(Collider2D& other, const std::string& tag) = 0;
  // A body tagged "Player" left the contact area.
  virtual void PlayerLeft() { isCheckColider = false; }
  // Each physics step: the member's walking (E9 or its own).
  virtual void Walk(float /*dt*/) {}
  // The kit's touch report; members with a hero contact run TouchHero from here.
  virtual void TouchReported(const KitTriggerHit&) {}

  // ---- E6, the hero's touch, with the members' reactions as hooks ----
  // dot and dotLay are the enemy's up and right directions against the contact normal.
  void TouchHero(const KitTriggerHit& hit);
  virtual void ContactMeasured(float /*dot*/, float /*dotLay*/) {}
  virtual bool IsHero(const GameObject& other) const;
  virtual bool IsStomp(float dot) const { return dot > kStompDot; }
  virtual float BounceImpulse() const { return 0; }    // the level hero's stomp bounce
  virtual float RunnerBounce() const { return 0.8f; }  // share of the runner's jumping speed
  // E6's star: the death sound, kit collider off, the label, the points and Kill. Members change
  // the sound and whether the points are paid.
  virtual void StarContact(HeroTarget& hero);
  virtual void StarSound() { PlayOwnSound(); }
  virtual bool StarPays() const { return true; }
  virtual void Stomped(HeroTarget&) {}
  // A side touch the member takes for itself (a shell is kicked); false: the hero is hurt.
  virtual bool SideTouch(HeroTarget&) { return false; }
  virtual void Hurt(HeroTarget& hero) { HurtHero(hero); }
  // The hero's touch through the contact area, for kinds that take no touch reports: a star kills
  // (StarContact), any other touch hurts.
  void HeroEntered(GameObject& other);

  // ---- The rules ----
  // E1 to E5 by tag, as the walkers follow them; the fireball's own handling is the member's Shot.
  void ContractTags(Collider2D& other, const std::string& tag);
  // E5: the fireball bursts with the label, the points, the death sound and Kill.
  virtual void Shot(GameObject& fireball);
  void Wake();                   // E1
  void DestroyAfterDeathZone();  // E2
  void BumpedFromBelow();        // E3
  void SwitchOff();              // E4
  // E5's first half: the fireball bursts and shows UpScore at the enemy (the kind decides the order).
  void BurstFireball(GameObject& fireball);
  // The label without the burst: the fireball flies on, or the kind puts it away itself.
  void LabelOnFireball(GameObject& fireball) const;
  // The walkers' stomp: pay, then lie flat and harmless until the flattened animation ends.
  void PayAndFlatten(HeroTarget& hero);
  // The stomp of kinds that are knocked off upside down instead: pay, the stomped sound and Kill.
  void PayAndKnockOff(HeroTarget& hero);
  // E8. guarded: runs once (isKill); counted: adds to the saved kill count; kitOff: falls through.
  void Die(bool hop, bool guarded = true, bool counted = true, bool kitOff = true);
  // E9, the whole walking step: unless dying, turn back at a wall (and, with `ledges`, where the
  // ground ends under its leading corner) and push on; true when it turned.
  bool WalkOn(bool ledges = false);
  // E9's turn: back when the leading (left) side touches; true when it turned.
  bool TurnAtWall();
  void TurnBack();
  void PushOn();  // the walking impulse towards its own left

  // ---- What the rules report ----
  void PayPoints() const;                // UpScore to the run's score
  void LabelAt(HeroTarget& hero) const;  // UpScore floating at the enemy
  void PlayOwnSound();                   // soundieBullet
  static void PlayStompSound();          // the level's stomped sound
  static void PlayHitSound();            // the level's knocked-out sound
  void SetTriggerOffset(Vector2 offset);
  Vector3 Position() const;

 private:
  // A touch of the hero ends when his box no longer overlaps the contact area, also when the
  // engine saw no overlap begin (a stomp can bounce him off within one step): else the enemy would
  // ignore him for good.
  void ReleaseContactIfApart();
  Ref<GameObject> touching_;
};
