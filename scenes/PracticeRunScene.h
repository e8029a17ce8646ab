#pragma once
#include "engine/Vec.h"

class Button;
class ControlGameFake;
class ControlManager;
class GameObject;
class OnScreenControls;
class PlatformCharacterController;
class PlatformCharacterInput;
class Transform;
class World;

// The practice run: a runway of its own where the runner hero sets off by himself after the intro
// curtain, over pits and pipes, past walkers, a checkpoint and power-ups, with a pipe down to a
// cellar and back, to the castle that starts the run again one notch faster. The clock counts up,
// the score rises with time; pause, restart and quit. Also the runner's prefab, and the menu
// scenes a runner's death leaves for.
class PracticeRunScene {
 public:
  static constexpr int kBuildIndex = 51;  // after the 48 levels
  static constexpr int kDeathMenuIndex = 52, kFallMenuIndex = 53;
  static constexpr const char* kRunnerPrefab = "Runner";

  // Places in world units, where the tests put the runner or look for things.
  static constexpr float kTile = 0.16f;
  static constexpr Vector2 Tile(float x, float y) { return {x * kTile, y * kTile}; }
  static constexpr Vector2 kStart{3.5f * kTile, 0};
  static constexpr float kFirstPipeX = 14 * kTile;  // a pipe two tiles tall, left edge
  static constexpr float kWalkerX = 30.5f * kTile;  // the first walker
  static constexpr float kFirstPitX = 41 * kTile;   // three tiles wide, a death zone below
  static constexpr float kMushroomX = 48.5f * kTile;
  static constexpr float kCheckpointX = 60 * kTile;
  static constexpr float kStarX = 66.5f * kTile;   // a tile up
  static constexpr float kDownPipeX = 73 * kTile;  // the centre of the down pipe's mouth, 2 up
  static constexpr float kExitPipeX = 79 * kTile;  // the pipe the cellar leads back out of
  static constexpr float kSecondPitX = 91 * kTile;
  static constexpr float kGreenMushroomX = 100.5f * kTile;
  static constexpr float kFlowerX = 104.5f * kTile;
  static constexpr float kCastleX = 116.5f * kTile;   // the castle's door
  static constexpr float kCellarX = 130 * kTile;      // where the down pipe lands
  static constexpr float kCellarExitX = 143 * kTile;  // in front of the cellar's side pipe

  struct Parts {
    ControlGameFake* game = nullptr;
    ControlManager* level = nullptr;
    GameObject* runner = nullptr;
    PlatformCharacterInput* input = nullptr;
    PlatformCharacterController* control = nullptr;
    OnScreenControls* controls = nullptr;
    Button* pause = nullptr;
    Button* resume = nullptr;
    Button* restart = nullptr;
    Button* quit = nullptr;
  };

  // The scene (by the practice run's name), the runner's prefab and the two menu scenes.
  static void Register();
  static bool Build(World& world);
  // What a test reaches in the loaded scene.
  static Parts Find(World& world);
};
