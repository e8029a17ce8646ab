/*
 * Runs a plant that is not an Enemy but borrows Enemy's rule for hurting the hero. Trigger tags
 * start its animation, switch it off, or lead to FadeAway, where a tween ends in FinishFade and
 * the object goes inactive.
 */
#include "enemies/FlowerZombie.h"

#include "core/AudioControler.h"
#include "core/ControlManager.h"
#include "core/EncryptManager.h"
#include "enemies/Enemy.h"
#include "enemies/HeroTarget.h"
#include "engine/GameObject.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "player/BulletObj.h"
#include "player/BulletObjLeft.h"

std::string FlowerZombie::EmergeFlag() { return DECODED("Emerge"); }

void FlowerZombie::Awake() {
  box2d = gameObject().GetComponent<BoxCollider2D>();
  anim = gameObject().GetComponent<Animator>();
}

void FlowerZombie::OnTriggerEnter(Collider2D& other) {
  GameObject& o = other.gameObject();
  const std::string& tag = o.tag;
  if (tag == "CheckEnableFirst") {
    if (Animator* a = anim.get()) a->SetBool(EmergeFlag(), true);
  } else if (tag == "BoxCheckHidenObj") {
    gameObject().SetActive(false);
  } else if (tag == "Bullet") {
    const Vector3 at = transform().position();
    if (BulletObj* right = o.GetComponent<BulletObj>()) {
      right->Showlbscore(score, at);
      right->StartAnim();
    } else if (BulletObjLeft* left = o.GetComponent<BulletObjLeft>()) {
      left->StartAnim();
      left->Showlbscore(score, at);
      left->StartAnim();
    }
    FadeAway();
    if (AudioControler* sound = AudioControler::Instance()) sound->AudioTrundlessDieBullet();
    ControlManager::SetKillEnemy();
  } else if (tag == "Player") {
    HeroTarget hero(o);
    // Grace comes before the star test, so during it the hero neither suffers nor destroys the
    // plant.
    if (!hero.found() || hero.IsResetState()) return;
    if (!hero.unDying()) {
      // The box is handed over to be switched off only when a small hero dies; a big hero shrinks
      // and leaves it on.
      Enemy::HurtHero(hero, box2d.get());
      return;
    }
    hero.Showlbscore(std::to_string(score), transform().position());
    FadeAway();
  }
}

void FlowerZombie::OnCollisionEnter(const Collision2D& collision) {
  // This goes by the object's name, not its tag, and removes the plant at once, without fade,
  // label or kill count.
  if (collision.gameObject && collision.gameObject->name == "Bullet") gameObject().SetActive(false);
}

void FlowerZombie::BoxOff() {
  if (BoxCollider2D* b = box2d.get()) b->setEnabled(false);
}

void FlowerZombie::FadeAway() {
  // The animation moves the plant, so it has to stop for the fade to happen in place; isMove then
  // keeps its last value.
  if (Animator* a = anim.get()) a->setEnabled(false);
  BoxOff();
  TweenOptions options;
  options.onFinished = [self = Ref<FlowerZombie>(this)] {
    // FinishFade is called by name, so renaming it means changing this string too. A plant already
    // gone when the tween ends is skipped.
    if (FlowerZombie* plant = self.get()) plant->CallByName(DECODED("FinishFade"));
  };
  world().tweens().Alpha(gameObject(), 0, kFadeTime, std::move(options));
}

void FlowerZombie::FinishFade() { gameObject().SetActive(false); }
