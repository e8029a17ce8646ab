#pragma once
#include "enemies/ShellEnemy.h"

// The practice run's shell enemy, met by the runner hero: it turns at ledges while it walks, is
// stomped on any touch from above, and its death is neither guarded nor counted. Its trigger box
// never moves with the shell.
class TortansUnDroop : public ShellEnemy {
 public:
  // The level hero is not meant to meet it; if he does, he bounces as off a Tortans.
  static constexpr float kLevelHeroBounce = 2.0f;

  bool isStateWWalk = true;  // ledge turning while walking

  void Kill() override { Die(true, false, false, false); }
  // Only the looks change: the shell state and its stage stay as they are.
  void RevivalTortans() override;
  void SetRunDefaul() override;

 protected:
  bool TurnsAtLedges() const override { return isStateWWalk; }
  bool ComparesPlainPlayerTag() const override { return false; }
  bool IsStomp(float d) const override { return d > 0; }
  float BounceImpulse() const override { return kLevelHeroBounce; }
  float RunnerBounce() const override { return 1.0f; }
  bool MovesBox() const override { return false; }
  bool IsVictimTag(const std::string& tag) const override;
  bool KnocksOutWalkersAlways() const override { return true; }
  void KnockOutSound(const std::string&) override { PlayHitSound(); }
  void StarSound() override {}  // a star kills it silently
  void Shot(GameObject& fireball) override;
  void Retreated() override { isStateWWalk = false; }
  void AfterStomp() override { dot = 0; }
};
