#pragma once
#include <array>
#include <functional>

#include "engine/Component.h"
#include "engine/input/InputFrame.h"
#include "engine/ui/UiTouchTarget.h"

class Widget;

// A touch area on a UI object (its box is the object's Widget). Press when the first finger goes down
// on it, release when the last one lifts, click when that happens over it: a finger that slides off
// and lifts elsewhere is no click. Each finger belongs to the button it began on. With focus, Enter,
// Space or pad A press, release and click at once.
class Button : public Component, public UiTouchTarget {
 public:
  std::function<void()> onPress, onRelease, onClick;
  bool focusable = true;
  // The held look given to the object's Widget (and what is under it).
  float pressedScale = 0.93f, pressedShade = 0.78f;

  // Off: the button is inert (touches pass through it); one held lets go without a click.
  void SetInteractable(bool on);
  bool interactable() const { return interactable_; }
  bool isPressed() const { return count_ > 0; }
  bool isHeldInside() const;

  bool AcceptsTouch() const override { return interactable_; }
  void OnPointerDown(const UiPointer& p) override;
  void OnPointerMove(const UiPointer& p) override;
  void OnPointerUp(const UiPointer& p) override;
  void OnPointerCancel(const UiPointer& p) override;
  bool Focusable() const override { return focusable; }
  void OnSubmit() override;


 protected:
  void OnDisable() override;
  void Frame(float) override;

 private:
  struct Finger {
    int id;
    bool inside;
  };
  bool Inside(Vector2 p) const;
  int Find(int id) const;
  // Lets go of one finger; the last one out releases, and clicks when asked.
  void LetGo(int index, bool click);
  void LetGoAll();
  void UpdateLook();
  static void Call(const std::function<void()>& f);

  std::array<Finger, InputFrame::kMaxTouches> fingers_{};
  int count_ = 0;
  bool interactable_ = true;
  double flashUntil_ = -1;  // the held look of a keyboard click, on the real clock
  bool looksPressed_ = false;
};
