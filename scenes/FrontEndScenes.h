#pragma once
#include <string>

#include "core/Common.h"

class AssistScreen;
class Button;
class ClickItemLever;
class ControlsScreen;
class SettingsOptions;
class MenuControlManager;
class MenuLeverManager;
class OneStartManager;
class PopupMoreGame;
class World;

// The scenes around the levels: start-up (build index 0), the main menu (1) and level selection (2),
// built with the UI kit over a strip of the first level's scenery.
class FrontEndScenes {
 public:
  static constexpr int kStartUpIndex = 0, kMainMenuIndex = 1, kLevelSelectionIndex = 2;
  static constexpr int kLevelsPerPage = 16;

  static std::string StartUpScene();

  // What the tests reach after building.
  struct StartUpParts {
    OneStartManager* keeper = nullptr;
  };
  struct MenuParts {
    MenuControlManager* menu = nullptr;
    PopupMoreGame* moreGames = nullptr;
    Button* play = nullptr;
    Button* practice = nullptr;
    Button* settings = nullptr;
    Button* settingsDone = nullptr;
    SettingsOptions* options = nullptr;
    Button* openControls = nullptr;
    ControlsScreen* controls = nullptr;
    Button* controlsDefaults = nullptr;
    Button* controlsDone = nullptr;
    Button* openAssist = nullptr;
    AssistScreen* assist = nullptr;
    Button* assistDone = nullptr;
    Button* quit = nullptr;
    Button* quitYes = nullptr;
    Button* quitNo = nullptr;
    Button* watchGold = nullptr;
  };
  struct SelectionParts {
    MenuLeverManager* screen = nullptr;
    ClickItemLever* levels[Common::kLastLevel] = {};
    Button* home = nullptr;
    Button* shop = nullptr;
    Button* watchGold = nullptr;
    Button* next = nullptr;
    Button* previous = nullptr;
    Button* timeTrial = nullptr;
  };

  static StartUpParts BuildStartUp(World& world);
  static MenuParts BuildMainMenu(World& world);
  static SelectionParts BuildLevelSelection(World& world);

  // Registers the three scenes under their names and build indices.
  static void Register();
};
