// The run burst: a clip's "RunEff" event sets off all four of its particle systems.
#include <gtest/gtest.h>

#include <memory>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/ParticleEmitter.h"
#include "player/RunEffect.h"

namespace {
// Gives a hero an animator with a single clip and a RunEffect with four emitters, then ticks the
// world until the clip's event starts them by itself. After that it stops them, empties one slot
// and calls RunEff directly.
TEST(RunEffect, AClipEventPlaysAllFourParticleSystemsAndAMissingOneIsSkipped) {
  Log::SetQuiet(true);
  World world;
  world.MakeCurrent();
  GameObject* hero = world.CreateObject("Hero");
  auto set = std::make_shared<AnimatorController>("burst_test");
  AnimationClip run;
  run.name = "run";
  run.frameRate = 10;
  run.length = 4;
  // Frame 2 at 10 frames a second comes 0.2 s into the clip. The first tick reaches only 0.1 s;
  // three more reach 0.4 s.
  run.events = {{2, "RunEff"}};
  set->AddClip(run);
  set->AddState("Run", "run");
  hero->AddComponent<Animator>(set);
  auto* burst = hero->AddComponent<RunEffect>();
  std::vector<ParticleEmitter*> sparks;
  for (Ref<ParticleEmitter>* slot : {&burst->particle1, &burst->particle2, &burst->particle3, &burst->particle4}) {
    auto* e = world.CreateObject("Spark")->AddComponent<ParticleEmitter>();
    *slot = e;
    sparks.push_back(e);
  }
  world.Tick(0.1f);
  for (ParticleEmitter* e : sparks) EXPECT_FALSE(e->isPlaying()) << "before the event's frame";
  for (int i = 0; i < 3; ++i) world.Tick(0.1f);
  for (ParticleEmitter* e : sparks) EXPECT_TRUE(e->isPlaying()) << "the clip reached its event";

  // Stopped first, so that an emitter found playing below was started by the direct call.
  for (ParticleEmitter* e : sparks) e->Stop();
  burst->particle3 = nullptr;  // a burst set up with fewer systems plays those it has
  burst->RunEff();
  EXPECT_TRUE(sparks[0]->isPlaying());
  EXPECT_FALSE(sparks[2]->isPlaying());
  EXPECT_TRUE(sparks[3]->isPlaying());
}
}  // namespace
