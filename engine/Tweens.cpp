/*
 * Moves one property of a game object towards a target value over time, with at most one live
 * tween for each object and property. Start appends to a shared list, cancelling only marks
 * entries dead, and Advance steps the entries, writes the eased value through Apply and erases the
 * dead ones at the end. Marking instead of erasing keeps the indices in Advance valid when a
 * finish callback cancels or starts tweens.
 */
#include "engine/Tweens.h"

#include <algorithm>

#include "engine/AlphaTarget.h"
#include "engine/GameObject.h"

Vector3 Tweens::Read(GameObject& g, TweenKind kind) {
  Transform& t = g.transform();
  switch (kind) {
    case TweenKind::LocalPosition: return t.localPosition();
    case TweenKind::LocalScale: return t.localScale();
    // Rotation and alpha travel in x alone, the slot Apply reads back.
    case TweenKind::LocalRotation: return {t.localRotation(), 0, 0};
    case TweenKind::Alpha:
      for (const auto& c : g.components())
        if (auto* a = dynamic_cast<AlphaTarget*>(c.get())) return {a->GetAlpha(), 0, 0};
      return {1, 0, 0};
  }
  return {};
}

void Tweens::Apply(GameObject& g, TweenKind kind, Vector3 v) {
  Transform& t = g.transform();
  switch (kind) {
    case TweenKind::LocalPosition: t.setLocalPosition(v); break;
    case TweenKind::LocalScale: t.setLocalScale(v); break;
    case TweenKind::LocalRotation: t.setLocalRotation(v.x); break;
    case TweenKind::Alpha:
      // Writes to each alpha component, though Read samples only the first, so they share one
      // value from the first step on.
      for (const auto& c : g.components())
        if (auto* a = dynamic_cast<AlphaTarget*>(c.get())) a->SetAlpha(v.x);
      break;
  }
}

uint64_t Tweens::Start(GameObject& target, TweenKind kind, Vector3 to, float duration, TweenOptions options) {
  for (auto& tw : tweens_)
    if (tw.targetRaw == &target && tw.kind == kind) tw.dead = true;
  uint64_t id = nextId_++;
  tweens_.push_back(Tween{id,
                          Ref<GameObject>(&target),
                          &target,
                          kind,
                          {},
                          to,
                          std::max(duration, 0.0f),
                          0,
                          std::max(options.delay, 0.0f),
                          false,
                          std::move(options),
                          false});
  return id;
}

void Tweens::Cancel(uint64_t id) {
  for (auto& tw : tweens_)
    if (tw.id == id) tw.dead = true;
}

void Tweens::CancelAll(const GameObject& target) {
  for (auto& tw : tweens_)
    if (tw.targetRaw == &target) tw.dead = true;
}

bool Tweens::IsRunning(const GameObject& target, TweenKind kind) const {
  for (const auto& tw : tweens_)
    if (!tw.dead && tw.targetRaw == &target && tw.kind == kind) return true;
  return false;
}

void Tweens::Advance(float gameDelta, float realDelta) {
  // Tweens started by a callback land beyond this count and first move on the next call.
  size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    if (tweens_[i].dead) continue;
    GameObject* g = tweens_[i].target.get();
    if (!g) {
      tweens_[i].dead = true;
      continue;
    }
    float dt = tweens_[i].options.clock == Clock::Game ? gameDelta : realDelta;
    Tween& tw = tweens_[i];
    if (tw.delay > 0) {
      tw.delay -= dt;
      if (tw.delay > 0) continue;
      // The time left over after the delay already moves the tween: a delay of 0.01 and a step of
      // 0.016 leave 0.006.
      dt = -tw.delay;
      tw.delay = 0;
    }
    if (!tw.begun) {
      // Sampled once the delay has run out, so the tween sets off from wherever the object is by
      // then.
      tw.from = Read(*g, tw.kind);
      tw.begun = true;
    }
    tw.elapsed += dt;
    // A duration of 0 gives t = 1, which jumps to the end value on the first step.
    float t = tw.duration > 0 ? std::min(tw.elapsed / tw.duration, 1.0f) : 1.0f;
    Apply(*g, tw.kind, Vector3::Lerp(tw.from, tw.to, ApplyEase(tw.options.ease, t)));
    if (t >= 1) {
      tw.dead = true;
      // The callback may start tweens and move the vector.
      auto done = std::move(tw.options.onFinished);
      if (done) done();
    }
  }
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return t.dead; }), tweens_.end());
}
