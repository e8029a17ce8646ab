#pragma once

// A small scene that exercises the engine alone: objects that move by step, by sequence and by tween.
class DemoScene {
 public:
  static void Register();
};
