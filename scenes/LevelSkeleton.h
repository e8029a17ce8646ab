#pragma once
#include <string>

class AudioControler;
class Button;
class ClickBuyItem;
class ControlManager;
class GameObject;
class Label;
class LevelTally;
class OnScreenControls;
class Transform;
class World;

// The frame every level scene is built into: the level controller and the sound controller, the
// heads-up display, the intro curtain, the on-screen controls bound to the hero, and the pause, shop
// and game-over forms with their buttons bound to the controller's operations. The level builder adds
// the map, the hero, enemies and items, and fills the controller's level fields (pipe lists, brick
// effects, item templates, backdrop, music).
class LevelSkeleton {
 public:
  struct Options {
    int level = 1;
    // The hero, when the builder has made him already: the controller takes him and the thumb
    // controls call his control handlers.
    Transform* hero = nullptr;
  };

  // What the builder and the tests reach after building.
  struct Parts {
    ControlManager* level = nullptr;
    AudioControler* sound = nullptr;
    OnScreenControls* controls = nullptr;
    ClickBuyItem* shop = nullptr;
    GameObject* display = nullptr;
    Button* pause = nullptr;
    Button* shopButton = nullptr;
    Button* watchGold = nullptr;
    Button* resume = nullptr;
    Button* pauseShop = nullptr;
    Button* restart = nullptr;
    Button* pauseQuit = nullptr;
    Button* shopBack = nullptr;
    Button* buyFlower = nullptr;
    Button* buyMushroom = nullptr;
    Button* buyStar = nullptr;
    Button* buyX2 = nullptr;
    Button* buyUnlock = nullptr;
    Button* continueButton = nullptr;
    Button* overQuit = nullptr;
    Label* curtainTitle = nullptr;
    LevelTally* tally = nullptr;
  };

  static Parts Build(World& world, const Options& options);

  // Binds the thumb controls to the hero's control handlers (press / release of each control).
  static void BindHero(OnScreenControls& controls, Transform& hero);

  // "LevelSkeleton": the frame over a strip of ground, with a hero standing by (screenshots, trying it
  // out); and a plain level-selection screen under its real name while the menus have none.
  static void Register();
  static constexpr int kBuildIndex = 120;
  static constexpr int kLevelSelectionIndex = 2;
};
