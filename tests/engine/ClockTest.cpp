/*
 * Checks what runs on the world's two clocks: fixed steps, delayed calls, sequences and tweens,
 * and also that random draws repeat for the same seed. The tests advance a world in frames of a
 * sixtieth of a second and compare counters with the time that should have passed. A time scale of
 * 0 stops the game clock and all that waits on it, while the real clock goes on.
 */
#include <gtest/gtest.h>

#include "engine/AlphaTarget.h"
#include "engine/SceneRegistry.h"
#include "engine/World.h"

namespace {
// Counts its steps and named calls, and records how far its sequence has come. Hit is listed in
// BL_OPERATIONS because Invoke finds it by its name.
class Counter : public Component {
 public:
  int hits = 0;
  int steps = 0;
  int seqStage = 0;
  void Hit() { ++hits; }
  BL_OPERATIONS(Counter, BL_OP(Counter, Hit))
  Sequence ThreeStages() {
    seqStage = 1;
    co_await Wait(1.0f);
    seqStage = 2;
    // The outer sequence waits here until the inner one has ended, so stage 4 comes 2 seconds
    // after the start: 1 + 0.5 + 0.5.
    co_await Inner();
    seqStage = 4;
  }
  Sequence Inner() {
    co_await Wait(0.5f);
    seqStage = 3;
    co_await Wait(0.5f);
  }

 protected:
  void Step(float) override { ++steps; }
};

void RunFor(World& w, float seconds) {
  // Adding 0.5 rounds to the nearest whole frame, so a product a hair below 36 still gives 36 and
  // not 35.
  int frames = static_cast<int>(seconds * 60 + 0.5f);
  for (int i = 0; i < frames; ++i) w.Tick(1.0f / 60);
}

TEST(Clock, StepsAreCutFromTheGameClockAndStopAtTimeScaleZero) {
  World world;
  auto* c = world.CreateObject("c")->AddComponent<Counter>();
  RunFor(world, 1.0f);
  // A step is 0.02 seconds of game time, so one second gives 50. At half scale the next running
  // second adds 25, which makes 75.
  EXPECT_EQ(c->steps, 50);
  world.setTimeScale(0);
  RunFor(world, 1.0f);
  EXPECT_EQ(c->steps, 50);
  world.setTimeScale(0.5f);
  RunFor(world, 1.0f);
  EXPECT_EQ(c->steps, 75);
  // A stall replays at most the cap of game time.
  world.setTimeScale(1);
  world.Tick(5.0f);
  // Five seconds would need 250 steps. The cap lets at most 13 through, about a quarter of a
  // second.
  EXPECT_LE(c->steps, 75 + 13);
}

TEST(DelayedCalls, CancelByNameAndSurviveTimeScaleChange) {
  World world;
  auto* c = world.CreateObject("c")->AddComponent<Counter>();
  c->Invoke("Hit", 1.0f);
  EXPECT_TRUE(c->IsInvoking("Hit"));
  c->CancelInvoke("Hit");
  EXPECT_FALSE(c->IsInvoking("Hit"));
  RunFor(world, 2.0f);
  EXPECT_EQ(c->hits, 0);

  c->Invoke("Hit", 1.0f);
  RunFor(world, 0.5f);
  world.setTimeScale(0);  // a paused game clock holds the call
  RunFor(world, 3.0f);
  EXPECT_EQ(c->hits, 0);
  EXPECT_TRUE(c->IsInvoking("Hit"));
  world.setTimeScale(1);
  // Half a second had passed before the pause, so 0.6 more takes the call past its full second.
  // The 3 paused seconds don't count.
  RunFor(world, 0.6f);
  EXPECT_EQ(c->hits, 1);

  c->InvokeRepeating("Hit", 0.0f, 0.5f);
  RunFor(world, 1.01f);
  // With no first delay the calls fall at 0, 0.5 and 1.0 seconds. The run is slightly longer than
  // a second so that rounding can't lose the third.
  EXPECT_EQ(c->hits, 1 + 3);
}

TEST(Sequences, StandStillAtTimeScaleZeroAndResumeThroughNestedOnes) {
  World world;
  GameObject* g = world.CreateObject("c");
  auto* c = g->AddComponent<Counter>();
  c->StartSequence(c->ThreeStages());
  EXPECT_EQ(c->seqStage, 1);  // runs at once to its first wait
  world.setTimeScale(0);
  RunFor(world, 5.0f);
  EXPECT_EQ(c->seqStage, 1);
  world.setTimeScale(1);
  // The running time is now 1.1 seconds, just past the first wait. The next two checks come at 1.6
  // and 2.1, each a little after a change of stage.
  RunFor(world, 1.1f);
  EXPECT_EQ(c->seqStage, 2);
  RunFor(world, 0.5f);
  EXPECT_EQ(c->seqStage, 3);
  RunFor(world, 0.5f);
  EXPECT_EQ(c->seqStage, 4);
  EXPECT_EQ(world.sequences().Count(), 0u);
}

TEST(Sequences, EndWhenTheirObjectIsSwitchedOffOrDestroyed) {
  World world;
  GameObject* g = world.CreateObject("c");
  auto* c = g->AddComponent<Counter>();
  c->StartSequence(c->ThreeStages());
  g->SetActive(false);
  // Switching the object on again doesn't revive the sequence, so the stage stays at 1.
  g->SetActive(true);
  RunFor(world, 3.0f);
  EXPECT_EQ(c->seqStage, 1);
  c->StartSequence(c->ThreeStages());
  world.Destroy(g);
  RunFor(world, 3.0f);
  // The component is gone with its object, so only the world's count can be asked.
  EXPECT_EQ(world.sequences().Count(), 0u);
}

// Gives the alpha tween something to read and write without any drawing.
class Fade : public Component, public AlphaTarget {
 public:
  float alpha = 1;
  float GetAlpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a; }
};

TEST(Tweens, FinishOnTheRealClockWhileTheGameClockIsStopped) {
  World world;
  GameObject* g = world.CreateObject("panel");
  auto* fade = g->AddComponent<Fade>();
  bool done = false;
  world.setTimeScale(0);
  world.tweens().Alpha(*g, 0.0f, 0.5f, {.clock = Clock::Real, .onFinished = [&] { done = true; }});
  world.tweens().LocalScale(*g, {2, 2, 1}, 0.5f);  // game clock: stands still
  RunFor(world, 0.25f);
  // Halfway through its 0.5 seconds the fade from 1 to 0 stands near 0.5, though the game clock
  // has not moved.
  EXPECT_NEAR(fade->alpha, 0.5f, 0.05f);
  RunFor(world, 0.3f);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(fade->alpha, 0.0f);
  EXPECT_FLOAT_EQ(g->transform().localScale().x, 1.0f);
}

TEST(Tweens, ANewTweenOfTheSameKindReplacesTheOld) {
  World world;
  GameObject* g = world.CreateObject("t");
  int firstDone = 0, secondDone = 0;
  world.tweens().LocalPosition(*g, {10, 0, 0}, 1.0f, {.onFinished = [&] { ++firstDone; }});
  RunFor(world, 0.5f);
  world.tweens().LocalPosition(*g, {0, 5, 0}, 0.5f, {.onFinished = [&] { ++secondDone; }});
  RunFor(world, 1.0f);
  // A replaced tween never reports that it finished, so code that relies on onFinished must expect
  // it to be dropped. The new tween starts from where the old one left the object.
  EXPECT_EQ(firstDone, 0);
  EXPECT_EQ(secondDone, 1);
  EXPECT_FLOAT_EQ(g->transform().localPosition().y, 5.0f);
  EXPECT_FLOAT_EQ(g->transform().localPosition().x, 0.0f);
}

TEST(Random, SameSeedSameRun) {
  // The scene draws from the world's own random source while it is built, so the seed alone
  // decides where the walker stands.
  SceneRegistry::RegisterScene("RandomWalk", 902, [](World& w) {
    GameObject* g = w.CreateObject("walker");
    g->transform().setLocalPosition({w.random().Range(0.0f, 10.0f), static_cast<float>(w.random().Range(0, 100))});
    return true;
  });
  auto run = [](uint64_t seed) {
    World w(seed);
    w.LoadSceneNow("RandomWalk");
    Vector3 p = w.Find("walker")->transform().position();
    return std::make_pair(p.x, p.y);
  };
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
  Random r(3);
  for (int i = 0; i < 1000; ++i) {
    // The whole-number range leaves out its upper end: Range(0, 2) gives 0 or 1. The float range
    // below may reach its end.
    int v = r.Range(0, 2);
    ASSERT_TRUE(v == 0 || v == 1);
    float f = r.Range(4.0f, 4.2f);
    ASSERT_TRUE(f >= 4.0f && f <= 4.2f);
  }
}
}  // namespace

namespace {
// The speeds of the assist: the game clock slows and fewer steps run, each as long as before; the
// real clock, and what runs on it, keeps its pace; the game's own pause still holds.
TEST(Clock, GameSpeedSlowsOnlyTheGameClock) {
  for (float speed : {1.0f, 0.8f, 0.6f}) {
    SCOPED_TRACE(speed);
    World world;
    auto* c = world.CreateObject("c")->AddComponent<Counter>();
    world.setGameSpeed(speed);
    RunFor(world, 10.0f);
    // At 0.6 the game clock covers 6 of the 10 seconds, which gives 300 steps. One step either way
    // is allowed for rounding at the end.
    EXPECT_NEAR(c->steps, 500 * speed, 1);
    EXPECT_FLOAT_EQ(world.time().fixedDeltaTime, 0.02f);
    EXPECT_NEAR(world.time().time, 10.0 * speed, 1e-3);
    EXPECT_NEAR(world.time().unscaledTime, 10.0, 1e-3);
    world.setTimeScale(0);
    RunFor(world, 1.0f);
    EXPECT_NEAR(world.time().time, 10.0 * speed, 1e-3);
    world.setTimeScale(1);
    EXPECT_FLOAT_EQ(world.gameSpeed(), speed) << "a resume does not undo the speed";
  }
  World world;
  world.setGameSpeed(0);
  EXPECT_FLOAT_EQ(world.gameSpeed(), 1) << "no speed stops the game";
}
}  // namespace
