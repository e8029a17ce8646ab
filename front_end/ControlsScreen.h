#pragma once
#include <array>
#include <functional>
#include <optional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/input/ControlBindings.h"

class Button;
class GameObject;
class Label;

// The Controls form: the keys and pad button of every action of play, each rebound by choosing it and
// pressing the new one (Escape, the pad's Back or a touch elsewhere cancels). An input another action
// held is swapped onto the slot the new one left, and the form says so. Every change is saved at once
// in the settings store and used at once in play.
class ControlsScreen : public Component {
 public:
  static constexpr int kActions = ControlBindings::kActionCount, kColumns = ControlBindings::kColumns;

  Ref<GameObject> form;
  std::array<std::array<Ref<Button>, kColumns>, kActions> cells;  // a caption each, the input's name
  Ref<Label> lbStatus;
  std::function<void()> onClosed;

  void Open();
  void Close();
  // Waits for the next key (a key column) or pad button (the pad column) for this slot.
  void Rebind(ControlBindings::Slot slot);
  void ResetDefaults();
  std::optional<ControlBindings::Slot> waiting() const { return waiting_; }

 private:
  // The UI hands each frame here while a slot waits; true when it is done.
  bool Capture();
  void Apply(const ControlBindings& bindings);
  void Refresh();
  void Say(const std::string& text);
  std::optional<ControlBindings::Slot> waiting_;
};
