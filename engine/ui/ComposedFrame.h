#pragma once

class Canvas;
class World;

// What the player sees, in the one order every picture of the game is made in: the cameras' scene,
// then the widgets and forms, then the overlays (the video card) over everything.
class ComposedFrame {
 public:
  static void Draw(World& world, Canvas& canvas);
};
