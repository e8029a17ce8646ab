#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/ControlManager.h"
#include "enemies/Enemy.h"
#include "enemies/HeroTarget.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneRegistry.h"
#include "engine/World.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/kit/KitRectCollider.h"
#include "engine/kit/KitReports.h"
#include "engine/kit/LevelGeometry.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/PixelText.h"
#include "player/EventPlayer.h"
#include "player/SmartPlatformController.h"
#include "scenes/EnemyPrefabs.h"
#include "scenes/HeroPrefab.h"
#include "scenes/LevelSkeleton.h"
#include "tests/support/FreshSavedProgress.h"

// A small headless level for the enemies: 60 tiles of ground between two walls, a raised ledge
// (tiles 40 to 46, two tiles high), the real hero and the real level frame, played at 1/60 s a
// frame. Tests place enemies and the hero in tiles (x to the right from the left end, y up from the
// ground line) and run the clock.
class EnemyLevel : public testing::Test {
 public:
  static constexpr float kFrame = 1.0f / 60;
  static constexpr float kT = 0.16f;  // a tile in world units
  static constexpr float kLayoutToWorld = 1.0f / 400;
  static constexpr int kWidth = 60;
  static constexpr const char* kScene = "EnemyFixture";

  static void SetUpTestSuite() {
    Log::SetQuiet(true);
    HeroPrefab::Register();
    EnemyPrefabs::Register();
    SceneRegistry::RegisterScene(kScene, 990, Build);
  }

  void SetUp() override {
    ControlManager::SetMuteMusic(false);
    ControlManager::SetMuteSound(false);
    world_.MakeCurrent();
    ASSERT_TRUE(world_.LoadSceneNow(kScene));
    Run(4.3f);  // through the intro: the curtain is open and the hero plays
    ASSERT_TRUE(level().IsPlaying());
    PlaceHero(3, 0);
  }
  // ---- The level ----
  static bool Build(World& world) {
    World::BuildScope scope(world);
    GameObject* root = world.CreateObject("Level");
    root->transform().setLocalScale({kLayoutToWorld, kLayoutToWorld, 1});
    s_root = &root->transform();
    LevelGeometry::Grid g;
    g.width = kWidth;
    g.height = 12;
    g.cells.assign(static_cast<size_t>(g.width * g.height), 0);
    auto fill = [&](int x0, int x1, int y0, int y1, uint8_t kind) {
      for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y) g.cells[static_cast<size_t>((9 - y) * g.width + x)] = kind;
    };
    fill(0, kWidth - 1, -2, -1, LevelGeometry::kGround);
    fill(0, 0, 0, 9, LevelGeometry::kBox);
    fill(kWidth - 1, kWidth - 1, 0, 9, LevelGeometry::kBox);
    fill(40, 46, 0, 1, LevelGeometry::kGround);
    g.origin = {0, 10 * EnemyPrefabs::kTile};
    g.tileSize = EnemyPrefabs::kTile;
    LevelGeometry::Build(world, g, s_root);

    HeroPrefab::Parts hero = HeroPrefab::Build(world);
    if (!hero.hero) return false;
    s_hero = hero.hero;
    LevelSkeleton::Options options;
    options.level = 1;
    options.hero = &hero.hero->transform();
    s_level = LevelSkeleton::Build(world, options).level;
    return true;
  }

  // ---- Placing things ----
  // An enemy standing on the floor at height floorY (tiles), centred on tile x.
  template <class Kind = Enemy>
  Kind* Spawn(const char* prefab, float x, float floorY = 0, int facing = 1) {
    const Vector2 at{(x + 0.5f) * EnemyPrefabs::kTile, floorY * EnemyPrefabs::kTile + EnemyPrefabs::kTile / 2};
    GameObject* g = EnemyPrefabs::Spawn(world_, prefab, s_root, at, facing);
    EXPECT_NE(g, nullptr) << prefab;
    return g ? g->GetComponent<Kind>() : nullptr;
  }
  // A trigger area with a tag, corner at (x, y) tiles, w x h tiles; a body of its own when moving.
  GameObject* Area(const std::string& tag, float x, float y, float w, float h) {
    GameObject* g = world_.CreateObject(tag, s_root);
    g->tag = tag;
    g->transform().setLocalPosition({(x + w / 2) * EnemyPrefabs::kTile, (y + h / 2) * EnemyPrefabs::kTile, 0});
    auto* box = g->AddComponent<BoxCollider2D>();
    box->setTrigger(true);
    box->setSize({w * EnemyPrefabs::kTile, h * EnemyPrefabs::kTile});
    return g;
  }
  // The hero's feet at (x, y) tiles, standing still.
  void PlaceHero(float x, float y) {
    hero().GetComponent<KitRectCollider>()->Teleport({x * kT, y * kT, 0});
    hero().GetComponent<Body2D>()->setVelocity({0, 0});
  }
  void MakeHeroBig() {
    life().ZoomBigPlayer();
    Run(0.3f);
  }

  // ---- Time ----
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) world_.Tick(kFrame);
  }
  // Runs until the condition holds or the time is up; true when it held.
  bool RunUntil(const std::function<bool()>& condition, float seconds) {
    for (float t = 0; t < seconds; t += kFrame) {
      if (condition()) return true;
      world_.Tick(kFrame);
    }
    return condition();
  }

  // ---- Reading ----
  GameObject& hero() const { return *s_hero; }
  EventPlayer& life() const { return *s_hero->GetComponent<EventPlayer>(); }
  SmartPlatformController& control() const { return *s_hero->GetComponent<SmartPlatformController>(); }
  ControlManager& level() const { return *s_level; }
  static float X(const Component& c) { return c.transform().position().x / kT; }  // tiles
  static float Y(const Component& c) { return c.transform().position().y / kT; }
  float HeroX() const { return s_hero->transform().position().x / kT; }
  float HeroY() const { return s_hero->transform().position().y / kT; }
  static int Kills() { return ControlManager::GetKillEnemy(); }
  AudioRecorder& record() { return *world_.Service<AudioMixer>().recorder(); }
  // Score labels floating now, and where.
  std::vector<Vector3> Labels(const std::string& text) const {
    std::vector<Vector3> out;
    for (const Ref<PixelText>& l : life().listlbscore)
      if (l && l->gameObject().activeInHierarchy() && l->text == text) out.push_back(l->transform().position());
    return out;
  }
  // A kit touch report from the hero onto the enemy, with the given contact normal.
  void Touch(Enemy& e, Vector2 normal) {
    KitTriggerHit hit;
    hit.normal = normal;
    hit.collider = hero().GetComponent<KitRectCollider>();
    hit.body = hero().GetComponent<Body2D>();
    hit.trigger = e.boxcoli2d.get();
    e.OnKitTriggerStay(hit);
  }

 protected:
  World world_{7};
  static inline Transform* s_root = nullptr;
  static inline GameObject* s_hero = nullptr;
  static inline ControlManager* s_level = nullptr;

 private:
  FreshSavedProgress progress_;
};
