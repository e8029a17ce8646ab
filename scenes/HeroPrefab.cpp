/*
 * Assembles the playable hero and his helpers in code and registers them as named prefabs.
 * Register stores four builders; Build instantiates the "Hero" name, which leads to BuildRig, and
 * then Find picks the useful parts out of the finished rig. BuildRig loads the assets, makes the
 * hero, fills the inactive pools of fireballs and score labels, and instantiates the three effects
 * by name as templates. Register must therefore have run before Build. The public helpers make
 * single pieces of a hero and can be called on another object.
 */
#include "scenes/HeroPrefab.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/SceneRegistry.h"
#include "engine/World.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/kit/KitRectCollider.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/platform/DataRoot.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/PixelText.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "player/BulletObj.h"
#include "player/BulletObjLeft.h"
#include "player/EffectLife.h"
#include "player/EventPlayer.h"
#include "player/SmartPlatformController.h"

namespace {
// The hero's box in his own units (his art is 16 pixels wide; the scale makes a tile 88.6 of them
// small and 67.8 big): small he fits a one-tile gap, big he is 1.3 tiles tall.
constexpr float kBoxWidth = 54, kBoxHeight = 84;
// In the same units as the box: 8 on each side leaves 38 of the 54 width between the skins, and 10
// at top and bottom leaves 64 of the 84 height.
constexpr float kSkinSide = 8, kSkinTopBottom = 10;
// One tile is 64 layout units, so 64 / 400 gives 0.16 in the world.
constexpr float kLayoutToWorld = 1.0f / 400.0f;
// Shared by the controller, the life component and the sparkle effect, so that the star's power
// and its looks last equally long.
constexpr float kStarTime = 20.0f;

// The game's feel at our scale; docs/tuning.md holds what these give in tiles.
void Tune(SmartPlatformController& c) {
  c.JumpSpeed = 5.6f;
  c.CutJumpSpeedLimit = 5.0f;
  c.SwimmingJumpSpeed = 4.0f;
  c.SpeedWalkDefaul = 0.8f;
  // Copied from the default set just above, so the order of these two lines matters.
  c.WalkSpeed = c.SpeedWalkDefaul;
  c.SpeedRun = 1.5f;
  c.WalkAcc = 0.08f;
  c.SwimmingWalkSpeed = 0.7f;
  c.TimeunDying = kStarTime;
  // The layer fields take bit masks, not layer numbers: layer 4 becomes 16 here, and layer 11
  // becomes 2048 for ladders.
  c.WaterLayers = HeroPrefab::Bit(HeroPrefab::kLayerWater);
  c.ClimbingLayers = HeroPrefab::Bit(HeroPrefab::kLayerLadder);
}

GameObject* Child(World& world, const std::string& name, Transform* parent) { return world.CreateObject(name, parent); }

// Draws at 6 by default, just in front of the hero's sprite at 5. Callers that need another depth
// overwrite it afterwards, as the run dust (4, behind him) and the fireworks (20) do.
ParticleEmitter* Emitter(GameObject* g) {
  auto* e = g->AddComponent<ParticleEmitter>();
  e->sortingOrder = 6;
  return e;
}

// Makes one inactive pool entry; Kind is the component that drives the shot. The sprite and
// animation are looked up by name, so LoadAssets must come first. The pool's group is unscaled,
// unlike the hero, so the 0.03 radius is in the rig's own units, about a fifth of a tile.
template <class Kind>
void Fireball(World& world, Transform* group, const char* side, int index) {
  GameObject* g = Child(world, std::string("Fireball") + side + std::to_string(index), group);
  g->tag = "Bullet";
  g->setLayer(HeroPrefab::kLayerBullet);
  auto* body = g->AddComponent<Body2D>();
  body->setKinematic(true);
  body->setFreezeRotation(true);
  body->setMass(0.05f);
  auto* circle = g->AddComponent<CircleCollider2D>();
  circle->setRadius(0.03f);
  circle->setFriction(0);
  auto* sr = g->AddComponent<SpriteRenderer>();
  sr->sprite = SpriteLibrary::Find("fireball_0");
  sr->sortingOrder = 7;
  g->AddComponent<Animator>(AnimationLibrary::Find("fireball"));
  auto* shot = g->AddComponent<Kind>();
  // The shot is handed its body here, so a new Kind needs a _rigi field of its own.
  shot->_rigi = body;
  g->SetActive(false);
}

// Returns null when the prefab can't be instantiated, and callers store that null as it is. The
// object is switched off at once, since it is there to be copied and not to play.
GameObject* Template(World& world, const char* prefab, Transform* parent) {
  GameObject* g = world.Instantiate(prefab, parent);
  if (g) g->SetActive(false);
  return g;
}

// Loads once per run of the program, however many rigs are built. The flag is set before the
// loading starts, so a later call doesn't try again even if a directory gave nothing.
void LoadAssets() {
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  SpriteLibrary::LoadDirectory(DataPath("art"));
  AnimationLibrary::LoadDirectory(DataPath("anim"));
}

// A burst of white and gold flecks where the hero shrinks.
GameObject* BuildShrinkEffect(World& world, Transform* parent) {
  GameObject* g = world.CreateObject(HeroPrefab::kShrinkEffect, parent);
  auto* e = Emitter(g);
  e->rate = 120;
  e->duration = 0.25f;
  e->lifetime = 0.45f;
  e->velocityMin = {-0.5f, 0.05f};
  e->velocityMax = {0.5f, 0.7f};
  e->spawnHalfSize = {0.05f, 0.06f};
  e->gravity = {0, -1.5f};
  e->color = {255, 246, 200, 255};
  e->endColor = {255, 170, 60, 0};
  e->size = 0.014f;
  e->endSize = 0.006f;
  e->playOnStart = true;
  // Longer than the effect needs: 0.25 of emission plus 0.45 for the last fleck is 0.7. Keep this
  // sum below the life when changing either number.
  g->AddComponent<EffectLife>()->seconds = 1.0f;
  return g;
}

// Sparkles about the hero for the star time.
GameObject* BuildStarEffect(World& world, Transform* parent) {
  GameObject* g = world.CreateObject(HeroPrefab::kStarEffect, parent);
  auto* e = Emitter(g);
  e->rate = 40;
  e->duration = kStarTime;
  e->lifetime = 0.35f;
  e->velocityMin = {-0.15f, -0.05f};
  e->velocityMax = {0.15f, 0.25f};
  e->spawnHalfSize = {0.07f, 0.1f};
  e->color = {255, 240, 120, 255};
  e->endColor = {255, 120, 220, 0};
  e->size = 0.012f;
  e->endSize = 0.004f;
  e->playOnStart = true;
  // The last sparkle ends at 20 + 0.35, so the extra half second lets it fade out before the life
  // is over.
  g->AddComponent<EffectLife>()->seconds = kStarTime + 0.5f;
  return g;
}

// Fireworks over the view when the level is done.
GameObject* BuildCompleteEffect(World& world, Transform* parent) {
  GameObject* g = world.CreateObject(HeroPrefab::kCompleteEffect, parent);
  auto* e = Emitter(g);
  e->sortingOrder = 20;
  e->rate = 160;
  e->duration = 0.4f;
  e->lifetime = 1.2f;
  e->velocityMin = {-0.6f, -0.3f};
  e->velocityMax = {0.6f, 0.8f};
  e->gravity = {0, -0.8f};
  e->color = {255, 220, 90, 255};
  e->endColor = {255, 80, 160, 0};
  e->size = 0.02f;
  e->endSize = 0.008f;
  e->playOnStart = true;
  // Emission and the last spark take 0.4 + 1.2 = 1.6, well within this life.
  g->AddComponent<EffectLife>()->seconds = 2.5f;
  return g;
}

GameObject* BuildRig(World& world, Transform* parent) {
  LoadAssets();
  // Keeps the build open until the rig is wired, because the hero's Awake reads its fields when
  // the build ends. Everything assigned below has to be in place before this scope closes.
  World::BuildScope scope(world);
  GameObject* rig = world.CreateObject(HeroPrefab::kPrefab, parent);

  GameObject* hero = Child(world, "Player", &rig->transform());
  hero->tag = "Player";
  hero->setLayer(HeroPrefab::kLayerHero);
  hero->transform().setLocalScale({EventPlayer::kSmallScale, EventPlayer::kSmallScale, EventPlayer::kSmallScale});

  auto* body = hero->AddComponent<Body2D>();
  body->setFreezeRotation(true);
  body->setDrag(8.0f);
  KitRectCollider* kit = HeroPrefab::AddBoxes(hero);
  kit->LeftCheckPoints = kit->RightCheckPoints = 4;
  kit->TopCheckPoints = kit->BottomCheckPoints = 4;
  HeroPrefab::AddLooks(hero, "Hero");

  auto* control = hero->AddComponent<SmartPlatformController>();
  Tune(*control);
  control->audioJummpDefaul = SoundBank::Get("jump");
  control->audioJummpBig = SoundBank::Get("jump_big");
  control->audioJummpWater = SoundBank::Get("swim");
  control->animdefaul = AnimationLibrary::Find("hero_big");
  control->animsuper = AnimationLibrary::Find("hero_fire");
  control->animdefaulWater = AnimationLibrary::Find("hero_big_water");
  control->animSuperWater = AnimationLibrary::Find("hero_fire_water");
  control->animsmall = AnimationLibrary::Find("hero_small");
  control->animsmallWater = AnimationLibrary::Find("hero_small_water");

  auto* life = hero->AddComponent<EventPlayer>();
  // The small start is spread over several places that must agree: this flag, the scale set above,
  // and the sprite and animator chosen in AddLooks.
  life->stateIsSmall = true;
  life->TimeunDying = kStarTime;
  life->audioGun = SoundBank::Get("fireball");

  // The head sensor that bumps blocks (on from the first jump) and the one that bumps hidden blocks.
  life->boxCheckTop = HeroPrefab::HeadSensor(world, &hero->transform(), "TopPlayer", "TopPlayer", 36, false);
  // Both sensors are narrower than the 54-wide box, so a block that merely grazes his edge is
  // missed: 36 leaves 9 free on each side, 30 leaves 12. No pointer to this one is kept; its tag
  // identifies it.
  HeroPrefab::HeadSensor(world, &hero->transform(), "BoxHidenBump", EventPlayer::BoxHidenBumpTag(), 30, true);

  life->partiSysSmoke = HeroPrefab::AddRunDust(world, &hero->transform());

  // Fireballs: the first half of the group goes right, the second half left.
  GameObject* bullets = Child(world, "GroupBullet", &rig->transform());
  // With 9 per side, children 0 to 8 go right and 9 to 17 go left. The direction depends on this
  // child order, so keep the loops in sequence and add no other children to the group.
  for (int i = 0; i < HeroPrefab::kFireballsPerSide; ++i) Fireball<BulletObj>(world, &bullets->transform(), "Right", i);
  for (int i = 0; i < HeroPrefab::kFireballsPerSide; ++i)
    Fireball<BulletObjLeft>(world, &bullets->transform(), "Left", i);
  life->GroupBullet = bullets;

  // Score labels float in the level's layout space.
  GameObject* labels = Child(world, "GroupLbScore", &rig->transform());
  // A label can thus be placed with level coordinates: moving it by 64 moves it one tile.
  labels->transform().setLocalScale({kLayoutToWorld, kLayoutToWorld, 1});
  for (int i = 0; i < HeroPrefab::kScoreLabels; ++i) {
    GameObject* g = Child(world, "lbScore" + std::to_string(i), &labels->transform());
    auto* text = g->AddComponent<PixelText>();
    text->align = PixelText::Align::Centre;
    text->pixelSize = 0.0075f;  // 3 screen pixels per font pixel
    text->color = {255, 255, 255, 255};
    text->sortingOrder = 9;
    g->SetActive(false);
  }
  life->grouplbScore = labels;

  // Effect templates, copied when they play.
  GameObject* templates = Child(world, "Templates", &rig->transform());
  life->EffDefenseDie = Template(world, HeroPrefab::kShrinkEffect, &templates->transform());
  control->EffDefense = Template(world, HeroPrefab::kStarEffect, &templates->transform());
  control->EffComplete = Template(world, HeroPrefab::kCompleteEffect, &templates->transform());
  // Both components share the same two templates, so these lines must follow the ones that create
  // them.
  life->EffDefense = control->EffDefense;
  life->EffComplete = control->EffComplete;
  return rig;
}
}  // namespace

// The offset of half the height, 42, puts the bottom edge of both boxes at y = 0, his feet.
// Changing his scale then makes him grow upwards instead of sinking into the floor.
KitRectCollider* HeroPrefab::AddBoxes(GameObject* hero) {
  auto* trigger = hero->AddComponent<BoxCollider2D>();
  trigger->setTrigger(true);
  trigger->setSize({kBoxWidth, kBoxHeight});
  trigger->setOffset({0, kBoxHeight / 2});
  auto* kit = hero->AddComponent<KitRectCollider>();
  kit->Size = {kBoxWidth, kBoxHeight};
  kit->Offset = {0, kBoxHeight / 2};
  kit->SkinLeftWidth = kit->SkinRightWidth = kSkinSide;
  kit->SkinTopWidth = kit->SkinBottomWidth = kSkinTopBottom;
  kit->LayerCollision = kHeroSolids;
  // One-way floors are left out of kHeroSolids (0xF0FF, without layers 8 to 11) and named just for
  // downward movement, so he can rise through them and still land on top.
  kit->OneWayCollisionDown = Bit(kLayerOneWay);
  return kit;
}

// Finds the art by name without loading it, so the sprite and animation sets must be loaded before
// this is called.
void HeroPrefab::AddLooks(GameObject* hero, const char* soundName) {
  auto* sr = hero->AddComponent<SpriteRenderer>();
  sr->sprite = SpriteLibrary::Find("hero_small_idle");
  sr->sortingOrder = 5;
  hero->AddComponent<Animator>(AnimationLibrary::Find("hero_small"));
  hero->AddComponent<AudioSource>()->name = soundName;
}

// The sensor is 10 high and centred at 88, so it spans 83 to 93: it overlaps the top of the
// 84-high box by 1 and reaches 9 above it.
GameObject* HeroPrefab::HeadSensor(World& world, Transform* hero, const std::string& name, const std::string& tag,
                                   float width, bool active) {
  GameObject* g = Child(world, name, hero);
  g->tag = tag;
  g->setLayer(kLayerHero);
  auto* box = g->AddComponent<BoxCollider2D>();
  box->setTrigger(true);
  box->setSize({width, 10});
  box->setOffset({0, kBoxHeight + 4});
  g->SetActive(active);
  return g;
}

ParticleEmitter* HeroPrefab::AddRunDust(World& world, Transform* hero) {
  GameObject* dust = Child(world, "RunDust", hero);
  // In the hero's units, so it follows his scale: left of centre but inside his half width of 27,
  // and just above the feet.
  dust->transform().setLocalPosition({-20, 4, 0});
  auto* e = Emitter(dust);
  e->sortingOrder = 4;
  e->rate = 22;
  e->lifetime = 0.45f;
  e->velocityMin = {-0.22f, 0.02f};
  e->velocityMax = {-0.06f, 0.12f};
  e->gravity = {0, -0.2f};
  e->color = {240, 226, 200, 230};
  e->endColor = {240, 226, 200, 0};
  e->size = 0.018f;
  e->endSize = 0.007f;
  dust->SetActive(false);
  return e;
}

// Order doesn't matter here, since the effect names are looked up when a rig is built. No art is
// loaded at this point; the first BuildRig does that.
void HeroPrefab::Register() {
  SceneRegistry::RegisterPrefab(kShrinkEffect, BuildShrinkEffect);
  SceneRegistry::RegisterPrefab(kStarEffect, BuildStarEffect);
  SceneRegistry::RegisterPrefab(kCompleteEffect, BuildCompleteEffect);
  SceneRegistry::RegisterPrefab(kPrefab, BuildRig);
}

HeroPrefab::Parts HeroPrefab::Build(World& world, Transform* parent) {
  return Find(world.Instantiate(kPrefab, parent));
}

// A null rig gives all null parts, and a rig without a "Player" child gives the rig alone, so
// callers should check hero before using the rest. The name must match the one BuildRig gives the
// hero.
HeroPrefab::Parts HeroPrefab::Find(GameObject* rig) {
  Parts p;
  p.rig = rig;
  if (!rig) return p;
  if (Transform* t = rig->transform().Find("Player")) {
    p.hero = &t->gameObject();
    p.control = p.hero->GetComponent<SmartPlatformController>();
    p.life = p.hero->GetComponent<EventPlayer>();
  }
  return p;
}
