#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/WorldSystem.h"

union SDL_Event;
class Component;

// Whether the player is with the game: the window has focus and the app is in the foreground. A level
// listens to pause itself when the player leaves, as phone players expect.
class AppFocus : public WorldSystem {
 public:
  explicit AppFocus(World& world) : WorldSystem(world) {}

  bool focused() const { return focused_; }
  // Called with false when the player leaves and true when the player is back. The listener ends with
  // its owner.
  void Listen(const Component& owner, std::function<void(bool focused)> listener);
  // Reads focus, minimise and background events; true when the event was one of them.
  bool HandleEvent(const SDL_Event& event);
  void SetFocused(bool focused);

 private:
  struct Listener {
    std::weak_ptr<const char> life;
    std::function<void(bool)> call;
  };
  std::vector<Listener> listeners_;
  bool focused_ = true;
};
