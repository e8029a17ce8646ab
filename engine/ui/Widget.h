#pragma once
#include "engine/AlphaTarget.h"
#include "engine/Component.h"
#include "engine/Vec.h"
#include "engine/ui/UiFrame.h"

class Transform;
class UiPainter;

// A box on the UI layout (1280 x 720, x right, y down) and the base of everything drawn there. The
// object's local position is in layout units, measured from the anchor point of the parent's box to
// this box's pivot; its local scale scales it and everything under it; alpha multiplies down the
// hierarchy. Objects without a Widget in a UI tree take their parent's box. Rotation is not used.
// A widget of a switched-off object is not drawn and takes no touches.
class Widget : public Component, public AlphaTarget {
 public:
  Vector2 size{0, 0};
  Vector2 anchor{0.5f, 0.5f};  // in the parent's box: {0,0} top-left, {1,1} bottom-right
  Vector2 pivot{0.5f, 0.5f};   // in this box
  bool fillParent = false;     // takes the parent's box (then size, anchor and pivot are not used)
  float alpha = 1;
  bool blocksTouches = false;  // a touch on it reaches nothing beneath (panels of forms)
  // The pressed look, set by buttons: drawn smaller and darker, with what is under it; touches still
  // see the whole box.
  float pressScale = 1, pressShade = 1;

  float GetAlpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a; }

  // Anchor and pivot at the same point of parent and self ({0,1}: bottom-left corners together), the
  // box offset from there by position.
  void Place(Vector2 anchorAndPivot, Vector2 position, Vector2 boxSize);
  Vector2 position() const;
  void setPosition(Vector2 p);

  // Where the box is now, as touches see it.
  UiFrame LayoutFrame() const { return FrameOf(transform()); }
  UiRect LayoutRect() const { return LayoutFrame().Rect(); }
  bool Contains(Vector2 layoutPoint) const { return LayoutRect().Contains(layoutPoint); }

  virtual void Draw(UiPainter&, const UiFrame&) {}
  virtual bool ClipsChildren() const { return false; }

  // The frame of any object of a UI tree (one without a Widget has its parent's box).
  static UiFrame FrameOf(const Transform& t);
  // The whole layout, the frame of a UI root.
  static UiFrame RootFrame(const Widget* rootWidget);
  // A child object's frame inside its parent's; visual adds the pressed look.
  static UiFrame ChildFrame(const UiFrame& parent, const Transform& child, const Widget* w, bool visual);
};
