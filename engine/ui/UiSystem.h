#pragma once
#include <array>
#include <functional>
#include <vector>

#include "engine/Ref.h"
#include "engine/WorldSystem.h"
#include "engine/input/InputFrame.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiTouchTarget.h"

class Canvas;
class Component;
class GameObject;
class Input;
class Transform;
class UiCanvas;
class UiForm;
class Widget;

// The UI of one world. At the start of each frame, right after input is read, it hands every touch to
// the widget it began on (the topmost one that takes touches), moves keyboard and gamepad focus and
// clicks; so by the time game components run, the touches the UI took are marked as its own. Render
// draws every UI root over the camera pass.
class UiSystem : public WorldSystem {
 public:
  static constexpr float kDragThreshold = 14;  // layout units a touch moves before a scroll view takes it

  explicit UiSystem(World& world);
  ~UiSystem() override;

  void BeforeFrame(float realDelta) override;
  void BeforeSceneUnload() override;
  // After the camera pass, on the same canvas.
  void Render(Canvas& canvas);

  // A touch that began on a widget belongs to the UI until it lifts (the frame it lifts included), and
  // the scene should not act on it.
  bool IsTouchCaptured(int fingerId) const;
  // This frame's touches the UI did not take.
  int uncapturedTouchCount() const { return uncapturedCount_; }
  const Touch& GetUncapturedTouch(int i) const { return uncaptured_.at(static_cast<size_t>(i)); }

  // What a touch at this layout point would reach: a target's component, a widget that blocks touches,
  // or null for the scene.
  Component* HitTest(Vector2 layoutPoint);

  // Keyboard and gamepad focus; the component must be a UiTouchTarget. Focus shows once a key is used.
  Component* focused() const { return focused_.get(); }
  void SetFocus(Component* target);
  bool focusVisible() const { return focusVisible_ && focused_.get(); }
  // While set, the keys and pad buttons of each frame go to `capture` (a control being rebound)
  // instead of moving focus, until it returns true or its owner goes; the presses are taken.
  void SetKeyCapture(Component* owner, std::function<bool()> capture);
  bool capturing() const { return static_cast<bool>(capture_); }

  // The on-screen controls show on touch devices, and on desktop when asked for (--show-controls).
  bool showControlsOnDesktop() const { return showControlsOnDesktop_; }
  void SetShowControlsOnDesktop(bool show) { showControlsOnDesktop_ = show; }

  Input& input() const { return input_; }
  // Real seconds since the world began, as the UI counts them (animations while the game clock stops).
  double realTime() const { return realTime_; }

  void Add(UiCanvas* root);
  void Remove(UiCanvas* root);

 private:
  struct Capture {
    bool used = false;
    bool ended = false;  // lifted this frame; freed at the start of the next
    bool seen = false;
    int fingerId = 0;
    Ref<Component> owner;  // null: swallowed by a panel, or its target went
    UiTouchTarget* target = nullptr;
    Vector2 start, last;
    double lastMove = 0;
  };
  struct Hit {
    Component* component = nullptr;
    UiTouchTarget* target = nullptr;
  };
  struct Focusable {
    Component* component;
    UiTouchTarget* target;
    UiForm* form;
    Vector2 centre;
  };

  static UiTouchTarget* TargetOf(const GameObject& g, Component** component);
  static UiTouchTarget* Live(const Capture& c);
  void SortRoots();
  Hit HitAt(Vector2 point);
  void HitTree(Transform& t, const UiFrame& parent, const UiRect& clip, Vector2 point, Hit& best);
  void HitObject(Transform& t, const UiFrame& f, Widget* w, const UiRect& clip, Vector2 point, Hit& best);
  void DrawTree(Transform& t, const UiFrame& parent);
  void DrawObject(Transform& t, const UiFrame& f, Widget* w);
  void FocusTree(Transform& t, const UiFrame& parent, UiForm* form);
  void FocusObject(Transform& t, const UiFrame& f, UiForm* form);
  void CollectFocusables();
  void RouteTouches();
  void HandOff(Capture& c, const UiPointer& p);
  void MoveFocus();
  bool ChordHeld() const;
  void FocusOn(const Focusable& f);
  void DrawFocus();
  UiPointer Pointer(const Capture& c, const Touch& t) const;

  Input& input_;
  std::vector<UiCanvas*> roots_;
  std::array<Capture, InputFrame::kMaxTouches> captures_{};
  std::array<Touch, InputFrame::kMaxTouches> uncaptured_{};
  int uncapturedCount_ = 0;
  std::vector<Focusable> focusables_;
  UiForm* topForm_ = nullptr;
  Ref<Component> focused_;
  bool focusVisible_ = false;
  float stickX_ = 0, stickY_ = 0;
  Ref<Component> captureOwner_;
  std::function<bool()> capture_;
  bool showControlsOnDesktop_ = false;
  double realTime_ = 0;
  UiPainter painter_;
};
