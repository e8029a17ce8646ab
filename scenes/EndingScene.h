#pragma once

class EndingCredits;
class World;

// The scene after the last level: the game's scenery with the credits rolling over it.
class EndingScene {
 public:
  static constexpr int kBuildIndex = 54;  // after the practice run's scenes

  static EndingCredits* Build(World& world);
  static void Register();
};
