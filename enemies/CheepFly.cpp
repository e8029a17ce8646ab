/*
 * Handles a leaping fish that rests kinematic at its start and goes dynamic for each leap. Trigger
 * entries reset it, launch it, switch it off or let a fireball kill it. The hero is met only in
 * the touch reports, which is why TagEntered, unlike Cheep's, has no branch for him.
 */
#include "enemies/CheepFly.h"

#include "core/ControlManager.h"
#include "core/EncryptManager.h"
#include "enemies/HeroTarget.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/kit/KitRectCollider.h"
#include "engine/kit/KitReports.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Collider2D.h"

std::string CheepFly::ResetMarkerName() { return DECODED("ResetCheepFly"); }

void CheepFly::Start() { positionStart = transform().position(); }

void CheepFly::TagEntered(Collider2D& other, const std::string& tag) {
  GameObject& o = other.gameObject();
  if (o.name == ResetMarkerName()) {
    if (Body2D* body = _body2D.get()) {
      body->setKinematic(true);
      // The marker restores place and body type only; numfly stays, so a reset gives no leaps
      // back.
      body->setVelocity({0, 0});  // else it would drift on from where it is put
      body->setPosition({positionStart.x, positionStart.y});
    }
    transform().setPosition(positionStart);
  }
  if (tag == "StartFly") {
    StartFly();
  } else if (tag == "BoxCheckHidenObj") {
    SwitchOff();
  } else if (tag == "Bullet") {
    PlayStompSound();
    BurstFireball(o);
    PayPoints();
    Kill();
  }
}

void CheepFly::StartFly() {
  if (numfly >= kMostLeaps) return;
  ++numfly;
  if (audioCheepFly)
    if (AudioSource* source = gameObject().GetComponent<AudioSource>()) {
      source->setVolume(ControlManager::GetVolumeSound());
      source->PlayOneShot(audioCheepFly);
    }
  Body2D* body = _body2D.get();
  if (!body) return;
  // Gravity can bend the leap only on a dynamic body, and a reset has left this one kinematic.
  body->setKinematic(false);
  Random& r = world().random();
  const float x = r.Range(kLeapMinX, kLeapMaxX);
  const float y = r.Range(kLeapMinY, kLeapMaxY);
  body->setVelocity({x, y});
}

void CheepFly::TouchReported(const KitTriggerHit& hit) {
  const float dot = transform().up().Dot(hit.normal);
  GameObject& other = hit.collider->gameObject();
  HeroTarget hero(other);
  if (!hero.found()) return;
  // The star is tested before the stomp, so a starred hero landing on top kills without bouncing.
  if (hero.unDying()) {
    StarContact(hero);  // whatever carries the star
  } else if (IsHero(other) && dot > kStompDot) {
    hero.Bounce(kBounce, RunnerBounce());
    PayAndKnockOff(hero);
  } else {
    Hurt(hero);
  }
}
