/*
 * Puts together a small playable scene in steps that the caller orders. The constructor makes the
 * camera and level root, BuildTiles turns the sketch into solids and pictures, and AddHero and
 * Finish add the player and the controller. The sketch must be filled before BuildTiles, and
 * AddHero must come before Finish, which hands on the hero remembered there.
 */
#include "scenes/TestStage.h"

#include "core/ControlManager.h"
#include "engine/GameObject.h"
#include "engine/audio/SoundBank.h"
#include "engine/kit/CameraFollow.h"
#include "engine/kit/LevelGeometry.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "player/SmartPlatformController.h"
#include "scenes/LevelSkeleton.h"
#include "scenes/ViewFollower.h"

// A tile is 64 / 400 = 0.16 world units. If the two sizes differed, the drawn tiles would drift
// away from the solids.
static_assert(TestStage::kWorldTile == LevelGeometry::kTile, "the layout scale must map a tile onto the level's tile");

namespace {
GameObject* MakeCamera(World& world, const TestStage::Options& options) {
  GameObject* cam = world.CreateObject("Main Camera");
  cam->AddComponent<Camera>()->background = options.background;
  // Children of the camera are placed in layout units.
  cam->transform().setLocalScale({TestStage::kLayoutToWorld, TestStage::kLayoutToWorld, 1});
  cam->transform().setPosition({options.viewX, 0.72f, -10});
  return cam;
}

Transform* MakeRoot(World& world) {
  GameObject* level = world.CreateObject("Level");
  level->transform().setLocalScale({TestStage::kLayoutToWorld, TestStage::kLayoutToWorld, 1});
  return &level->transform();
}
}  // namespace

// Members are initialised in the order the class declares them: the build scope opens before any
// object is made, and the root exists before the pen that draws under it. Keep that order in the
// header.
TestStage::TestStage(World& world, int width, int above, int below, const Options& options)
    : world_(world),
      scope_(world),
      options_(options),
      map_(width, above, below, kTile),
      camera_(MakeCamera(world, options)),
      root_(MakeRoot(world)),
      pen_(world, root_) {}

void TestStage::BuildTiles(const LevelPen::Picker& picture, Color tint) {
  LevelGeometry::Build(world_, map_.Grid(), root_);
  pen_.DrawTiles(map_, picture, tint);
}

GameObject* TestStage::ViewArea(const std::string& tag, float x, float y, float w, float h, bool body) const {
  return pen_.AreaUnder(&camera_->transform(), tag, x, y, w, h, 0, body);
}

GameObject* TestStage::FollowArea(const char* tag, Vector2 offset, Vector2 size) const {
  GameObject* g = world_.CreateObject(tag);
  g->tag = tag;
  g->setLayer(options_.followLayer);
  auto* body = g->AddComponent<Body2D>();
  body->setKinematic(true);
  body->setFreezeRotation(options_.followFreezeRotation);
  auto* box = g->AddComponent<BoxCollider2D>();
  box->setTrigger(true);
  box->setSize(size);
  auto* follow = g->AddComponent<ViewFollower>();
  follow->view = camera_;
  follow->offset = offset;
  return g;
}

// The activation area starts flush with the view's left edge and reaches 0.48, three tiles, past
// the right one. The clean-up strip covers 0.64 to 0.32 behind the left edge, so the two never
// overlap. Both stand 0.32 beyond the view's top and bottom.
void TestStage::AddViewEdges() const {
  const float viewW = CameraFollow::kViewWidth, viewH = CameraFollow::kViewHeight;
  FollowArea("CheckEnableFirst", {0.24f, 0}, {viewW + 0.48f, viewH + 0.64f});
  FollowArea("BoxCheckHidenObj", {-viewW / 2 - 0.48f, 0}, {0.32f, viewH + 0.64f});
}

HeroPrefab::Parts TestStage::AddHero() {
  HeroPrefab::Parts hero = HeroPrefab::Build(world_);
  // Without a hero the camera stays unbound and hero_ stays null.
  if (!hero.hero) return hero;
  hero.hero->transform().setPosition({2.5f * kWorldTile, 0, 0});
  hero.control->_camera = camera_;
  hero_ = &hero.hero->transform();

  auto* follow = camera_->AddComponent<CameraFollow>();
  follow->Target = hero.hero;
  follow->TargetOffset = {0, 0.3f};
  // For 110 tiles across, 12 above and 2 below, with the default margin, the bounds run from (0,
  // -0.32) to (17.6, 1.8).
  follow->SetBounds({0, -map_.below() * kWorldTile},
                    {map_.width() * kWorldTile, (map_.above() - options_.topMargin) * kWorldTile});
  return hero;
}

ControlManager* TestStage::Finish(const char* music) {
  LevelSkeleton::Options options;
  options.level = 1;
  options.hero = hero_;
  LevelSkeleton::Parts frame = LevelSkeleton::Build(world_, options);
  if (!frame.level) return nullptr;
  frame.level->_Camera = &camera_->transform();
  frame.level->audioBg = SoundBank::Get(music);
  return frame.level;
}
