#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"

class Animator;
class AudioClip;
class GameObject;
class SpriteRenderer;

// The brick. A small hero's head sensor only bumps it, as often as he likes; a big hero breaks it
// for points: the four-piece effect plays and the block object goes 0.4 s later.
class CheckBoxBrick : public Component {
 public:
  bool oneplayanim = true;
  Ref<Animator> animControl;
  Ref<GameObject> CheckMushroom;  // the bump sensor
  Ref<SpriteRenderer> spritop;    // the brick's top picture
  int EatScore = 100;
  const AudioClip* soundBoxbrick = nullptr;

  void EnableCheckMushroom();
  // Waits 0.4 s, then switches the block object off.
  Sequence HidenObj();

  void OnTriggerEnter(Collider2D& other) override;

  BL_OPERATIONS(CheckBoxBrick, BL_OP(CheckBoxBrick, EnableCheckMushroom))

 protected:
  void Awake() override;
};
