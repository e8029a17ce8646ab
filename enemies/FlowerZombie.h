#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

class Animator;
class BoxCollider2D;
class Collider2D;

// The biting plant in a pipe. The activation area sets its animator's emerge flag; from then on its
// animation alone moves it out of the pipe and back in a loop, and tells through MoveOut and MoveIn
// whether it stands out (isMove), which the pipe's guard reads. A fireball or a star-powered hero
// makes it fade away; any other touch of the hero hurts him. It pays no points.
class FlowerZombie : public Component {
 public:
  static constexpr float kFadeTime = 1.0f;

  // The animator's emerge flag, kept scrambled.
  static std::string EmergeFlag();

  Ref<BoxCollider2D> box2d;
  Ref<Animator> anim;
  int score = 200;      // the points its labels show
  bool isMove = false;  // standing out of its pipe

  void FinishFade();
  void MoveOut() { isMove = true; }
  void MoveIn() { isMove = false; }

  void OnTriggerEnter(Collider2D& other) override;
  void OnCollisionEnter(const Collision2D& collision) override;

  BL_OPERATIONS(FlowerZombie, BL_OP(FlowerZombie, FinishFade), BL_OP(FlowerZombie, MoveOut),
                BL_OP(FlowerZombie, MoveIn))

 protected:
  void Awake() override;

 private:
  void BoxOff();
  // Animator and box off, then the object fades for a second and switches itself off.
  void FadeAway();
};
