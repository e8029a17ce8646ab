#pragma once
#include <functional>

#include "engine/render/Color.h"
#include "engine/ui/UiTouchTarget.h"
#include "engine/ui/Widget.h"

struct Sprite;

// A value from 0 to 1 along a bar, left to right. Dragging the knob moves it (the knob keeps where it
// was taken hold of); a tap on the bar puts the knob there and drags on. With focus, left and right
// step it. onChanged runs whenever the value changes, while dragging too.
class Slider : public Widget, public UiTouchTarget {
 public:
  std::function<void(float)> onChanged;
  float step = 0.1f;    // a key press
  float knobWidth = 0;  // layout units; 0: as wide as the box is high
  bool focusable = true;
  const Sprite* trackSprite = nullptr;  // 9-sliced by trackBorder
  const Sprite* fillSprite = nullptr;
  const Sprite* knobSprite = nullptr;
  int trackBorder = 0;
  Color trackColor{40, 30, 60, 255}, fillColor{255, 196, 40, 255}, knobColor{255, 255, 255, 255};

  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  void SetInteractable(bool on);
  bool interactable() const { return interactable_; }
  bool isDragging() const { return finger_ != kNoFinger; }

  bool AcceptsTouch() const override { return interactable_; }
  void OnPointerDown(const UiPointer& p) override;
  void OnPointerMove(const UiPointer& p) override;
  void OnPointerUp(const UiPointer& p) override;
  void OnPointerCancel(const UiPointer& p) override;
  bool Focusable() const override { return focusable; }
  bool OnNavigate(Vector2 direction) override;

  void Draw(UiPainter& painter, const UiFrame& frame) override;

 protected:
  void OnDisable() override;

 private:
  static constexpr int kNoFinger = -1000;
  float Knob(const UiRect& box) const;
  float KnobCentre(const UiRect& box) const;
  float ValueAt(const UiRect& box, float x) const;

  float value_ = 0;
  int finger_ = kNoFinger;
  float grab_ = 0;  // knob centre minus finger, in layout units
  bool interactable_ = true;
};
