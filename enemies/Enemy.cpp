/*
 * Carries the shared rules of an enemy's life, from finding its components to its delayed
 * destruction. Each step first ends a hero contact that is over, then lets the member walk.
 * Trigger entries go to the member by tag and kit touches through TouchReported; from there
 * TouchHero sorts a touch into star, stomp, side touch or hurt. Three flags hold this together:
 * IsDying stops the walk, isKill keeps a guarded death from running twice, and isCheckColider
 * makes one lasting contact act once.
 */
#include "enemies/Enemy.h"

#include <cmath>

#include "core/AudioControler.h"
#include "core/ControlManager.h"
#include "core/EncryptManager.h"
#include "enemies/HeroTarget.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/kit/KitRectCollider.h"
#include "engine/kit/KitReports.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "player/BulletObj.h"
#include "player/BulletObjLeft.h"

static_assert(Enemy::kStompDot == KitRectCollider::SlopeThreshold, "the stomp test is the kit's slope threshold");

std::string Enemy::HeroTag() { return DECODED("Player"); }

void Enemy::Awake() {
  GameObject& me = gameObject();
  _body2D = me.GetComponent<Body2D>();
  _animator = me.GetComponent<Animator>();
  _smartRect = me.GetComponent<KitRectCollider>();
  // The first trigger box becomes the contact area and solid boxes are passed over. Without a
  // trigger box the reference stays empty, and TriggerOff and SetTriggerOffset do nothing.
  for (BoxCollider2D* box : me.GetComponents<BoxCollider2D>())
    if (box->isTrigger()) {
      boxcoli2d = box;
      break;
    }
}

void Enemy::Step(float dt) {
  ReleaseContactIfApart();
  Walk(dt);
}

void Enemy::ReleaseContactIfApart() {
  if (!isCheckColider) return;
  GameObject* hero = touching_.get();
  BoxCollider2D* mine = boxcoli2d.get();
  Vector2 lo, hi, heroLo, heroHi;
  // Contact counts as over unless an overlap is found, so a vanished hero or a missing contact
  // area also releases the enemy. Shared edges still overlap: with the area at x 2 to 3 and a hero
  // box at 3 to 4, 3 <= 3 and 4 >= 2 hold, and only a gap ends the touch.
  bool apart = true;
  if (hero && mine && mine->bounds(lo, hi))
    for (BoxCollider2D* box : hero->GetComponents<BoxCollider2D>())
      if (box->isActiveAndEnabled() && box->bounds(heroLo, heroHi) && heroLo.x <= hi.x && heroHi.x >= lo.x &&
          heroLo.y <= hi.y && heroHi.y >= lo.y)
        apart = false;
  if (apart) {
    touching_ = nullptr;
    PlayerLeft();
  }
}

void Enemy::OnTriggerEnter(Collider2D& other) { TagEntered(other, other.gameObject().tag); }

void Enemy::OnTriggerExit(Collider2D& other) {
  if (other.gameObject().CompareTag("Player")) PlayerLeft();
}

void Enemy::OnKitTriggerStay(const KitTriggerHit& hit) {
  // Reports without a collider stop here, because TouchHero and the members' handlers use
  // hit.collider unchecked.
  if (hit.collider) TouchReported(hit);
}

// ---- E6 ----

bool Enemy::IsHero(const GameObject& other) const { return other.CompareTag(HeroTag()); }

void Enemy::TouchHero(const KitTriggerHit& hit) {
  const float dot = transform().up().Dot(hit.normal);
  // Members get the measurement for every reported touch, before the hero test and the contact
  // gate below.
  ContactMeasured(dot, transform().right().Dot(hit.normal));
  GameObject& other = hit.collider->gameObject();
  if (!IsHero(other) || isCheckColider) return;
  // The kit reports a lasting touch again and again; with the flag set first, only the first
  // report bounces, pays or hurts. It clears through PlayerLeft, either on trigger exit or once
  // the boxes are apart.
  isCheckColider = true;
  touching_ = &other;
  HeroTarget hero(other);
  if (!hero.found()) return;
  if (hero.unDying()) {
    StarContact(hero);
  } else if (IsStomp(dot)) {
    hero.Bounce(BounceImpulse(), RunnerBounce());  // E7
    Stomped(hero);
  } else if (!SideTouch(hero)) {
    Hurt(hero);
  }
}

void Enemy::HurtHero(HeroTarget& hero, Collider2D* disarm) {
  if (hero.IsResetState()) return;
  if (hero.stateIsSmall()) {
    if (disarm) disarm->setEnabled(false);
    hero.ActionDie();
  } else {
    hero.ZoomSmallPlayer();
  }
}

void Enemy::StarContact(HeroTarget& hero) {
  StarSound();
  KitOff();
  LabelAt(hero);
  if (StarPays()) PayPoints();
  Kill();
}

void Enemy::HeroEntered(GameObject& other) {
  HeroTarget hero(other);
  if (!hero.found()) return;
  if (hero.unDying()) StarContact(hero);
  else Hurt(hero);
}

// ---- The rules ----

void Enemy::ContractTags(Collider2D& other, const std::string& tag) {
  if (tag == "CheckEnableFirst") Wake();
  else if (tag == "Ground_Die") DestroyAfterDeathZone();
  else if (tag == "CheckMushroom") BumpedFromBelow();
  else if (tag == "BoxCheckHidenObj") SwitchOff();
  else if (tag == "Bullet") Shot(other.gameObject());
}

void Enemy::Wake() { IsDying = false; }

// IsDying is left alone, so an enemy that walks goes on walking until the delay ends.
void Enemy::DestroyAfterDeathZone() { world().Destroy(&gameObject(), kDeathZoneDelay); }

void Enemy::BumpedFromBelow() {
  KitOff();
  Kill();
}

void Enemy::SwitchOff() { gameObject().SetActive(false); }

void Enemy::BurstFireball(GameObject& fireball) {
  const Vector3 p = Position();
  const Vector3 at{p.x, p.y, 0};
  if (BulletObj* right = fireball.GetComponent<BulletObj>()) {
    right->StartAnim();
    right->Showlbscore(UpScore, at);
  } else if (BulletObjLeft* left = fireball.GetComponent<BulletObjLeft>()) {
    left->Showlbscore(UpScore, at);
    left->StartAnim();
  }
}

void Enemy::Shot(GameObject& fireball) {
  BurstFireball(fireball);
  PayPoints();
  PlayOwnSound();
  Kill();
}

void Enemy::BurstOnly(GameObject& fireball) {
  if (BulletObj* right = fireball.GetComponent<BulletObj>()) right->StartAnim();
  else if (BulletObjLeft* left = fireball.GetComponent<BulletObjLeft>()) left->StartAnim();
}

void Enemy::LabelOnFireball(GameObject& fireball) const {
  const Vector3 p = Position();
  const Vector3 at{p.x, p.y, 0};
  if (BulletObj* right = fireball.GetComponent<BulletObj>()) right->Showlbscore(UpScore, at);
  else if (BulletObjLeft* left = fireball.GetComponent<BulletObjLeft>()) left->Showlbscore(UpScore, at);
}

void Enemy::PayAndKnockOff(HeroTarget& hero) {
  LabelAt(hero);
  PayPoints();
  PlayStompSound();
  Kill();
}

void Enemy::PayAndFlatten(HeroTarget& hero) {
  LabelAt(hero);
  PayPoints();
  // This path does not go through Kill or Die, so it marks the enemy as dying and adds to the kill
  // count itself; isKill stays false.
  IsDying = true;
  KitOff();
  TriggerOff();
  if (Body2D* body = _body2D.get()) {
    body->setKinematic(true);
    body->setVelocity({0, 0});  // a kinematic body would otherwise slide on at its walking speed
  }
  Transform& t = transform();
  const Vector3 s = t.localScale();
  // The absolute values drop any mirroring before the squash: a scale of (-1, 1) becomes (1, 0.3).
  t.setLocalScale({std::fabs(s.x), std::fabs(s.y) * kFlatScale, s.z});
  const Vector3 p = t.position();
  t.setPosition({p.x, p.y - kFlatDrop, 1});
  if (Animator* a = _animator.get()) a->SetBool(DECODED("Flat"), true);
  PlayStompSound();
  ControlManager::SetKillEnemy();
}

void Enemy::Die(bool hop, bool guarded, bool counted, bool kitOff) {
  if (guarded) {
    // Two hits close together would otherwise count twice and flip the body upright again. Callers
    // that pass guarded as false must keep their own guard.
    if (isKill) return;
    isKill = true;
  }
  if (counted) ControlManager::SetKillEnemy();
  IsDying = true;
  if (kitOff) KitOff();
  TriggerOff();
  Transform& t = transform();
  Vector3 s = t.localScale();
  s.y = -s.y;  // upside down
  t.setLocalScale(s);
  Vector3 p = t.position();
  p.z = -1;
  t.setPosition(p);
  if (Body2D* body = _body2D.get()) {
    // Clearing the walking or falling speed first makes the hop start from rest. The impulse
    // follows the object's up direction, which mirroring the scale does not turn.
    body->setVelocity({0, 0});
    if (hop) body->AddForce(t.up() * kDeathHop, ForceMode2D::Impulse);
  }
  world().Destroy(&gameObject(), kDeadBodyTime);
}

bool Enemy::WalkOn(bool ledges) {
  if (IsDying) return false;
  KitRectCollider* kit = _smartRect.get();
  // Bottom ray 0 is the corner on the leading side: no ground under it is a ledge.
  const bool ledge = ledges && kit && !kit->SkinRayTouches(KitSide::Bottom, 0);
  bool turned = TurnAtWall();
  if (!turned && ledge) {
    TurnBack();
    turned = true;
  }
  PushOn();
  return turned;
}

bool Enemy::TurnAtWall() {
  KitRectCollider* kit = _smartRect.get();
  // Testing the left side alone is enough, because turning mirrors the object and the left side
  // stays the leading one.
  if (!kit || !kit->SkinTouches(KitSide::Left)) return false;
  TurnBack();
  return true;
}

void Enemy::TurnBack() {
  Vector3 s = transform().localScale();
  s.x = -s.x;
  transform().setLocalScale(s);
}

void Enemy::PushOn() {
  Body2D* body = _body2D.get();
  if (!body) return;
  const Vector2 right = transform().right();
  // At a WalkSpeed of 0.1, an unrotated enemy with scale x 1 gets an impulse of (-0.1, 0); after
  // TurnBack the scale is -1 and the impulse (0.1, 0).
  const Vector2 along = transform().localScale().x > 0 ? -right : right;
  body->AddForce(along * WalkSpeed, ForceMode2D::Impulse);
}

// ---- Reports ----

void Enemy::PayPoints() const {
  if (ControlManager* level = ControlManager::Instance()) level->UpScore(UpScore);
}

void Enemy::LabelAt(HeroTarget& hero) const { hero.Showlbscore(std::to_string(UpScore), Position()); }

void Enemy::PlayOwnSound() { PlayClip(gameObject(), soundieBullet); }

void Enemy::PlayClip(GameObject& maker, const AudioClip* clip) {
  if (!clip) return;
  AudioSource* source = maker.GetComponent<AudioSource>();
  if (!source)
    if (AudioControler* sound = AudioControler::Instance()) source = sound->audioEnemy.get();
  if (!source) return;
  // The volume is set again for each shot, so a changed sound setting reaches the next clip.
  source->setVolume(ControlManager::GetVolumeSound());
  source->PlayOneShot(clip);
}

void Enemy::PlayStompSound() {
  if (AudioControler* sound = AudioControler::Instance()) sound->AudioTrundlessDie();
}

void Enemy::PlayHitSound() {
  if (AudioControler* sound = AudioControler::Instance()) sound->AudioTrundlessDieBullet();
}

void Enemy::KitOff() {
  if (KitRectCollider* kit = _smartRect.get()) kit->setEnabled(false);
}

void Enemy::TriggerOff() {
  if (BoxCollider2D* box = boxcoli2d.get()) box->setEnabled(false);
}

void Enemy::SetTriggerOffset(Vector2 offset) {
  if (BoxCollider2D* box = boxcoli2d.get()) box->setOffset(offset);
}

Vector3 Enemy::Position() const { return transform().position(); }
