#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"

class Button;
class DPad;
class GameObject;
class Transform;

// The thumb controls of touch play: the D-pad (left, right, down) at the bottom left, fire and jump at
// the bottom right, every one at least 96 layout units across (9 mm on a phone), drawn half
// transparent. They show on touch devices, and on desktop only when asked for; never while a gamepad
// is in use. Each control reports its press and release to what is bound to it.
class OnScreenControls : public Component {
 public:
  enum class Control : uint8_t { Left, Right, Down, Jump, Fire };
  static constexpr int kControls = 5;

  // The controls under a UI parent (a root, or a level's controls form), filling its box.
  static OnScreenControls* Build(Transform* uiParent);

  void Bind(Control control, std::function<void()> pressed, std::function<void()> released);
  std::function<void()> onPadReleased;  // the last finger left the D-pad
  bool IsHeld(Control control) const;

  // Off: the controls stop reacting (a pipe ride); held ones are released.
  void SetControlsEnabled(bool on);
  bool controlsEnabled() const { return enabled_; }
  bool alwaysShow = false;  // the showcase, screenshots
  bool shown() const;

  DPad* pad() const { return pad_.get(); }
  Button* button(Control control) const;

 protected:
  void OnEnable() override;
  void Frame(float) override;

 private:
  void UpdateShown();
  void Report(Control control, bool pressed);

  Ref<GameObject> group_;
  Ref<DPad> pad_;
  Ref<Button> jump_, fire_;
  std::array<std::function<void()>, kControls> pressed_, released_;
  bool enabled_ = true;
};
