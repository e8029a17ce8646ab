/*
 * A head bump plays the animation and raises the sensor whatever the hero's size, and the size
 * then decides the rest. A small hero's bump ends with a sound, while a big hero's goes on to the
 * burst, the points and a delayed switch-off through HidenObj. The oneplayanim flag closes the
 * brick at the break, and a clearing object can switch the block off at any time.
 */
#include "level_objects/CheckBoxBrick.h"

#include <string>

#include "core/AudioControler.h"
#include "core/ControlManager.h"
#include "core/EncryptManager.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "level_objects/BlockBump.h"
#include "player/EventPlayer.h"

void CheckBoxBrick::Awake() { animControl = gameObject().GetComponentInParent<Animator>(); }

void CheckBoxBrick::EnableCheckMushroom() { BlockBump::SetOn(CheckMushroom, false); }

Sequence CheckBoxBrick::HidenObj() {
  co_await Wait(0.4f);
  BlockBump::BlockObject(*this).SetActive(false);
}

void CheckBoxBrick::OnTriggerEnter(Collider2D& other) {
  GameObject& bumper = other.gameObject();
  if (bumper.CompareTag("BoxCheckHidenObj")) {
    BlockBump::BlockObject(*this).SetActive(false);
    return;
  }
  if (!bumper.CompareTag("TopPlayer") || !oneplayanim) return;

  if (Animator* anim = animControl.get()) anim->SetTrigger(DECODED("Bump"));
  BlockBump::RaiseSensor(*this, CheckMushroom);
  EventPlayer* hero = BlockBump::HeroOf(bumper);
  AudioControler* sound = AudioControler::Instance();
  // Returning here leaves oneplayanim set, so the brick can be bumped again; it also guarantees a
  // non-null hero for the break below.
  if (!hero || hero->stateIsSmall) {
    if (sound) sound->PlaySoundBox();
    return;
  }

  // The break's crunch must outlive the brick, so it plays on the sound controller's block source.
  if (AudioSource* source = sound ? sound->audioBox.get() : nullptr; source && soundBoxbrick) {
    source->setVolume(ControlManager::GetVolumeSound());
    source->PlayOneShot(soundBoxbrick);
  }
  oneplayanim = false;
  const Vector3 at = BlockBump::BlockObject(*this).transform().position();
  ControlManager* level = ControlManager::Instance();
  if (level) {
    level->ShowEffBoxBrick(at);
    ++level->bricksThisLevel;
  }
  if (SpriteRenderer* top = spritop.get()) top->setEnabled(false);
  hero->Showlbscore(std::to_string(EatScore), at);
  if (level) level->UpScore(EatScore);
  // The sensor's 0.3 s end comes before this 0.4 s switch-off, so EnableCheckMushroom is due while
  // the block is still on.
  StartSequence(HidenObj());
}
