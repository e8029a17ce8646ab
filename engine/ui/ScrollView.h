#pragma once
#include <cstdint>
#include <functional>

#include "engine/Ref.h"
#include "engine/ui/UiTouchTarget.h"
#include "engine/ui/Widget.h"

class GameObject;

// A window onto a row (or column) of pages: the active children of its content object, the first
// child unless another is set. Dragging moves the content, a flick goes on to the next page, and a
// release settles on the nearest; CenterOn slides a page (or the page holding a child) into the
// middle on the real clock. Touches that begin on buttons of a page and then move become drags.
// What lies outside the view is not drawn and takes no touches.
class ScrollView : public Widget, public UiTouchTarget {
 public:
  bool horizontal = true;
  float flickSpeed = 500;      // layout units per second at release that turn the page
  float snapDuration = 0.35f;  // real seconds
  float elasticity = 0.35f;    // how much of a drag past the first or last page moves the content
  std::function<void(int page)> onCentered;

  Transform* content() const;
  void SetContent(Transform* content);
  int pageCount() const;
  Transform* Page(int index) const;
  // The page nearest the middle of the view now.
  int currentPage() const;
  // The page it settles on (the one being slid to, or the current one).
  int targetPage() const { return target_; }
  void CenterOn(const Transform& pageOrChild, bool animate = true);
  void CenterOnPage(int page, bool animate = true);
  // Slides in the page that holds this descendant, unless it is the target already.
  void Reveal(const Transform& descendant);
  bool isDragging() const { return finger_ != kNoFinger; }

  bool AcceptsTouch() const override { return pageCount() > 0; }
  bool WantsDrag() const override { return true; }
  void OnPointerDown(const UiPointer& p) override;
  void OnPointerMove(const UiPointer& p) override;
  void OnPointerUp(const UiPointer& p) override;
  void OnPointerCancel(const UiPointer& p) override;

  bool ClipsChildren() const override { return true; }

 protected:
  void OnDisable() override;

 private:
  static constexpr int kNoFinger = -1000;
  float Along(Vector2 v) const { return horizontal ? v.x : v.y; }
  float ScaleAlong() const;
  // The content's local position (along the axis) that puts this page in the middle.
  float RestingPlace(int page) const;
  float ContentAt() const;
  void MoveContent(float along);
  int PageHolding(const Transform& t) const;

  Ref<GameObject> content_;
  uint64_t tween_ = 0;
  int finger_ = kNoFinger;
  Vector2 grabAt_;
  float grabContent_ = 0;
  int startPage_ = 0;
  int target_ = 0;
};
