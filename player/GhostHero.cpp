#include "player/GhostHero.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

namespace {
// A pale blue see-through hero, told apart from the player's at a glance.
constexpr Color kTint{170, 210, 255, 255};
}  // namespace

GhostHero* GhostHero::FromFile(World& world, const std::string& path) {
  std::string error;
  auto track = GhostTrack::Load(path, error);
  if (!track) {
    Log::Error("no ghost for this run: " + error);
    return nullptr;
  }
  return FromTrack(world, std::move(*track));
}

GhostHero* GhostHero::FromTrack(World& world, GhostTrack track) {
  GameObject* g = world.CreateObject("Ghost");
  auto* sr = g->AddComponent<SpriteRenderer>();
  sr->sortingOrder = kSortingOrder;
  sr->color = kTint;
  sr->alpha = kAlpha;
  sr->visible = false;
  auto* ghost = g->AddComponent<GhostHero>();
  ghost->renderer_ = sr;
  ghost->track_ = std::move(track);
  for (const GhostTrack::Frame& f : ghost->track_.frames) ghost->end_ += f.dt;
  if (!ghost->track_.frames.empty()) ghost->due_ = ghost->track_.frames[0].dt;
  return ghost;
}

void GhostHero::LateFrame(float dt) {
  clock_ += dt;
  // Each frame of the track is shown once the game has run as long as the recording had; summing the
  // same steps keeps a run of equal frame times exactly in step.
  constexpr double kSlack = 1e-7;
  const size_t first = next_;
  while (next_ < track_.frames.size() && due_ <= clock_ + kSlack) {
    ++next_;
    if (next_ < track_.frames.size()) due_ += track_.frames[next_].dt;
  }
  SpriteRenderer* sr = renderer_.get();
  if (!sr) return;
  if (next_ >= track_.frames.size() && clock_ > end_ + kSlack) {
    sr->visible = false;  // the run is over: the ghost has gone in
    return;
  }
  if (next_ != first) Show(track_.frames[next_ - 1].pose);
}

void GhostHero::Show(const GhostTrack::Pose& pose) {
  SpriteRenderer* sr = renderer_.get();
  Transform& t = transform();
  t.setPosition({pose.x, pose.y, pose.z});
  t.setLocalScale({pose.scaleX, pose.scaleY, 1});
  t.setRotation(pose.rotation);
  sr->flipX = pose.flipX;
  if (pose.sprite != spriteName_) {
    spriteName_ = pose.sprite;
    sr->sprite = pose.sprite.empty() ? nullptr : SpriteLibrary::Find(pose.sprite);
  }
  sr->visible = pose.shown && sr->sprite;
}
