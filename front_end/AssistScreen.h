#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"

class Button;
class GameObject;

// The Assist form of the settings: the game speed (100, 80 or 60 %), the pits that set the hero back
// instead of taking him, and the extra hearts. Each change is kept at once.
class AssistScreen : public Component {
 public:
  Ref<GameObject> form;
  Ref<Button> btSpeed, btPits, btHearts;
  std::function<void()> onClosed;

  void Open();
  void Close();
  void NextSpeed();
  void TogglePits();
  void ToggleHearts();
  void Refresh();
};
