/*
 * Each accepted bump raises the sensor, then goes one of two ways: coins are counted in countkick
 * and paid singly up to GetNumerCoin, while a power-up is switched on at the first bump. Both ways
 * end in ShowEmpty, which clears oneplayanim, so later triggers are dropped at the top of
 * OnTriggerEnter. Awake looks up the animator and the area that these steps use.
 */
#include "level_objects/BoxHidenCheck.h"

#include "core/AudioControler.h"
#include "core/ControlManager.h"
#include "core/EncryptManager.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "level_objects/BlockBump.h"
#include "player/EventPlayer.h"

void BoxHidenCheck::Awake() {
  animControl = gameObject().GetComponentInParent<Animator>();
  boxcolider = gameObject().GetComponent<BoxCollider2D>();
  countkick = 0;
}

void BoxHidenCheck::EnableCheckMushroom() { BlockBump::SetOn(CheckMushroom, false); }

void BoxHidenCheck::ShowEmpty() {
  if (SpriteRenderer* top = Topsprite.get(); top && spritechange) top->sprite = spritechange;
  if (BoxCollider2D* area = boxcolider.get()) area->setTrigger(false);
  oneplayanim = false;
}

void BoxHidenCheck::OnTriggerEnter(Collider2D& other) {
  GameObject& bumper = other.gameObject();
  if (!oneplayanim || bumper.tag != EventPlayer::BoxHidenBumpTag()) return;

  BlockBump::RaiseSensor(*this, CheckMushroom);
  AudioControler* sound = AudioControler::Instance();
  if (IschooseItem == IsItem::Coin) {
    // A brick set to hold no coins never pays and never empties: it only bumps.
    if (countkick >= GetNumerCoin) return;
    if (Animator* anim = animControl.get()) anim->SetTrigger(DECODED("CoinKick"));
    ++countkick;
    if (sound) sound->PlaySoundBoxEatcoin();
    if (ControlManager* level = ControlManager::Instance()) {
      level->UpCoin(1);
      level->Showlbscore(EatScore, BlockBump::BlockObject(*this).transform().position());
    }
    // Tested after the increment, so the last coin also empties the box: with GetNumerCoin at 3,
    // the third bump pays and closes it.
    if (countkick >= GetNumerCoin) ShowEmpty();
    return;
  }
  if (IschooseItem != IsItem::Mushroom && IschooseItem != IsItem::Greenmushroom && IschooseItem != IsItem::Star) return;

  if (sound) sound->PlaySoundBoxEatRedMushroom();
  EventPlayer* hero = BlockBump::HeroOf(bumper);
  // A bump with no hero found counts as a small hero's and gives the red mushroom.
  if (IschooseItem == IsItem::Mushroom) BlockBump::SetOn(!hero || hero->stateIsSmall ? Redmushroom : Flower, true);
  else BlockBump::SetOn(IschooseItem == IsItem::Greenmushroom ? Greenmushroom : Star, true);
  ShowEmpty();
}
