#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"

// Marks a form (a menu, the pause form, a popup) whose buttons take keyboard and gamepad focus: the
// arrow keys or the D-pad move focus among the focusable targets of the topmost active form, Enter,
// Space or pad A clicks. Nothing without a form takes focus, so the keys stay the hero's in play.
class UiForm : public Component {
 public:
  Ref<Component> firstFocus;     // focused first; else the first target in drawing order
  std::function<void()> onBack;  // Escape, the phone's back key or pad B while this is the topmost form
};
