#pragma once
#include <vector>

#include "engine/Vec.h"
#include "engine/render/Color.h"
#include "engine/render/Drawable.h"

struct Sprite;

// A small particle effect (dust, sparkles): square specks or a sprite, emitted at the object's world
// position and left to fly on their own. Uses the world's random generator, so runs repeat exactly.
class ParticleEmitter : public Drawable {
 public:
  float rate = 20;                    // particles per second while playing
  float lifetime = 0.6f;              // seconds
  Vector2 velocityMin{-0.1f, 0.05f};  // world units per second; each particle picks within the box
  Vector2 velocityMax{0.1f, 0.2f};
  Vector2 spawnHalfSize{0, 0};  // emission box about the object, world units
  Vector2 gravity{0, 0};
  Color color;                       // at birth
  Color endColor{255, 255, 255, 0};  // at the end of life
  float size = 0.01f;                // edge of a speck, world units
  float endSize = 0.01f;
  int maxParticles = 64;
  bool playOnStart = false;        // plays from the start, and again whenever switched back on
  float duration = 0;              // seconds of emission per Play; 0: until Stop
  const Sprite* sprite = nullptr;  // drawn instead of squares when set (its size is scaled by size / 0.01)

  void Play();
  void Stop();   // no new particles; the living ones finish
  void Clear();  // every particle gone at once
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }

  bool Prepare(const Camera::View& view) override;
  void Draw(Canvas& canvas, const Camera::View& view) override;

  BL_OPERATIONS_OF(ParticleEmitter, Drawable, BL_OP(ParticleEmitter, Play), BL_OP(ParticleEmitter, Stop),
                   BL_OP(ParticleEmitter, Clear))

 protected:
  void Start() override;
  void Frame(float dt) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Particle {
    Vector2 position, velocity;
    float age, life;
  };
  void Spawn();

  std::vector<Particle> particles_;
  bool playing_ = false;
  float owed_ = 0;  // fraction of a particle carried to the next frame
  float playedFor_ = 0;
  bool started_ = false;
};
