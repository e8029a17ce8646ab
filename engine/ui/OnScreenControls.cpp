/*
 * Builds the thumb controls as a tree of objects, passes their presses on to the functions given
 * to Bind, and decides each frame whether they show. Build puts this component on a root and the
 * controls in a group below it; only the group is switched on and off, so the root that makes the
 * decision stays active. Presses travel from the pad or a button through a callback to Report,
 * which looks up the bound function by control.
 */
#include "engine/ui/OnScreenControls.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/DPad.h"
#include "engine/ui/Picture.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"

namespace {
constexpr float kOpacity = 0.5f;
constexpr float kPadCell = 124;  // one arm of the D-pad, layout units
constexpr float kJump = 150, kFire = 132;
// Dark backs and white marks read on bright sky and in caves alike.
constexpr Color kBack{70, 74, 120, 255};

// The Picture is the Widget of the button's object, so it is both the visible back and the touch
// area. The icon is a child and therefore takes on the held look with it. At size 150 the icon is
// 69 units across.
Button* ThumbButton(Transform* parent, const char* name, const char* icon, Vector2 position, float size) {
  World& world = parent->gameObject().world();
  GameObject* g = world.CreateObject(name, parent);
  auto* back = g->AddComponent<Picture>();
  back->sprite = SpriteLibrary::Find("ui_ctrl");
  back->color = kBack;
  back->Place({1, 1}, position, {size, size});
  auto* b = g->AddComponent<Button>();
  // Keeps keyboard and pad focus off the thumb buttons, so Enter or pad A cannot press them.
  b->focusable = false;
  b->pressedScale = 0.9f;
  b->pressedShade = 0.8f;
  GameObject* mark = world.CreateObject("Icon", &g->transform());
  auto* p = mark->AddComponent<Picture>();
  p->sprite = SpriteLibrary::Find(icon);
  p->color = {255, 255, 255, 255};
  p->Place({0.5f, 0.5f}, {0, 0}, {size * 0.46f, size * 0.46f});
  return b;
}
}  // namespace

OnScreenControls* OnScreenControls::Build(Transform* uiParent) {
  World& world = uiParent->gameObject().world();
  World::BuildScope scope(world);
  GameObject* root = world.CreateObject("OnScreenControls", uiParent);
  root->AddComponent<Widget>()->fillParent = true;
  auto* controls = root->AddComponent<OnScreenControls>();

  GameObject* group = world.CreateObject("Thumbs", &root->transform());
  auto* look = group->AddComponent<Widget>();
  look->fillParent = true;
  // One alpha for the group makes all the controls half transparent while their own colours stay
  // opaque.
  look->alpha = kOpacity;
  controls->group_ = group;

  GameObject* padObject = world.CreateObject("DPad", &group->transform());
  auto* pad = padObject->AddComponent<DPad>();
  // 372 by 248 units: three cells by two, the proportions in which ArmBox fills the whole box.
  pad->Place({0, 1}, {30, -20}, {3 * kPadCell, 2 * kPadCell});
  pad->armSprite = SpriteLibrary::Find("ui_ctrl");
  pad->arrowSprite = SpriteLibrary::Find("ui_icon_arrow");
  pad->armColor = kBack;
  pad->arrowColor = {255, 255, 255, 255};
  // The callbacks hold a Ref and check it on each call, so they do nothing once the controls are
  // gone.
  Ref<OnScreenControls> self(controls);
  // The cast relies on Left, Right and Down having the values 0, 1 and 2 in both enums; reordering
  // either one would report the wrong control. DPad does not pass kNone here.
  pad->onPress = [self](int d) {
    if (auto* c = self.get()) c->Report(static_cast<Control>(d), true);
  };
  pad->onRelease = [self](int d) {
    if (auto* c = self.get()) c->Report(static_cast<Control>(d), false);
  };
  pad->onAllReleased = [self] {
    if (auto* c = self.get(); c && c->onPadReleased) c->onPadReleased();
  };
  controls->pad_ = pad;

  Button* jump = ThumbButton(&group->transform(), "Jump", "ui_icon_jump", {-40, -64}, kJump);
  // The x offset is -226: past jump's offset by jump's width of 150 and a gap of 36.
  Button* fire = ThumbButton(&group->transform(), "Fire", "ui_icon_fire", {-40 - kJump - 36, -28}, kFire);
  for (auto [button, control] : {std::pair{jump, Control::Jump}, std::pair{fire, Control::Fire}}) {
    // A plain copy, because lambdas cannot capture structured bindings before C++20.
    Control which = control;
    button->onPress = [self, which] {
      if (auto* c = self.get()) c->Report(which, true);
    };
    button->onRelease = [self, which] {
      if (auto* c = self.get()) c->Report(which, false);
    };
  }
  controls->jump_ = jump;
  controls->fire_ = fire;
  return controls;
}

// Replaces both functions of the control; an empty one leaves that event without effect.
void OnScreenControls::Bind(Control control, std::function<void()> pressed, std::function<void()> released) {
  auto i = static_cast<size_t>(control);
  pressed_[i] = std::move(pressed);
  released_[i] = std::move(released);
}

void OnScreenControls::Report(Control control, bool pressed) {
  auto i = static_cast<size_t>(control);
  const auto& call = pressed ? pressed_[i] : released_[i];
  if (call) {
    // Runs a copy, since the function may call Bind for the same control and so replace the stored
    // one while it is still running.
    auto run = call;
    run();
  }
}

// Null for the three directions, which belong to the pad.
Button* OnScreenControls::button(Control control) const {
  return control == Control::Jump ? jump_.get() : control == Control::Fire ? fire_.get() : nullptr;
}

// Asks the controls themselves, so the answer does not depend on anything being bound.
bool OnScreenControls::IsHeld(Control control) const {
  switch (control) {
    case Control::Left: return pad_ && pad_->IsHeld(DPad::kLeft);
    case Control::Right: return pad_ && pad_->IsHeld(DPad::kRight);
    case Control::Down: return pad_ && pad_->IsHeld(DPad::kDown);
    case Control::Jump: return jump_ && jump_->isPressed();
    case Control::Fire: return fire_ && fire_->isPressed();
  }
  return false;
}

void OnScreenControls::SetControlsEnabled(bool on) {
  enabled_ = on;
  // Held directions are released inside this call, so the bound release functions may run before
  // it returns.
  if (DPad* p = pad_.get()) p->SetInteractable(on);
  if (Button* b = jump_.get()) b->SetInteractable(on);
  if (Button* b = fire_.get()) b->SetInteractable(on);
}

bool OnScreenControls::shown() const {
  GameObject* g = group_.get();
  return g && g->activeInHierarchy();
}

void OnScreenControls::UpdateShown() {
  GameObject* g = group_.get();
  // The group is empty until Build assigns it; a call before that changes nothing.
  if (!g) return;
  const UiSystem& ui = world().Service<UiSystem>();
  const Input& in = ui.input();
  // A gamepad in use overrides everything else, alwaysShow included.
  bool show = (alwaysShow || in.isTouchDevice() || ui.showControlsOnDesktop()) && !in.gamepadInUse();
  // Hiding releases whatever was held, through the controls' own switch-off.
  if (g->activeSelf() != show) g->SetActive(show);
}

// Sets the right state on enabling instead of waiting for the next Frame.
void OnScreenControls::OnEnable() { UpdateShown(); }

void OnScreenControls::Frame(float) { UpdateShown(); }
