// A level-sized world stepped by the engine (Box2D, the collision kit, triggers and reports)
// against the same bodies stepped by plain Box2D. A 300 x 12 tile map, one hero-sized kit body,
// 40 enemy-sized kit bodies walking to and fro, 12 bouncing balls. The walkers are set up as the
// game's are: on a layer of their own that their sides do not meet, so they pass through each other
// and only their trigger boxes see one another. With 280 enemies the map is seven
// times as long, as a level with that many would be, so each enemy meets as many others and any
// growth beyond Box2D's is work done per pair of objects rather than per neighbour. On the crowded
// map the 280 share the 300 tiles, so each has several neighbours at once. Times are CPU time of the
// one thread, so other work on the machine weighs less on the figures.
//   physics_sim_speed_x        simulated seconds per CPU second of the engine's step (40 enemies)
//   physics_vs_box2d_ratio     the engine's step time over plain Box2D's for the same bodies (40)
//   step_cost_growth_vs_box2d  how much the engine's step grows from 40 to 280 enemies, over how
//                              much plain Box2D's grows with the same bodies: 1 is growing alike
//   step_cost_growth_vs_box2d_crowded  the same with the map kept at 300 tiles
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/kit/KitRectCollider.h"
#include "engine/kit/LevelGeometry.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"

namespace {
constexpr float kStep = 0.02f;
constexpr float kTile = LevelGeometry::kTile;
constexpr int kWidthPer40 = 300, kHeight = 12;
int WidthFor(int enemies, bool crowded) { return crowded ? kWidthPer40 : kWidthPer40 * enemies / 40; }
constexpr int kFewEnemies = 40, kManyEnemies = 280, kBalls = 12;
constexpr int kWarmUp = 200;
constexpr int kEnemyLayer = 9;

// Ground two rows thick, a wall three tiles tall every 30 tiles, floating block rows between.
LevelGeometry::Grid MakeMap(int width) {
  LevelGeometry::Grid g;
  g.width = width;
  g.height = kHeight;
  g.origin = {0, kHeight * kTile};
  g.cells.assign(static_cast<size_t>(width * kHeight), LevelGeometry::kEmpty);
  auto set = [&](int x, int y, uint8_t v) { g.cells[static_cast<size_t>(y * width + x)] = v; };
  for (int x = 0; x < width; ++x) {
    set(x, kHeight - 1, LevelGeometry::kGround);
    set(x, kHeight - 2, LevelGeometry::kGround);
  }
  for (int x = 0; x < width; x += 30)
    for (int y = kHeight - 5; y < kHeight - 2; ++y) set(x, y, LevelGeometry::kBox);
  for (int x = 12; x + 4 < width; x += 30)
    for (int k = 0; k < 4; ++k) set(x + k, kHeight - 6, LevelGeometry::kBox);
  return g;
}

// Spread evenly along the ground, never inside the walls.
float EnemyX(int i, int count, bool crowded) {
  int x = 6 + i * (WidthFor(count, crowded) - 12) / count;
  if (x % 30 == 0) ++x;
  return static_cast<float>(x) * kTile;
}
float BallX(int i) { return (static_cast<float>(i) * 25 + 3) * kTile; }
constexpr float kGroundTop = 2 * kTile;

// Walks towards its own left with an impulse per step and turns when its left side touches.
class Walker : public Component {
 protected:
  void Awake() override {
    kit_ = gameObject().GetComponent<KitRectCollider>();
    body_ = gameObject().GetComponent<Body2D>();
  }
  void Step(float) override {
    Vector3 s = transform().localScale();
    if (kit_->SkinTouches(KitSide::Left)) {
      s.x = -s.x;
      transform().setLocalScale(s);
    }
    body_->AddForce({s.x > 0 ? -0.1f : 0.1f, 0}, ForceMode2D::Impulse);
  }

 private:
  KitRectCollider* kit_ = nullptr;
  Body2D* body_ = nullptr;
};

// Moves itself by code as the game's hero does: a walk and a jump push on top of the body's fall.
class Runner : public Component {
 public:
  GameObject* area = nullptr;  // the activation area that travels with the view

 protected:
  void Awake() override { kit_ = gameObject().GetComponent<KitRectCollider>(); }
  void Step(float dt) override {
    timer_ += dt;
    if (kit_->SkinTouches(KitSide::Bottom) && timer_ > 0.8f) {
      jump_ = 5;
      timer_ = 0;
    }
    if (kit_->SkinTouches(KitSide::Right)) dir_ = -dir_;
    transform().Translate({dir_ * 0.7f * dt, jump_ * dt, 0});
    jump_ = std::max(0.0f, jump_ - dt * 12);
    Vector3 p = transform().position();
    area->transform().setPosition({p.x + 1.8f, 0.9f, 0});
  }

 private:
  KitRectCollider* kit_ = nullptr;
  float timer_ = 0, jump_ = 0, dir_ = 1;
};

KitRectCollider* AddKit(GameObject* g, Vector2 size) {
  auto* body = g->AddComponent<Body2D>();
  body->setDrag(10);
  auto* kit = g->AddComponent<KitRectCollider>();
  kit->Size = size;
  kit->SkinLeftWidth = kit->SkinRightWidth = kit->SkinTopWidth = kit->SkinBottomWidth = 0.02f;
  auto* area = g->AddComponent<BoxCollider2D>();  // the contact area for the hero and the level's areas
  area->setSize(size);
  area->setTrigger(true);
  return kit;
}

std::unique_ptr<World> MakeEngineWorld(int enemies, bool crowded) {
  auto w = std::make_unique<World>();
  LevelGeometry::Build(*w, MakeMap(WidthFor(enemies, crowded)));
  GameObject* area = w->CreateObject("CheckEnableFirst");
  area->AddComponent<BoxCollider2D>()->setSize({0.3f, 2.0f});
  area->GetComponent<BoxCollider2D>()->setTrigger(true);
  GameObject* hero = w->CreateObject("hero");
  hero->transform().setPosition({1.0f, kGroundTop + 0.12f, 0});
  AddKit(hero, {0.16f, 0.24f})->SkinLeftOff01 = 0.1f;
  hero->GetComponent<Body2D>()->setDrag(3);
  hero->AddComponent<Runner>()->area = area;
  for (int i = 0; i < enemies; ++i) {
    GameObject* e = w->CreateObject("enemy" + std::to_string(i));
    e->transform().setPosition({EnemyX(i, enemies, crowded), kGroundTop + 0.08f + 0.01f, 0});
    // As the game's walkers: on a layer of their own, which their sides do not meet.
    e->setLayer(kEnemyLayer);
    AddKit(e, {0.16f, 0.16f})->LayerCollision &= ~(1u << kEnemyLayer);
    e->AddComponent<Walker>();
  }
  for (int i = 0; i < kBalls; ++i) {
    GameObject* b = w->CreateObject("ball" + std::to_string(i));
    b->transform().setPosition({BallX(i), 1.2f, 0});
    b->AddComponent<Body2D>();
    auto* c = b->AddComponent<CircleCollider2D>();
    c->setRadius(0.06f);
    c->setBounciness(1.0f);
  }
  for (int i = 0; i < kWarmUp; ++i) w->Tick(kStep);
  return w;
}

// The same bodies in a bare Box2D world: solid boxes walking by impulses, turning when stopped.
struct PlainWorld {
  b2World world{b2Vec2(0, -9.8f)};
  std::vector<b2Body*> walkers;
  std::vector<float> dirs;
  b2Body* hero = nullptr;

  PlainWorld(int enemies, bool crowded) {
    auto grid = MakeMap(WidthFor(enemies, crowded));
    for (uint8_t kind : {LevelGeometry::kGround, LevelGeometry::kBox})
      for (const auto& r : LevelGeometry::Merge(grid, kind)) {
        b2BodyDef def;
        def.position = {(static_cast<float>(r.x) + 0.5f * static_cast<float>(r.w)) * kTile,
                        (kHeight - static_cast<float>(r.y) - 0.5f * static_cast<float>(r.h)) * kTile};
        b2PolygonShape box;
        box.SetAsBox(0.5f * static_cast<float>(r.w) * kTile, 0.5f * static_cast<float>(r.h) * kTile);
        world.CreateBody(&def)->CreateFixture(&box, 0);
      }
    auto box = [&](Vector2 at, Vector2 size) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position = {at.x, at.y};
      def.fixedRotation = true;
      def.linearDamping = 10;
      b2Body* b = world.CreateBody(&def);
      b2PolygonShape shape;
      shape.SetAsBox(size.x / 2, size.y / 2);
      b2FixtureDef fd;
      fd.shape = &shape;
      fd.density = 1;
      fd.friction = 0;
      b->CreateFixture(&fd);
      b2MassData md;
      b->GetMassData(&md);
      md.mass = 1;
      b->SetMassData(&md);
      return b;
    };
    hero = box({1.0f, kGroundTop + 0.12f}, {0.16f, 0.24f});
    for (int i = 0; i < enemies; ++i) {
      walkers.push_back(box({EnemyX(i, enemies, crowded), kGroundTop + 0.09f}, {0.16f, 0.16f}));
      dirs.push_back(-1);
    }
    for (int i = 0; i < kBalls; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position = {BallX(i), 1.2f};
      b2CircleShape c;
      c.m_radius = 0.06f;
      b2FixtureDef fd;
      fd.shape = &c;
      fd.density = 1;
      fd.restitution = 1;
      world.CreateBody(&def)->CreateFixture(&fd);
    }
    for (int i = 0; i < kWarmUp; ++i) Step();
  }
  void Step() {
    for (size_t i = 0; i < walkers.size(); ++i) {
      if (std::fabs(walkers[i]->GetLinearVelocity().x) < 0.01f) dirs[i] = -dirs[i];
      walkers[i]->ApplyLinearImpulseToCenter({dirs[i] * 0.1f, 0}, true);
    }
    hero->ApplyLinearImpulseToCenter({0.1f, 0}, true);
    world.Step(kStep, 8, 3);
  }
};

void BM_EngineStep(benchmark::State& state) {
  auto w = MakeEngineWorld(static_cast<int>(state.range(0)), state.range(1) != 0);
  for (auto _ : state) w->Tick(kStep);
}

void BM_PlainBox2DStep(benchmark::State& state) {
  PlainWorld w(static_cast<int>(state.range(0)), state.range(1) != 0);
  for (auto _ : state) w.Step();
}

// (enemies, crowded)
BENCHMARK(BM_EngineStep)->Args({kFewEnemies, 0})->Args({kManyEnemies, 0})->Args({kManyEnemies, 1});
BENCHMARK(BM_PlainBox2DStep)->Args({kFewEnemies, 0})->Args({kManyEnemies, 0})->Args({kManyEnemies, 1});

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // No colour codes when piped, so the RESULT lines start their line.
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
  // CPU seconds per step: few enemies, many, many on the crowded map.
  double engine = 0, plain = 0, engineMany = 0, plainMany = 0, engineCrowded = 0, plainCrowded = 0;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& r : runs) {
      double seconds = r.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
      const std::string name = r.benchmark_name();
      const bool many = name.find("/" + std::to_string(kManyEnemies)) != std::string::npos;
      const bool crowded = name.size() > 2 && name.compare(name.size() - 2, 2, "/1") == 0;
      if (name.find("EngineStep") != std::string::npos)
        (crowded ? engineCrowded : many ? engineMany : engine) = seconds;
      if (name.find("PlainBox2DStep") != std::string::npos)
        (crowded ? plainCrowded : many ? plainMany : plain) = seconds;
    }
  }
};
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (reporter.engine > 0) std::printf("RESULT physics_sim_speed_x %.1f\n", kStep / reporter.engine);
  if (reporter.plain > 0) std::printf("RESULT physics_vs_box2d_ratio %.2f\n", reporter.engine / reporter.plain);
  if (reporter.engine > 0 && reporter.plain > 0 && reporter.plainMany > 0)
    std::printf("RESULT step_cost_growth_vs_box2d %.2f\n",
                (reporter.engineMany / reporter.engine) / (reporter.plainMany / reporter.plain));
  if (reporter.engine > 0 && reporter.plain > 0 && reporter.plainCrowded > 0)
    std::printf("RESULT step_cost_growth_vs_box2d_crowded %.2f\n",
                (reporter.engineCrowded / reporter.engine) / (reporter.plainCrowded / reporter.plain));
  return 0;
}
