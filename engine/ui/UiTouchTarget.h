#pragma once
#include "engine/Vec.h"

// One finger (or the mouse, id -1) as a widget sees it: layout units, y down.
struct UiPointer {
  int fingerId = 0;
  Vector2 position;
  Vector2 start;     // where it went down
  Vector2 velocity;  // of its last movement, layout units per second; zero once it has rested a moment
};

// Something on a UI object that takes touches: buttons, sliders, scroll views, the D-pad. Its box is
// the Widget on the same object. A touch belongs to the target it began on until it lifts.
class UiTouchTarget {
 public:
  virtual ~UiTouchTarget() = default;

  // False makes it inert: touches pass to whatever lies beneath.
  virtual bool AcceptsTouch() const = 0;
  virtual void OnPointerDown(const UiPointer&) {}
  virtual void OnPointerMove(const UiPointer&) {}
  virtual void OnPointerUp(const UiPointer&) {}
  // The touch went away without an ending of its own (focus lost, handed to a scroll view, switched off).
  virtual void OnPointerCancel(const UiPointer&) {}
  // True for targets that take over a touch which began on a child and then moved (scroll views).
  virtual bool WantsDrag() const { return false; }

  // Keyboard and gamepad.
  virtual bool Focusable() const { return false; }
  // An arrow or D-pad press while focused; true when used here (a slider steps) instead of moving focus.
  virtual bool OnNavigate(Vector2 /*direction*/) { return false; }
  virtual void OnSubmit() {}
};
