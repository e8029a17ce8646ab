#pragma once

class AssistScreen;
class Button;
class ControlsScreen;
class GameObject;
class Picture;
class SettingsOptions;

// The content of the main menu's settings form beyond its volumes (the display switches, the language and
// the ways to the Controls and Assist forms) and of those two forms, put on panels the menu builds.
class SettingsForms {
 public:
  struct OptionsParts {
    SettingsOptions* options = nullptr;
    Button* controls = nullptr;
    Button* assist = nullptr;
  };
  // Rows from `firstRow` (the panel's middle is 0) down, one every 70 units.
  static OptionsParts AddOptions(Picture* panel, float firstRow);

  struct ControlsParts {
    ControlsScreen* screen = nullptr;
    Button* reset = nullptr;
    Button* back = nullptr;
  };
  // `form` is the Controls form (a UiForm over the screen), `panel` its panel.
  static ControlsParts FillControls(GameObject* form, Picture* panel);

  struct AssistParts {
    AssistScreen* screen = nullptr;
    Button* back = nullptr;
  };
  // `form` is the Assist form, `panel` its panel.
  static AssistParts FillAssist(GameObject* form, Picture* panel);
};
