/*
 * Turns anchors, pivots, local positions and scales into layout frames, each an origin, a scale
 * and a box measured from that origin. The root frame covers the whole canvas with its origin in
 * the middle, and a child frame needs its parent's finished frame, so frames are built from the
 * root down. FrameOf climbs to the root for one object and then runs the same steps back down to
 * it.
 */
#include "engine/ui/Widget.h"

#include "engine/GameObject.h"
#include "engine/render/Canvas.h"
#include "engine/ui/UiCanvas.h"

void Widget::Place(Vector2 anchorAndPivot, Vector2 p, Vector2 boxSize) {
  anchor = pivot = anchorAndPivot;
  size = boxSize;
  setPosition(p);
}

Vector2 Widget::position() const { return transform().localPosition().xy(); }

void Widget::setPosition(Vector2 p) {
  // Layout positions use only x and y; z is carried over so that a move leaves it alone.
  Vector3 old = transform().localPosition();
  transform().setLocalPosition({p.x, p.y, old.z});
}

UiFrame Widget::RootFrame(const Widget* rootWidget) {
  UiFrame f;
  const float w = Canvas::kWidth, h = Canvas::kHeight;
  f.origin = {w * 0.5f, h * 0.5f};
  f.local = {-w * 0.5f, -h * 0.5f, w * 0.5f, h * 0.5f};
  if (rootWidget) f.alpha = rootWidget->alpha;
  return f;
}

UiFrame Widget::ChildFrame(const UiFrame& parent, const Transform& child, const Widget* w, bool visual) {
  UiFrame f;
  const Vector3 lp = child.localPosition(), ls = child.localScale();
  const Vector2 psize = parent.local.size();
  f.scale = {parent.scale.x * ls.x, parent.scale.y * ls.y};
  f.alpha = parent.alpha;
  f.shade = parent.shade;
  if (w && !w->fillParent) {
    // With a root box from -640 to 640 around origin 640, anchor and pivot x 0, position 20 and
    // width 100, anchorAt.x is -640, the origin lands at 20 and the local box runs from 0 to 100.
    Vector2 anchorAt{parent.local.x0 + psize.x * w->anchor.x, parent.local.y0 + psize.y * w->anchor.y};
    f.origin = {parent.origin.x + (anchorAt.x + lp.x) * parent.scale.x,
                parent.origin.y + (anchorAt.y + lp.y) * parent.scale.y};
    f.local = {-w->pivot.x * w->size.x, -w->pivot.y * w->size.y, (1 - w->pivot.x) * w->size.x,
               (1 - w->pivot.y) * w->size.y};
  } else {
    // The parent's box is measured again from its own centre, so this object's scale works about
    // the middle of the box.
    Vector2 c = parent.local.centre();
    f.origin = {parent.origin.x + (c.x + lp.x) * parent.scale.x, parent.origin.y + (c.y + lp.y) * parent.scale.y};
    f.local = {parent.local.x0 - c.x, parent.local.y0 - c.y, parent.local.x1 - c.x, parent.local.y1 - c.y};
  }
  if (w) {
    f.alpha *= w->alpha;
    if (visual && (w->pressScale != 1 || w->pressShade != 1)) {
      // About the box's centre, so a pressed button sinks in place with its caption.
      Vector2 c = f.local.centre();
      Vector2 at{f.origin.x + c.x * f.scale.x, f.origin.y + c.y * f.scale.y};
      f.scale = f.scale * w->pressScale;
      f.origin = {at.x - c.x * f.scale.x, at.y - c.y * f.scale.y};
      f.shade *= w->pressShade;
    }
  }
  return f;
}

UiFrame Widget::FrameOf(const Transform& self) {
  // The chain up to the UI root, then frames down from it.
  constexpr int kDeepest = 64;
  const Transform* chain[kDeepest];
  int n = 0;
  const Transform* t = &self;
  const Transform* root = nullptr;
  for (; t; t = t->parent()) {
    // The root stays out of the chain: its frame comes from RootFrame, and its own position and
    // scale are not applied.
    if (t->gameObject().GetComponent<UiCanvas>()) {
      root = t;
      break;
    }
    if (n < kDeepest) chain[n++] = t;
  }
  UiFrame f = RootFrame(root ? root->gameObject().GetComponent<Widget>() : nullptr);
  if (root == &self) return f;
  for (int i = n - 1; i >= 0; --i) f = ChildFrame(f, *chain[i], chain[i]->gameObject().GetComponent<Widget>(), false);
  return f;
}
