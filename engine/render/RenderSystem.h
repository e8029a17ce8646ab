#pragma once
#include <vector>

#include "engine/WorldSystem.h"

class Camera;
class Canvas;
class Drawable;

// The camera pass: every enabled camera, in depth order, draws the drawables in its view, sorted.
class RenderSystem : public WorldSystem {
 public:
  explicit RenderSystem(World& world) : WorldSystem(world) {}

  void Add(Drawable* d);
  void Remove(Drawable* d);
  void Add(Camera* c);
  void Remove(Camera* c);

  void Render(Canvas& canvas);
  // The overlays, by sorting order: after the widgets, over everything.
  void RenderOverlays(Canvas& canvas);

  // What the last camera of the last pass drew, in drawing order (for tests and the benchmark).
  const std::vector<Drawable*>& lastDrawn() const { return visible_; }
  int drawableCount() const { return static_cast<int>(drawables_.size()); }

 private:
  std::vector<Drawable*> drawables_;  // enabled ones, in no particular order
  std::vector<Camera*> cameras_;
  std::vector<Drawable*> visible_;  // reused each pass
};
