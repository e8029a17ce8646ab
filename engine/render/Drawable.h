#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/NotCopied.h"
#include "engine/render/Camera.h"

class Canvas;

// Something a camera draws: sprites, particles, labels. Cameras draw by sorting order, then by z
// (larger z is farther away and drawn first), then by creation order.
class Drawable : public Component {
 public:
  int sortingOrder = 0;
  bool visible = true;
  // Drawn over everything, the widgets and forms too, in the layout's pixels, after the cameras.
  bool overlay = false;

  uint64_t creationOrder() const { return order_; }
  float depthZ() const { return depthZ_; }

  // Works out where it lands in this view; false when it is out of view or has nothing to draw.
  virtual bool Prepare(const Camera::View& view) = 0;
  // Draws what the last Prepare worked out.
  virtual void Draw(Canvas& canvas, const Camera::View& view) = 0;

 protected:
  Drawable();
  void OnEnable() override;
  void OnDisable() override;

  float depthZ_ = 0;  // set by Prepare

 private:
  friend class RenderSystem;
  NotCopied<uint64_t> order_;
  NotCopied<int> slot_ = -1;  // index in the render system's list
};
