#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/NotCopied.h"

// Marks the root of a UI tree: a 1280 x 720 layout box drawn over the camera pass. Roots draw by
// sorting order, then in the order they were made; within a tree, parents before children and
// children in order, so later ones lie on top and take touches first.
class UiCanvas : public Component {
 public:
  UiCanvas();
  int sortingOrder = 0;
  uint64_t creationOrder() const { return order_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  NotCopied<uint64_t> order_;
};
