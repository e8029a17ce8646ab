/*
 * Runs a pool of short-lived particles for one object and draws them. Frame ages, moves and drops
 * the living ones, then, while playing_ is set, turns elapsed time into calls of Spawn; Emit calls
 * Spawn directly, playing or not. Prepare tests the bounds of the whole pool against the view, and
 * Draw works out each particle's colour and size from its age. Particles keep world positions, so
 * moving the object leaves those already born where they are.
 */
#include "engine/render/ParticleEmitter.h"

#include <SDL_rect.h>

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"

namespace {
// b - a is an int, so fading down works: 255 to 0 at t 0.5 gives 127.5, stored as 128. t must lie
// in 0 to 1, which Draw's clamp ensures.
uint8_t Mix(uint8_t a, uint8_t b, float t) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); }
}  // namespace

void ParticleEmitter::Start() {
  particles_.reserve(static_cast<size_t>(std::max(0, maxParticles)));
  started_ = true;
  if (playOnStart) Play();
}

void ParticleEmitter::OnEnable() {
  Drawable::OnEnable();
  // Before Start has run, Start itself does the playing; after that each switch-on plays again.
  if (started_ && playOnStart) Play();
}

void ParticleEmitter::OnDisable() {
  Drawable::OnDisable();
  // A switched-off effect shows nothing when it comes back.
  particles_.clear();
  playing_ = false;
}

void ParticleEmitter::Play() {
  playing_ = true;
  playedFor_ = 0;
  owed_ = 0;
}

void ParticleEmitter::Stop() { playing_ = false; }

void ParticleEmitter::Clear() {
  particles_.clear();
  owed_ = 0;
}

void ParticleEmitter::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleEmitter::Spawn() {
  if (static_cast<int>(particles_.size()) >= maxParticles || lifetime <= 0) return;
  Random& r = world().random();
  Vector3 at = transform().position();
  Particle p;
  // The order of these random draws is part of a repeatable run; a refused spawn returns above and
  // draws nothing.
  p.position = {at.x + r.Range(-spawnHalfSize.x, spawnHalfSize.x), at.y + r.Range(-spawnHalfSize.y, spawnHalfSize.y)};
  p.velocity = {r.Range(velocityMin.x, velocityMax.x), r.Range(velocityMin.y, velocityMax.y)};
  p.age = 0;
  p.life = lifetime;
  particles_.push_back(p);
}

void ParticleEmitter::Frame(float dt) {
  if (dt <= 0) return;
  // Age and move first, so a particle born this frame is drawn where it was born.
  size_t kept = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle p = particles_[i];
    p.age += dt;
    if (p.age >= p.life) continue;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    particles_[kept++] = p;
  }
  particles_.resize(kept);
  if (!playing_) return;
  // At rate 20 and dt 1/60 a third of a particle is owed per frame, so one is born about every
  // third frame. A spawn refused at maxParticles is still paid off, so no burst follows when room
  // appears.
  owed_ += rate * dt;
  while (owed_ >= 1) {
    owed_ -= 1;
    Spawn();
  }
  playedFor_ += dt;
  if (duration > 0 && playedFor_ >= duration) playing_ = false;
}

bool ParticleEmitter::Prepare(const Camera::View& view) {
  if (particles_.empty()) return false;
  float reach = std::max(size, endSize);
  // The longer side covers the picture wherever the pivot lies within it.
  if (sprite) reach *= std::max(sprite->w, sprite->h) * sprite->unitsPerPixel / 0.01f;
  Vector2 min{1e30f, 1e30f}, max{-1e30f, -1e30f};
  for (const auto& p : particles_) {
    min = {std::min(min.x, p.position.x), std::min(min.y, p.position.y)};
    max = {std::max(max.x, p.position.x), std::max(max.y, p.position.y)};
  }
  if (!view.Overlaps(min - Vector2{reach, reach}, max + Vector2{reach, reach})) return false;
  depthZ_ = transform().position().z;
  return true;
}

void ParticleEmitter::Draw(Canvas& canvas, const Camera::View& view) {
  for (const auto& p : particles_) {
    float t = p.life > 0 ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1.0f;
    Color c{Mix(color.r, endColor.r, t), Mix(color.g, endColor.g, t), Mix(color.b, endColor.b, t),
            Mix(color.a, endColor.a, t)};
    if (c.a == 0) continue;
    float edge = size + (endSize - size) * t;
    Vector2 s = view.ToScreen(p.position.x, p.position.y);
    if (sprite) {
      float k = edge / 0.01f * sprite->unitsPerPixel * view.pixelsPerUnit;
      float w = sprite->w * k, h = sprite->h * k;
      // pivotY counts up from the bottom while screen y grows downward, so the top edge is h -
      // pivotY sprite pixels above the particle.
      SDL_Rect dst{static_cast<int>(std::lround(s.x - sprite->pivotX * k)),
                   static_cast<int>(std::lround(s.y - (sprite->h - sprite->pivotY) * k)),
                   std::max(1, static_cast<int>(std::lround(w))), std::max(1, static_cast<int>(std::lround(h)))};
      canvas.DrawSprite(*sprite, dst, 0, 0, 0, false, false, c);
    } else {
      int px = std::max(1, static_cast<int>(std::lround(edge * view.pixelsPerUnit)));
      SDL_Rect r{static_cast<int>(std::lround(s.x - px * 0.5f)), static_cast<int>(std::lround(s.y - px * 0.5f)), px,
                 px};
      if (px % Canvas::kArtPixel == 0) {
        // A speck of whole art pixels sits on the art grid, as sprites do.
        const float k = Canvas::kArtPixel;
        // floor(v + 0.5) rounds halves the same way on both sides of zero, unlike lround, so
        // specks step evenly.
        r.x = static_cast<int>(std::floor((s.x - px * 0.5f) / k + 0.5f)) * Canvas::kArtPixel;
        r.y = static_cast<int>(std::floor((s.y - px * 0.5f) / k + 0.5f)) * Canvas::kArtPixel;
      }
      canvas.FillRect(r, c);
    }
  }
}
