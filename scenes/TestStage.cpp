#include "scenes/TestStage.h"

#include "core/ControlManager.h"
#include "engine/GameObject.h"
#include "engine/audio/SoundBank.h"
#include "engine/kit/CameraFollow.h"
#include "engine/kit/LevelGeometry.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "player/SmartPlatformController.h"
#include "scenes/LevelSkeleton.h"
#include "scenes/ViewFollower.h"

static_assert(TestStage::kWorldTile == LevelGeometry::kTile, "the layout scale must map a tile onto the level's tile");

TestStage::TestStage(World& world, int width, int above, int below, const Options& options)
    : world_(world), scope_(world), options_(options), width_(width), above_(above), below_(below),
      map_(width, above, below, kTile) {
  camera_ = world.CreateObject("Main Camera");
  camera_->AddComponent<Camera>()->background = options.background;
  camera_->transform().setLocalScale({kLayoutToWorld, kLayoutToWorld, 1});  // children in layout units
  camera_->transform().setPosition({options.viewX, 0.72f, -10});

  GameObject* level = world.CreateObject("Level");
  level->transform().setLocalScale({kLayoutToWorld, kLayoutToWorld, 1});
  root_ = &level->transform();
}

const char* TestStage::TilePicture(int x, int y) const {
  switch (map_.At(x, y)) {
    case LevelGeometry::kGround:
      return map_.At(x, y + 1) == LevelGeometry::kGround ? "ground_fill" : "ground_top";
    case LevelGeometry::kBox:
      return "hard_block";
    default:
      return nullptr;
  }
}

void TestStage::BuildTiles(const Picker& picture, Color tint) {
  LevelGeometry::Build(world_, map_.Grid(), root_);
  for (int x = 0; x < width_; ++x)
    for (int y = -below_; y < above_; ++y)
      if (const char* sprite = picture ? picture(x, y) : TilePicture(x, y))
        Piece(sprite, Cell(static_cast<float>(x), static_cast<float>(y)))->GetComponent<SpriteRenderer>()->color = tint;
}

GameObject* TestStage::Piece(const char* sprite, Vector2 at, int order) const {
  GameObject* g = world_.CreateObject(sprite, root_);
  g->transform().setLocalPosition({at.x, at.y, 0});
  auto* r = g->AddComponent<SpriteRenderer>();
  r->sprite = SpriteLibrary::Find(sprite);
  r->sortingOrder = order;
  return g;
}

namespace {
GameObject* Trigger(World& world, Transform* parent, const std::string& tag, float x, float y, float w, float h,
                    int layer, bool body) {
  constexpr float kT = TestStage::kTile;
  GameObject* g = world.CreateObject(tag, parent);
  g->tag = tag;
  g->setLayer(layer);
  g->transform().setLocalPosition({(x + w / 2) * kT, (y + h / 2) * kT, 0});
  if (body) g->AddComponent<Body2D>()->setKinematic(true);
  auto* box = g->AddComponent<BoxCollider2D>();
  box->setTrigger(true);
  box->setSize({w * kT, h * kT});
  return g;
}
}  // namespace

GameObject* TestStage::Area(const std::string& tag, float x, float y, float w, float h, int layer) const {
  return Trigger(world_, root_, tag, x, y, w, h, layer, false);
}

GameObject* TestStage::ViewArea(const std::string& tag, float x, float y, float w, float h, bool body) const {
  return Trigger(world_, &camera_->transform(), tag, x, y, w, h, 0, body);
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

void TestStage::AddViewEdges() const {
  const float viewW = CameraFollow::kViewWidth, viewH = CameraFollow::kViewHeight;
  FollowArea("CheckEnableFirst", {0.24f, 0}, {viewW + 0.48f, viewH + 0.64f});
  FollowArea("BoxCheckHidenObj", {-viewW / 2 - 0.48f, 0}, {0.32f, viewH + 0.64f});
}

HeroPrefab::Parts TestStage::AddHero() {
  HeroPrefab::Parts hero = HeroPrefab::Build(world_);
  if (!hero.hero) return hero;
  hero.hero->transform().setPosition({2.5f * kWorldTile, 0, 0});
  hero.control->_camera = camera_;
  hero_ = &hero.hero->transform();

  auto* follow = camera_->AddComponent<CameraFollow>();
  follow->Target = hero.hero;
  follow->TargetOffset = {0, 0.3f};
  follow->SetBounds({0, -below_ * kWorldTile}, {width_ * kWorldTile, (above_ - options_.topMargin) * kWorldTile});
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
