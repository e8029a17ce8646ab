/*
 * Adds the hero's drawn pose to a track at the end of each frame, together with that frame's dt,
 * so the run's own timing is kept with it.
 */
#include "player/HeroTrackRecorder.h"

#include "engine/GameObject.h"
#include "engine/Limits.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

GhostTrack::Pose HeroTrackRecorder::PoseOf(const GameObject& hero) {
  GhostTrack::Pose p;
  const Transform& t = hero.transform();
  const Vector3 at = t.position();
  const Vector3 scale = t.lossyScale();
  p.x = at.x;
  p.y = at.y;
  p.z = at.z;
  p.scaleX = scale.x;
  p.scaleY = scale.y;
  p.rotation = t.rotation();
  // Without a renderer the flip, shown and sprite fields keep their defaults.
  if (const SpriteRenderer* sr = hero.GetComponent<SpriteRenderer>()) {
    p.flipX = sr->flipX;
    // A fully transparent sprite counts as not shown.
    p.shown = sr->isActiveAndEnabled() && sr->visible && sr->sprite && sr->alpha > 0;
    if (sr->sprite) p.sprite = sr->sprite->name;
  }
  return p;
}

void HeroTrackRecorder::LateFrame(float dt) {
  // A run longer than any replay may be is no best run: stop keeping it.
  if (static_cast<int64_t>(track_.frames.size()) >= Limits::kReplayFrames) return;
  track_.frames.push_back({dt, PoseOf(gameObject())});
}
