/*
 * Sets the arrow pictures to fixed scales, 1.1 when pressed and 1 after ImgReset, so repeated
 * presses do not add up.
 */
#include "player/DpadClick.h"

#include "engine/GameObject.h"

namespace {
void Scale(const Ref<GameObject>& picture, Vector3 s) {
  if (GameObject* g = picture.get()) g->transform().setLocalScale(s);
}
}  // namespace

// The left arrow is the right one mirrored.
void DpadClick::SimgLeft() { Scale(imgLeft, {-1.1f, 1.1f, 1.1f}); }
void DpadClick::SimgRight() { Scale(imgRight, {1.1f, 1.1f, 1.1f}); }
void DpadClick::SimgDown() { Scale(imgDown, {1.1f, 1.1f, 1.1f}); }

void DpadClick::ImgReset() {
  // The negative x keeps the left arrow mirrored at rest.
  Scale(imgLeft, {-1, 1, 1});
  Scale(imgRight, {1, 1, 1});
  Scale(imgDown, {1, 1, 1});
}
