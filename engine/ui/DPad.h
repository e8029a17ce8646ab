#pragma once
#include <array>
#include <functional>

#include "engine/input/InputFrame.h"
#include "engine/render/Color.h"
#include "engine/ui/UiTouchTarget.h"
#include "engine/ui/Widget.h"

struct Sprite;

// The thumb pad of the on-screen controls: left and right arms with a down arm under the hub. The
// whole box is the touch area and the finger may slide from arm to arm: a direction is released as
// the next one is pressed. Above the hub counts as left or right, so a thumb a little high still
// walks. Each finger has its own direction; a direction is held while any finger holds it.
class DPad : public Widget, public UiTouchTarget {
 public:
  enum Direction : int { kNone = -1, kLeft = 0, kRight = 1, kDown = 2, kDirections = 3 };

  bool hasDown = true;
  // Called with the direction pressed or released; released with kNone once no finger is left.
  std::function<void(int direction)> onPress, onRelease;
  std::function<void()> onAllReleased;
  const Sprite* armSprite = nullptr;    // the round back of an arm
  const Sprite* arrowSprite = nullptr;  // pointing right; turned for the others
  Color armColor{255, 255, 255, 255}, arrowColor{255, 255, 255, 255}, heldColor{255, 220, 90, 255};

  bool IsHeld(int direction) const;
  void SetInteractable(bool on);
  bool interactable() const { return interactable_; }
  // The direction a point (layout units) stands for on this pad now.
  int DirectionAt(Vector2 layoutPoint) const;
  // An arm's box within the pad's box.
  static UiRect ArmBox(const UiRect& pad, int direction, bool hasDown);

  bool AcceptsTouch() const override { return interactable_; }
  void OnPointerDown(const UiPointer& p) override;
  void OnPointerMove(const UiPointer& p) override;
  void OnPointerUp(const UiPointer& p) override;
  void OnPointerCancel(const UiPointer& p) override;

  void Draw(UiPainter& painter, const UiFrame& frame) override;

 protected:
  void OnDisable() override;

 private:
  struct Finger {
    int id;
    int direction;
  };
  int Count(int direction) const;
  void Point(int finger, int direction);  // the finger now points this way (kNone: lifted)
  void ReleaseAll();

  std::array<Finger, InputFrame::kMaxTouches> fingers_{};
  int count_ = 0;
  bool interactable_ = true;
};
