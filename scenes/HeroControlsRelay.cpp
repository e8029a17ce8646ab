/*
 * Passes a held fire control on to the hero as SpeedUp, doing nothing while either reference is
 * empty.
 */
#include "scenes/HeroControlsRelay.h"

#include "engine/ui/OnScreenControls.h"
#include "player/SmartPlatformController.h"

void HeroControlsRelay::Frame(float) {
  OnScreenControls* c = controls.get();
  SmartPlatformController* h = hero.get();
  if (c && h && c->IsHeld(OnScreenControls::Control::Fire)) h->SpeedUp();
}
