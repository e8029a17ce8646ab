#include "scenes/RocketPrefabs.h"

#include "enemies/Cannon.h"
#include "enemies/Rocket.h"
#include "engine/GameObject.h"
#include "engine/SceneRegistry.h"
#include "engine/World.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/DataRoot.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/EnemyPrefabs.h"
#include "scenes/PrefabBinder.h"

namespace {
using R = RocketPrefabs;

void LoadAssets() {
  if (!SpriteLibrary::Find("cannon")) SpriteLibrary::LoadDirectory(DataPath("art"));
  if (!AnimationLibrary::Find("enemies_rocket")) AnimationLibrary::LoadDirectory(DataPath("anim"));
}

GameObject* BuildRocket(World& w, Transform* parent) {
  GameObject* g = w.CreateObject(R::kRocket, parent);
  g->tag = "Rocket";
  g->setLayer(EnemyPrefabs::kLayer);  // the hero's rays report it; fireballs pass it by
  auto* body = g->AddComponent<Body2D>();
  body->setKinematic(true);
  auto* box = g->AddComponent<BoxCollider2D>();
  box->setTrigger(true);
  box->setSize({56, 40});
  auto* sr = g->AddComponent<SpriteRenderer>();
  sr->sprite = SpriteLibrary::Find("rocket_fly_0");
  sr->sortingOrder = 2;  // out of the barrel, not over it
  g->AddComponent<Animator>(AnimationLibrary::Find("enemies_rocket"));
  g->AddComponent<Rocket>();
  return g;
}

GameObject* BuildCannon(World& w, Transform* parent) {
  GameObject* g = w.CreateObject(R::kCannon, parent);
  g->tag = "Cannon";
  // The object stands on its bottom edge; the picture and boxes are centred a tile above it.
  const float mid = R::kHeight / 2;
  auto* area = g->AddComponent<BoxCollider2D>();  // meets the clean-up area
  area->setTrigger(true);
  area->setSize({R::kTile, R::kHeight});
  area->setOffset({0, mid});
  GameObject* block = w.CreateObject("Block", &g->transform());
  block->tag = "Tile_Box";  // stood on, and walkers turn at it
  auto* solid = block->AddComponent<BoxCollider2D>();
  solid->setSize({R::kTile, R::kHeight});
  solid->setOffset({0, mid});
  GameObject* art = w.CreateObject("Picture", &g->transform());
  art->transform().setLocalPosition({0, mid, 0});
  auto* sr = art->AddComponent<SpriteRenderer>();
  sr->sprite = SpriteLibrary::Find("cannon");
  sr->sortingOrder = 4;
  g->AddComponent<AudioSource>()->name = "Cannon";

  auto* cannon = g->AddComponent<Cannon>();
  cannon->soundGun = SoundBank::Get("cannon");
  cannon->RocketOffset = {-R::kMuzzleX, -R::kMuzzleY};  // subtracted from the cannon's position
  GameObject* rocket = w.Instantiate(R::kRocket, &g->transform());
  if (rocket) {
    rocket->name = "RocketTemplate";
    rocket->SetActive(false);
    cannon->RocketTemplate = rocket;
  }
  return g;
}
}  // namespace

void RocketPrefabs::Register() {
  LoadAssets();
  static bool registered = false;
  if (registered) return;
  registered = true;
  SceneRegistry::RegisterPrefab(kRocket, BuildRocket);
  SceneRegistry::RegisterPrefab(kCannon, BuildCannon);
}

void RocketPrefabs::RegisterMapKinds() {
  Register();
  using B = PrefabBinder;
  B::Kind k;
  k.type = "Cannon";
  k.prefab = kCannon;
  k.anchor = B::Anchor::Bottom;
  // The rocket's speed is set on the template, which the pool copies before the first frame.
  k.fields = {B::Member("TimeBetweenRockets", &Cannon::TimeBetweenRockets), B::Member("Speed", &Rocket::Speed)};
  B::Add(std::move(k));
}
