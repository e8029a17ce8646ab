#pragma once

class GameObject;
class World;

// A sample of every widget in the house look, for the gallery and for reviewing the look: counters,
// icon and text buttons, volume sliders, pages of level buttons in a scroll view, a picture decoded
// from PNG bytes and the on-screen controls (always shown here). Taps answer with a short message.
class UiShowcase {
 public:
  // A UI root over the whole layout; with a backdrop it covers what the cameras drew.
  static GameObject* Build(World& world, bool withBackdrop = true);
};
