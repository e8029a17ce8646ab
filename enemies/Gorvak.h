#pragma once
#include <vector>

#include "enemies/Enemy.h"
#include "enemies/StateBoss.h"

class AudioClip;

// The castle boss. Every two seconds it takes an AI step: it walks along its floor, turning at the
// markers "CheckLeft" and "CheckRight" at its ends, or jumps straight up; a walk is always followed
// by a jump. Its animations breathe fire (Gun), four fire objects in turn. Only the hero's fireballs
// hurt it: the sixteenth kills it and pays 500.
//
// It stands on the enemies' common parts (body, kit collider, trigger box, animator, found when it
// is made, and their death) but keeps none of their rules: it is awake from the start and cannot be
// stomped, bumped or cleaned up. The hero's own rules make its body (tag "Gorvak") hurt him.
class Gorvak : public Enemy {
 public:
  static constexpr float kStepTime = 2.0f;
  static constexpr float kWalk = 1.5f;  // world units a second, given once at each walk step
  static constexpr float kJumpMin = 2.5f, kJumpMax = 4.0f;
  static constexpr int kHitsToKill = 16;
  static constexpr int kKillScore = 500;

  StateBoss eState = StateBoss::WalkUp;  // the action of the next AI step
  float statewalk = -kWalk;              // the next walk's velocity: negative walks left
  const AudioClip* audiobossWalk = nullptr;
  const AudioClip* audiobossGun = nullptr;
  int numberGun = 0;                        // the next fire object of listBuilet
  std::vector<Ref<GameObject>> listBuilet;  // at least four fire objects, the boss's siblings
  int NumberDie = 0;                        // fireball hits taken

  void AIBoss();
  // One breath of fire; the boss's animations call it at the firing moment.
  virtual void Gun();
  void MoveGun(GameObject& obj);
  void ActiveDie();
  void Kill() override;


  BL_OPERATIONS_OF(Gorvak, Enemy, BL_OP(Gorvak, AIBoss), BL_OP(Gorvak, Gun))

 protected:
  void Awake() override;
  void TagEntered(Collider2D& other, const std::string& tag) override;
};
