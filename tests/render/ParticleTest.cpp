// Particles: emission by rate, play / stop / clear, and the same specks on every run.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/World.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSystem.h"

namespace {
// At 30 a second and half a second of life the count settles near 15, far below the limit of 100,
// so the limit plays no part until a test lowers it.
struct Dust {
  World world{3};
  ParticleEmitter* emitter;
  Dust() {
    world.CreateObject("Camera")->AddComponent<Camera>();
    GameObject* g = world.CreateObject("Dust");
    emitter = g->AddComponent<ParticleEmitter>();
    emitter->rate = 30;
    emitter->lifetime = 0.5f;
    emitter->maxParticles = 100;
    emitter->playOnStart = true;
    emitter->color = {240, 220, 200, 255};
    emitter->size = 0.02f;
  }
  // Without a canvas it only ticks, which is enough for counting; with one, every frame is drawn
  // as well.
  void Run(int frames, Canvas* canvas = nullptr) {
    for (int i = 0; i < frames; ++i) {
      world.Tick(1.0f / 60);
      if (canvas) world.Service<RenderSystem>().Render(*canvas);
    }
  }
};

TEST(Particles, EmitAtTheirRateLiveTheirLifeAndStopAndClear) {
  Dust d;
  d.Run(12);  // 0.2 s at 30 a second
  // 0.2 * 30 = 6, and none is old enough to die yet.
  EXPECT_EQ(d.emitter->particleCount(), 6);
  d.Run(48);  // a full second: born 30, each lives half of it
  EXPECT_NEAR(d.emitter->particleCount(), 15, 1);
  d.emitter->Stop();
  // 0.25 s is half a life, so the younger specks remain; the 30 frames after it bring the total to
  // 0.75 s, longer than any speck lives.
  d.Run(15);
  EXPECT_GT(d.emitter->particleCount(), 0) << "living specks finish after Stop";
  d.Run(30);
  EXPECT_EQ(d.emitter->particleCount(), 0);
  d.emitter->Play();
  d.Run(10);
  EXPECT_GT(d.emitter->particleCount(), 0);
  // Clear removes the living specks at once but leaves the emitter playing, the opposite of Stop.
  d.emitter->Clear();
  EXPECT_EQ(d.emitter->particleCount(), 0);
  EXPECT_TRUE(d.emitter->isPlaying());
  // Below the 15 it would otherwise settle at, so the limit now decides the count.
  d.emitter->maxParticles = 4;
  d.Run(60);
  EXPECT_EQ(d.emitter->particleCount(), 4);
}

TEST(Particles, AreDrawnAndRepeatExactlyWithTheSameSeed) {
  HeadlessBackend a, b;
  Dust one, two;
  one.Run(40, &a.canvas());
  two.Run(40, &b.canvas());
  // The whole emitter counts as one drawn thing, however many specks it has.
  EXPECT_EQ(one.world.Service<RenderSystem>().lastDrawn().size(), 1u);
  SDL_Surface* pa = a.surface();
  SDL_Surface* pb = b.surface();
  // Equal sizes come first, since memcmp reads a's byte count from both surfaces.
  ASSERT_EQ(pa->h * pa->pitch, pb->h * pb->pitch);
  EXPECT_EQ(memcmp(pa->pixels, pb->pixels, static_cast<size_t>(pa->h * pa->pitch)), 0);
  // Called by name, as animation events do.
  EXPECT_TRUE(one.emitter->CallByName("Stop"));
  EXPECT_FALSE(one.emitter->isPlaying());
}
}  // namespace
