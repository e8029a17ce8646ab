/*
 * A trigger contact takes one of three ways: a clearing object switches the whole block off, the
 * head sensor uses the block up, and other contacts are ignored. Using it up closes the block
 * first and then pays the coin or releases the chosen item. Animator, sound, level controller and
 * hero are each tested before use, so a missing one just drops its part of the effect.
 */
#include "level_objects/Boxquestion.h"

#include <string>

#include "core/AudioControler.h"
#include "core/ControlManager.h"
#include "core/EncryptManager.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "level_objects/BlockBump.h"
#include "player/EventPlayer.h"

void Boxquestion::Awake() {
  animControl = gameObject().GetComponentInParent<Animator>();
  boxcolider = gameObject().GetComponent<BoxCollider2D>();
}

void Boxquestion::EnableCheckMushroom() { BlockBump::SetOn(CheckMushroom, false); }

void Boxquestion::OnTriggerEnter(Collider2D& other) {
  GameObject& bumper = other.gameObject();
  if (bumper.CompareTag("BoxCheckHidenObj")) {
    BlockBump::BlockObject(*this).SetActive(false);
    return;
  }
  // Only the head sensor bumps; the hero's body never does.
  if (!bumper.CompareTag("TopPlayer") || !oneplayanim) return;

  // Cleared before anything is paid, so a further head contact stops at the test above and the
  // content is given once.
  oneplayanim = false;
  BlockBump::RaiseSensor(*this, CheckMushroom);
  if (BoxCollider2D* area = boxcolider.get()) area->setTrigger(false);
  EventPlayer* hero = BlockBump::HeroOf(bumper);
  AudioControler* sound = AudioControler::Instance();
  Animator* anim = animControl.get();

  auto release = [&](const Ref<GameObject>& item) {
    if (sound) sound->PlaySoundBoxEatRedMushroom();
    if (anim) anim->SetTrigger(DECODED("ItemOut"));
    BlockBump::SetOn(item, true);
  };
  switch (ChooseItem) {
    // With no hero found, the bump gives the red mushroom, as for a small hero.
    case IsItem::Mushroom:
      // A big hero gets the flower instead.
      release(!hero || hero->stateIsSmall ? redmushRoom : FlowerItem);
      break;
    case IsItem::GreenMushroom: release(greenmushRoom); break;
    case IsItem::Star: release(StarItem); break;
    case IsItem::Coin: {
      if (sound) sound->PlaySoundBoxEatcoin();
      if (anim) anim->SetTrigger(DECODED("CoinOut"));
      if (ControlManager* level = ControlManager::Instance()) {
        level->UpCoin(1);
        level->UpScore(EatScore);
      }
      // The floating number needs the hero, but the coin and score above are paid without him.
      if (hero)
        hero->Showlbscore(std::to_string(EatScore),
                          BlockBump::BlockObject(*this).transform().position() + Vector3{0, 0.2f, 0});
      break;
    }
  }
}
