#pragma once
#include <SDL_rect.h>

#include "engine/render/Drawable.h"

union SDL_Event;
class LocalAdProvider;

// The full-screen "video" of the local ad provider: our own animated card over everything, with a
// countdown, a progress bar and, once the provider allows it, a skip control. The provider makes one
// persistent object carrying it; it draws nothing while no video plays.
class AdVideoCard : public Drawable {
 public:
  // Where the skip control sits on the 1280 x 720 layout.
  static constexpr SDL_Rect kSkipRect{1000, 612, 248, 76};

  AdVideoCard();

  // The main loop hands every input event here first: while a video plays the card takes them all
  // (the game hears none) and skips on a tap or click on the control, Escape, Enter, Space or the
  // back key. True when the event was taken.
  static bool HandleEvent(World& world, const SDL_Event& event);

  bool Prepare(const Camera::View& view) override;
  void Draw(Canvas& canvas, const Camera::View& view) override;

 private:
  const LocalAdProvider* provider_ = nullptr;  // found in Prepare, used in the Draw that follows
};
