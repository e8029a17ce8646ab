#include <cmath>
#include <string>
#include <vector>

#include "enemies/Beetle.h"
#include "enemies/PathMoveTortansAir.h"
#include "enemies/Tortans.h"
#include "enemies/TortansUnDroop.h"
#include "enemies/Trundless.h"
#include "player/PlatformCharacterController.h"
#include "player/PlatformCharacterInput.h"
#include "tests/enemies/EnemyLevel.h"

// The level areas by tag: what a walker and a shell do when each one reaches them.
TEST_F(EnemyLevel, LevelAreasByTag) {
  struct Case {
    const char* prefab;
    const char* tag;
    bool offAtOnce;       // switched off as soon as it touches
    bool destroyedLater;  // gone 2 s later
    bool killed;          // E8 death, counted, no points
  };
  const Case cases[] = {
      {EnemyPrefabs::kTrundless, "Ground_Die", false, true, false},
      {EnemyPrefabs::kTrundless, "BoxCheckHidenObj", true, false, false},
      {EnemyPrefabs::kTrundless, "CheckMushroom", false, true, true},
      {EnemyPrefabs::kTortans, "Ground_Die", true, false, false},
      {EnemyPrefabs::kTortans, "BoxCheckHidenObj", true, false, false},
      {EnemyPrefabs::kTortans, "CheckMushroom", false, true, true},
  };
  float x = 8;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.prefab) + " meets " + c.tag);
    const int kills = Kills();
    Enemy* e = Spawn(c.prefab, x);
    Ref<GameObject> g(&e->gameObject());
    Run(0.1f);
    GameObject* area = Area(c.tag, x, 0, 1, 1);
    Run(0.1f);
    EXPECT_EQ(!g->activeSelf(), c.offAtOnce);
    EXPECT_EQ(e->isKill, c.killed);
    EXPECT_EQ(Kills() - kills, c.killed ? 1 : 0);
    if (c.killed) {
      EXPECT_FALSE(e->_smartRect->enabled());
    }
    Run(1.7f);
    EXPECT_TRUE(g);
    Run(1.4f);  // 2 s after a death zone, 3 s after a death
    EXPECT_EQ(!g, c.destroyedLater);
    area->SetActive(false);
    x += 4;
  }
  EXPECT_EQ(ControlManager::Score, 0);
}

// A Beetle's shell makes the walker-hit sound for a Tortans it knocks out, its own for the others.
TEST_F(EnemyLevel, BeetleKnockOutSounds) {
  Beetle* b = Spawn<Beetle>(EnemyPrefabs::kBeetle, 8);
  Enemy* tortans = Spawn(EnemyPrefabs::kTortans, 14);
  Enemy* walker = Spawn(EnemyPrefabs::kTrundless, 18);
  Run(0.1f);
  Touch(*b, {0, 1});  // into the shell
  Run(0.2f);
  Touch(*b, {0, 1});  // kicked towards +x
  ASSERT_TRUE(b->movingShell());
  ASSERT_TRUE(RunUntil([&] { return tortans->isKill && walker->isKill; }, 5));
  EXPECT_EQ(record().CountPlays("hit", "audioEnemy"), 1) << record().Describe();
  EXPECT_EQ(record().CountPlays("hit", "Enemy"), 1) << record().Describe();
  EXPECT_EQ(ControlManager::Score, 400);
}

// The practice run's shell enemy: its death is not counted, it keeps its kit, it stays on its
// ledge while it walks, and its revival leaves the shell's stage as it was.
TEST_F(EnemyLevel, TortansUnDroopDiffers) {
  Area("CheckEnableFirst", 39, 2, 9, 2);
  TortansUnDroop* s = Spawn<TortansUnDroop>(EnemyPrefabs::kTortansUnDroop, 43, 2);
  Run(6);
  EXPECT_TRUE(s->walking());
  EXPECT_NEAR(Y(*s), 2.5f, 0.05f);  // turned at both ledges
  EXPECT_GE(X(*s), 40);
  EXPECT_LE(X(*s), 47);

  Touch(*s, {0.9f, 0.2f});  // any touch from above stomps it
  EXPECT_EQ(s->NumClick, 2);
  EXPECT_EQ(s->dot, 0.0f);
  EXPECT_FALSE(s->isStateWWalk);
  s->RevivalTortans();
  EXPECT_EQ(s->NumClick, 2);
  EXPECT_TRUE(s->isSlepp);
  s->SetRunDefaul();
  EXPECT_TRUE(s->isStateWWalk);
  EXPECT_EQ(s->NumClick, 1);

  const int kills = Kills();
  s->Kill();
  EXPECT_EQ(Kills(), kills);
  EXPECT_TRUE(s->_smartRect->enabled());
  EXPECT_FALSE(s->boxcoli2d->enabled());
  EXPECT_LT(s->transform().localScale().y, 0);
}

// The runner hero is known by its own classes: its bounce is set from its jumping speed, a share
// that differs by member, and its own flags decide the hurt.
TEST_F(EnemyLevel, RunnerHeroByItsOwnClasses) {
  GameObject* runner = world_.CreateObject("Runner");
  runner->tag = "Player";
  auto* move = runner->AddComponent<PlatformCharacterController>();
  auto* life = runner->AddComponent<PlatformCharacterInput>();
  move->setEnabled(false);  // still: only the enemies' touches move it
  life->setEnabled(false);
  move->JumpingSpeed(10);
  life->stateIsSmall = false;
  std::vector<float> bounces;
  auto touch = [&](Enemy& e, Vector2 normal) {
    KitRectCollider* kit = runner->GetComponent<KitRectCollider>();
    if (!kit) kit = runner->AddComponent<KitRectCollider>();
    KitTriggerHit hit;
    hit.normal = normal;
    hit.collider = kit;
    move->PlatformCharacterPhysics().Velocity({0, 0, 0});
    e.OnKitTriggerStay(hit);
    e.isCheckColider = false;
    if (const float up = move->PlatformCharacterPhysics().Velocity().y; up != 0) bounces.push_back(up / 10);
  };
  Run(0.05f);
  Enemy* walker = Spawn(EnemyPrefabs::kTrundless, 10);
  TortansUnDroop* undroop = Spawn<TortansUnDroop>(EnemyPrefabs::kTortansUnDroop, 20);
  Run(0.05f);
  touch(*walker, {0, 1});
  touch(*undroop, {0.9f, 0.3f});
  touch(*undroop, {-1, 0});  // a side touch of its resting shell kicks it
  ASSERT_EQ(bounces.size(), 2u);
  EXPECT_NEAR(bounces[0], 0.8f, 1e-5f);
  EXPECT_NEAR(bounces[1], 1.0f, 1e-5f);
  EXPECT_FALSE(life->stateIsSmall);       // no touch hurt it
  EXPECT_EQ(ControlManager::Score, 200);  // the walker paid for its stomp
  EXPECT_EQ(undroop->NumClick, 3);
}

// The path mover visits the points by its wrap mode; its first step lands on the last point.
TEST_F(EnemyLevel, PathMoverWrapModes) {
  using Mode = PathMoveTortansAir::eMode;
  struct Case {
    Mode mode;
    std::vector<int> arrivals;  // the points where it stops to wait, in order
  };
  for (const Case& c :
       {Case{Mode::None, {}}, Case{Mode::Loop, {2, 1, 0, 2, 1}}, Case{Mode::PingPong, {2, 1, 0, 1, 2, 1}}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    GameObject* g = nullptr;
    PathMoveTortansAir* m = nullptr;
    {
      World::BuildScope scope(world_);
      g = world_.CreateObject("Mover");
      g->transform().setPosition({1, 1, 0});
      m = g->AddComponent<PathMoveTortansAir>();
      m->Path = {{0, 0}, {0.5f, 0}, {1, 0}};
      m->WrapMode = c.mode;
      m->MovingTime = 0.2f;
      m->WaitingTime = 0.1f;
    }
    std::vector<int> arrivals;
    float waiting = 0;
    for (int step = 0; step < 200; ++step) {
      world_.Tick(0.02f);
      if (m->m_waitingTime > waiting)
        arrivals.push_back(static_cast<int>(std::lround((g->transform().position().x - 1) / 0.5f)));
      waiting = m->m_waitingTime;
      if (arrivals.size() == c.arrivals.size() && !c.arrivals.empty()) break;
    }
    EXPECT_EQ(arrivals, c.arrivals);
    EXPECT_FLOAT_EQ(g->transform().position().x, c.mode == Mode::None ? 2 : g->transform().position().x);
    world_.Destroy(g);
    Run(0.02f);
  }
}
