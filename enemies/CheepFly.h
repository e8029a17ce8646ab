#pragma once
#include <string>

#include "enemies/Cheep.h"

class AudioClip;

// The leaping fish: it waits, kinematic, at its start until a "StartFly" area reaches it, then
// leaps out of the water under gravity, at most three times in its life; the reset marker it falls
// into puts it back at its start. The hero meets it through the kit's touch reports, every one of
// which counts: a star kills it, a stomp pays, any other touch hurts.
class CheepFly : public Cheep {
 public:
  static constexpr int kMostLeaps = 3;
  static constexpr float kBounce = 3.0f;
  // A leap's velocity: x and y, each uniform between these.
  static constexpr float kLeapMinX = 0.5f, kLeapMaxX = 1.5f;
  static constexpr float kLeapMinY = 3.5f, kLeapMaxY = 4.8f;

  // The name of the marker that puts leaping fish back, kept scrambled.
  static std::string ResetMarkerName();

  Vector3 positionStart;                     // where the reset marker puts it back
  const AudioClip* audioCheepFly = nullptr;  // each leap
  int numfly = 0;                            // leaps so far

  void StartFly();
  void Kill() override { FishDeath(1.0f); }

 protected:
  void Start() override;
  void TagEntered(Collider2D& other, const std::string& tag) override;
  void TouchReported(const KitTriggerHit& hit) override;
  void StarSound() override {}  // a star kills it silently
  // Unlike the swimming fish it keeps its contact area when it kills a small hero.
  void Hurt(HeroTarget& hero) override { HurtHero(hero); }
};
