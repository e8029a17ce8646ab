/*
 * Reduces SDL's window and app events to one focused flag and tells the listeners when it flips.
 */
#include "engine/backend/AppFocus.h"

#include <SDL.h>

#include <algorithm>

#include "engine/Component.h"

void AppFocus::Listen(const Component& owner, std::function<void(bool)> listener) {
  // The token is held weakly, so listening does not keep the owner alive.
  listeners_.push_back({owner.LifeToken(), std::move(listener)});
}

bool AppFocus::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_APP_WILLENTERBACKGROUND:
      SetFocused(false);
      return true;
    case SDL_APP_DIDENTERFOREGROUND:
      SetFocused(true);
      return true;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          SetFocused(false);
          return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          SetFocused(true);
          return true;
        default:
          return false;
      }
    default:
      return false;
  }
}

void AppFocus::SetFocused(bool focused) {
  // Minimising can also lose focus; the repeated state ends here, so listeners hear of it once.
  if (focused == focused_) return;
  focused_ = focused;
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [](const Listener& l) { return l.life.expired(); }),
                   listeners_.end());
  // A listener may add listeners; only those present now are told.
  size_t n = listeners_.size();
  for (size_t i = 0; i < n; ++i)
    if (!listeners_[i].life.expired()) {
      // Called through a copy, because a listener that adds another may reallocate the vector.
      // Expiry is checked again since an earlier call may have ended this owner.
      auto call = listeners_[i].call;
      call(focused);
    }
}
