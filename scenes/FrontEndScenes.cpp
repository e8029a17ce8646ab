/*
 * Builds the start-up, main menu and level selection scenes from code. Each builder makes the
 * long-lived keepers, then a manager component, then scenery and widgets whose clicks and back
 * keys are bound to that manager. It also hands the manager references to the widgets it has to
 * change later. Forms sit on roots of their own above the screen, are wired while active and
 * hidden last, so that opening one just means activating it. The builders return the parts they
 * made, while small adapters drop those parts for SceneRegistry, which Register fills.
 */
#include "scenes/FrontEndScenes.h"

#include <functional>
#include <string>
#include <vector>

#include "ads_remote/AdsManager.h"
#include "ads_remote/BaseCode.h"
#include "ads_remote/ClickItemMoreGame.h"
#include "ads_remote/PopupMoreGame.h"
#include "ads_remote/RemoteSettingController.h"
#include "core/AudioControler.h"
#include "core/ControlManager.h"
#include "core/EncryptManager.h"
#include "core/GameData.h"
#include "engine/GameObject.h"
#include "engine/SceneRegistry.h"
#include "engine/World.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextureWidget.h"
#include "engine/ui/UiForm.h"
#include "engine/ui/UiKit.h"
#include "engine/ui/Widget.h"
#include "front_end/AssistScreen.h"
#include "front_end/ClickItemLever.h"
#include "front_end/ControlsScreen.h"
#include "front_end/MenuControlManager.h"
#include "front_end/MenuLeverManager.h"
#include "front_end/MenuScenery.h"
#include "front_end/OneStartManager.h"
#include "scenes/FormPop.h"
#include "scenes/SettingsForms.h"
#include "scenes/LevelPen.h"
#include "scenes/RecordsScenes.h"
#include "scenes/ScreenParts.h"
#include "engine/text/Translate.h"

namespace {
// Anchors are fractions of the parent, x from the left and y from the top. Offsets run the same
// way, so {-24, 18} at kTopRight moves left and down, into the screen.
constexpr Vector2 kTopLeft{0, 0}, kTop{0.5f, 0}, kTopRight{1, 0}, kMiddle{0.5f, 0.5f}, kLeft{0, 0.5f}, kRight{1, 0.5f},
    kBottom{0.5f, 1}, kBottomLeft{0, 1}, kBottomRight{1, 1};
// Forms need the higher order: their dimming and panels must cover the screen's own widgets.
constexpr int kScreenOrder = 10, kFormsOrder = 30;
constexpr Color kInkSoft{120, 96, 80, 255};

using Style = UiKit::Style;
using SP = ScreenParts;

// The keepers of the run, in every front-end scene so that any of them can be opened first; copies
// met later remove themselves.
void Keepers(World& world) {
  world.CreateObject("GameData")->AddComponent<GameData>();
  world.CreateObject("RemoteSettingController")->AddComponent<RemoteSettingController>();
  AdsManager::Instance();  // made once on an object of its own, kept across loads
}

// The menu and level selection call this; start-up does not, so that scene makes no
// AudioControler.
AudioControler* Sound(World& world) {
  auto* sound = world.CreateObject("AudioControler")->AddComponent<AudioControler>();
  sound->SetUpDefaults();
  return sound;
}

// Behind the menus: a strip of the first level, sky, hills, clouds, a pipe, blocks and the hero.
void Scenery(World& world, bool withHero) {
  // Positions here have y pointing up, unlike widget offsets: clouds lie at 200 to 288 and the
  // ground at -296. The last argument of Piece is the drawing order, from hills at -20 through
  // clouds at -19 and bushes at -18 to the pipe at 0.
  const LevelPen pen = LevelPen::Scenery(world, "Scenery");
  Transform* r = pen.root();
  pen.Piece("hill", {-460, -232}, -20);
  pen.Piece("hill", {420, -232}, -20);
  // The component sits on the strip's root and is handed the cloud transforms here. Its hero
  // fields are filled further down, and stay at their defaults when the scene has no hero.
  auto* alive = r->gameObject().AddComponent<MenuScenery>();
  for (Vector2 at : {Vector2{-420, 248}, Vector2{120, 288}, Vector2{500, 200}})
    alive->clouds.push_back(&pen.Piece("cloud", at, -19)->transform());
  pen.Piece("bush", {-150, -264}, -18);
  pen.Piece("bush", {250, -264}, -18);
  pen.GroundAcross(-296);
  // The pipe is four pieces 64 apart both ways, so they have to move together or a seam opens.
  pen.Piece("pipe_top_left", {480, -200}, 0);
  pen.Piece("pipe_top_right", {544, -200}, 0);
  pen.Piece("pipe_body_left", {480, -264}, 0);
  pen.Piece("pipe_body_right", {544, -264}, 0);
  // Only the main menu asks for the walker and the hero; the other two scenes stop here.
  if (!withHero) return;
  pen.Piece("walker_walk_0", {300, -264}, 2);
  GameObject* hero = world.CreateObject("Hero", r);
  hero->transform().setLocalPosition({-420, -264, 0});
  hero->transform().setLocalScale({1.3f, 1.3f, 1});
  auto* look = hero->AddComponent<SpriteRenderer>();
  look->sprite = SpriteLibrary::Find("hero_small_idle");
  look->sortingOrder = 5;
  alive->hero = look;
  alive->idle = look->sprite;
  alive->blink = SpriteLibrary::Find("hero_small_idle_blink");
}

// The game's name as a sign: gold letters with a dark shadow.
void Title(Transform* parent, std::string_view text, Vector2 position, float size) {
  // The shadow is made before the gold text so that it lies beneath it. Its offset equals the
  // letter size, so the menu's title of size 12 at {0, 96} has its shadow at {12, 108}.
  Label* shadow = UiKit::Text(parent, text, kTop, {position.x + size, position.y + size}, size, {30, 18, 44, 200});
  shadow->outline = false;
  Label* title = UiKit::Text(parent, text, kTop, position, size, UiKit::kGold);
  title->outlineColor = {90, 40, 20, 255};
  title->gameObject().name = "Title";
}

// A full-screen form: dimmed behind, its own object, taking keyboard focus.
GameObject* Form(World& world, const std::string& name) {
  // The result is the inner object, not this root. Callers hide and show that inner object, and
  // fetch its UiForm to set the back key and the first focus. It is returned active, so a caller
  // must hide it once the contents are in place.
  GameObject* root = UiKit::Root(world, name, kFormsOrder);
  GameObject* g = SP::Child(&root->transform(), name);
  g->AddComponent<Widget>()->fillParent = true;
  g->AddComponent<UiForm>();
  UiKit::Dim(&g->transform());
  return g;
}

Picture* FormPanel(GameObject* form, Vector2 size, std::string_view heading) {
  Picture* panel = UiKit::Panel(&form->transform(), kMiddle, {0, 0}, size);
  // The spring goes on the panel and not on the form, so the heading and buttons move with it
  // while the dimming behind stays full size. Activating the form enables it again and so replays
  // it.
  panel->gameObject().AddComponent<FormPop>();
  // The heading is kept 30 clear of either side: a panel 760 wide leaves it 700.
  SP::Ink(UiKit::Fit(UiKit::Text(&panel->transform(), heading, kTop, {0, 36}, 6), {size.x - 60, 50}));
  return panel;
}

// A form reached from the settings form: its button hides the settings and opens it, and closing it
// brings the settings back.
template <class Screen>
void FromSettings(const Ref<GameObject>& settings, Button* button, Screen* screen) {
  // The callbacks outlive this function, so they hold Refs and test them before use; a form that
  // has gone is passed over. This takes the screen's single onClosed slot, so setting it again
  // elsewhere would leave the settings hidden after closing.
  screen->onClosed = [settings] {
    if (GameObject* f = settings.get()) f->SetActive(true);
  };
  SP::OnClick(button, [settings, self = Ref<Screen>(screen)] {
    if (GameObject* f = settings.get()) f->SetActive(false);
    if (Screen* s = self.get()) s->Open();
  });
}

// The watch-a-video offer: a gold button with "+100" under it.
Button* WatchGold(Transform* parent, Vector2 anchor, Vector2 position) {
  // The button comes back without a click handler, which the caller must set. The "+100" is plain
  // text and does not decide what is paid.
  Button* gold = UiKit::IconButton(parent, "ui_icon_video", anchor, position, 88, Style::Gold);
  Label* tag = UiKit::Text(&gold->transform(), "+100", kBottom, {0, 18}, 3, UiKit::kGold);
  tag->gameObject().name = "Reward";
  return gold;
}

// ---- Start-up ----

bool BuildStartUpScene(World& world) {
  // The registry takes a function returning bool, while direct callers of BuildStartUp want the
  // parts, so this adapter and the two like it bridge the two.
  FrontEndScenes::BuildStartUp(world);
  return true;
}

// ---- Main menu ----

Slider* VolumeRow(Transform* panel, const char* icon, const char* caption, float y) {
  // y counts down from the panel's middle, so -200 lies above -130. The slider's right margin of
  // 56 mirrors the icon's left one.
  UiKit::Image(panel, icon, kLeft, {56, y}, {48, 48});
  SP::Ink(UiKit::Text(panel, caption, kLeft, {120, y - 2}, 4));
  return UiKit::MakeSlider(panel, kRight, {-56, y}, 300);
}

// Two of these share a panel 356 wide. At x -86 and 86 with a width of 150 they span -161 to -11
// and 11 to 161, which leaves 22 between them and 17 at the edges. The icon and label start blank
// and are handed to the item, which fills them.
ClickItemMoreGame* MoreGameItem(Transform* panel, const std::string& name, float x) {
  GameObject* g = SP::Child(panel, name);
  auto* face = g->AddComponent<Picture>();
  face->SetSprite("ui_chip");
  face->SetBorder(4);
  face->Place(kBottom, {x, -24}, {150, 150});
  auto* button = g->AddComponent<Button>();
  auto* item = g->AddComponent<ClickItemMoreGame>();
  auto* icon = SP::Child(&g->transform(), "Icon")->AddComponent<TextureWidget>();
  icon->Place(kTop, {0, 12}, {96, 96});
  item->iconsp = icon;
  Label* label = UiKit::Text(&g->transform(), "", kBottom, {0, -10}, 2.5f);
  // A fixed box keeps a game's name inside the chip, which is 150 wide.
  label->size = {140, 24};
  item->lbnam = label;
  SP::OnClick(button, [self = Ref<ClickItemMoreGame>(item)] {
    if (ClickItemMoreGame* i = self.get()) i->OnClick();
  });
  return item;
}

bool BuildMainMenuScene(World& world) {
  FrontEndScenes::BuildMainMenu(world);
  return true;
}

bool BuildLevelSelectionScene(World& world) {
  FrontEndScenes::BuildLevelSelection(world);
  return true;
}
}  // namespace

std::string FrontEndScenes::StartUpScene() { return DECODED("StartUp"); }

FrontEndScenes::StartUpParts FrontEndScenes::BuildStartUp(World& world) {
  // The scope object lives until the function returns, so it has to stay the first statement for
  // the whole scene to be built inside it.
  World::BuildScope scope(world);
  StartUpParts parts;
  Keepers(world);
  // Nothing else in this builder reacts to input or leads to another scene; going on from here
  // rests with this component.
  GameObject* keeper = world.CreateObject("OneStartManager");
  parts.keeper = keeper->AddComponent<OneStartManager>();
  Scenery(world, false);
  GameObject* root = UiKit::Root(world, "StartUp", kScreenOrder);
  Title(&root->transform(), "BRICKLEAP", {0, 220}, 14);
  UiKit::Text(&root->transform(), _("LOADING"), kMiddle, {0, 80}, 4);
  return parts;
}

FrontEndScenes::MenuParts FrontEndScenes::BuildMainMenu(World& world) {
  World::BuildScope scope(world);
  MenuParts parts;
  Keepers(world);
  GameObject* director = world.CreateObject("MenuControlManager");
  // Made before the widgets, because their callbacks bind to it and its fields are filled as they
  // appear.
  auto* menu = director->AddComponent<MenuControlManager>();
  director->AddComponent<BaseCode>();
  parts.menu = menu;
  Sound(world);
  Scenery(world, true);

  GameObject* root = UiKit::Root(world, "MainMenu", kScreenOrder);
  Transform* t = &root->transform();
  Title(t, "BRICKLEAP", {0, 96}, 12);
  UiKit::Text(t, _("48 LEVELS OF RUNNING, JUMPING AND STOMPING"), kTop, {0, 212}, 3);

  menu->lbCoin = UiKit::Counter(t, "ui_icon_coin", "0", kTopLeft, {24, 20}, 200);
  Button* gold = WatchGold(t, kTopRight, {-24, 18});
  SP::OnClick(gold, SP::Call(menu, &MenuControlManager::ShowVideoGold));
  menu->btWatchGold = &gold->gameObject();
  parts.watchGold = gold;

  Button* play = UiKit::TextButton(t, _("PLAY"), kMiddle, {0, 40}, {340, 116});
  SP::OnClick(play, SP::Call(menu, &MenuControlManager::PlayClick));
  // Keys and pads move among the menu's buttons; the back key asks to quit.
  auto* keys = root->AddComponent<UiForm>();
  keys->firstFocus = play;
  // The red cross in the small row calls the same operation, so the back key and the button ask
  // the same question.
  keys->onBack = SP::Call(menu, &MenuControlManager::ShowFormQuitGame);
  menu->boxPlay = play;
  parts.play = play;

  Button* practice = UiKit::TextButton(t, _("PRACTICE RUN"), kMiddle, {0, -70}, {360, 76}, Style::Blue);
  SP::OnClick(practice, SP::Call(menu, &MenuControlManager::PracticeClick));
  menu->boxPractice = practice;
  parts.practice = practice;

  // The row of small buttons under Play.
  struct Small {
    const char* icon;
    Style style;
    // Pointers to members let one table row name both the operation to call and the field of the
    // manager that keeps the button.
    void (MenuControlManager::*op)();
    Ref<Button> MenuControlManager::*box;
  };
  const Small row[] = {
      {"ui_icon_gear", Style::Blue, &MenuControlManager::ShowFormSetting, &MenuControlManager::boxSetting},
      {"ui_icon_star", Style::Blue, &MenuControlManager::ShowLeaderBoard, &MenuControlManager::boxleaderboard},
      {"ui_icon_check", Style::Blue, &MenuControlManager::ShowAchievement, &MenuControlManager::boxachievement},
      {"ui_icon_close", Style::Red, &MenuControlManager::ShowFormQuitGame, &MenuControlManager::boxQuit},
  };
  for (int i = 0; i < 4; ++i) {
    // The centres fall at -162, -54, 54 and 162, symmetrical about the middle, with 16 between
    // buttons 92 wide.
    Button* b = UiKit::IconButton(t, row[i].icon, kMiddle, {-162.0f + 108 * i, 170}, 92, row[i].style);
    SP::OnClick(b, SP::Call(menu, row[i].op));
    menu->*row[i].box = b;
    // These indices follow the table above: 0 is the gear and 3 the cross. Reordering the rows
    // without changing them would hand out the wrong buttons.
    if (i == 0) parts.settings = b;
    if (i == 3) parts.quit = b;
  }

  // More games, filled from the remote list.
  Picture* more = UiKit::Panel(t, kBottomRight, {-24, -24}, {356, 236});
  more->gameObject().name = "PopupMoreGame";
  SP::Ink(UiKit::Fit(UiKit::Text(&more->transform(), _("MORE GAMES"), kTop, {0, 18}, 4), {320, 34}));
  auto* popup = more->gameObject().AddComponent<PopupMoreGame>();
  // A function and not a copied value, so the popup sees the flag as it is when it asks, not as it
  // was while the scene was built.
  popup->internetConnected = [] { return OneStartManager::internetConnectBool; };
  popup->itemLeft = MoreGameItem(&more->transform(), "ItemLeft", -86);
  popup->itemRight = MoreGameItem(&more->transform(), "ItemRight", 86);
  parts.moreGames = popup;

  // Settings.
  GameObject* settings = Form(world, "FormSetting");
  Picture* panel = FormPanel(settings, {760, 660}, _("SETTINGS"));
  menu->_sliderMusic = VolumeRow(&panel->transform(), "ui_icon_music", _("MUSIC"), -200);
  menu->_sliderSound = VolumeRow(&panel->transform(), "ui_icon_sound", _("SOUND"), -130);
  // The options start at -60, one more step of 70 below the sliders at -200 and -130.
  const SettingsForms::OptionsParts options = SettingsForms::AddOptions(panel, -60);
  parts.options = options.options;
  parts.openControls = options.controls;
  parts.openAssist = options.assist;
  // The new value is not passed on: ChangeVmusic takes no argument, so it relies on _sliderMusic
  // having been set above.
  menu->_sliderMusic->onChanged = [self = Ref<MenuControlManager>(menu)](float) {
    if (MenuControlManager* m = self.get()) m->ChangeVmusic();
  };
  Button* done = UiKit::TextButton(&panel->transform(), _("OK"), kBottom, {240, -30}, {220, 84});
  SP::OnClick(done, SP::Call(menu, &MenuControlManager::InvisibleFormSetting));
  // Back and OK both run InvisibleFormSetting, so leaving by key has the same effect as leaving by
  // button.
  settings->GetComponent<UiForm>()->onBack = SP::Call(menu, &MenuControlManager::InvisibleFormSetting);
  settings->GetComponent<UiForm>()->firstFocus = menu->_sliderMusic.get();
  parts.settingsDone = done;
  menu->FormSetting = settings;
  // Hidden only after its buttons, focus and back key are set. The manager's FormSetting reference
  // is what lets it be shown again.
  settings->SetActive(false);

  // Controls, from the settings form and back to it.
  GameObject* controls = Form(world, "FormControls");
  const SettingsForms::ControlsParts rebind = SettingsForms::FillControls(
      controls, FormPanel(controls, {1160, 660}, _("CONTROLS")));
  controls->SetActive(false);
  const Ref<GameObject> settingsForm(settings);
  // The open button hides the settings and then calls the screen's Open; when the screen closes,
  // onClosed shows the settings again. The assist form below takes the same path with the same
  // Ref.
  FromSettings(settingsForm, options.controls, rebind.screen);
  parts.controls = rebind.screen;
  parts.controlsDefaults = rebind.reset;
  parts.controlsDone = rebind.back;

  // Assists, from the settings form and back to it.
  GameObject* assistForm = Form(world, "FormAssist");
  const SettingsForms::AssistParts assist = SettingsForms::FillAssist(assistForm,
                                                                      FormPanel(assistForm, {760, 580}, _("ASSIST")));
  assistForm->SetActive(false);
  FromSettings(settingsForm, options.assist, assist.screen);
  parts.assist = assist.screen;
  parts.assistDone = assist.back;

  // Quitting.
  GameObject* quit = Form(world, "FormQuit");
  Picture* ask = FormPanel(quit, {660, 320}, _("QUIT THE GAME?"));
  SP::Ink(UiKit::Text(&ask->transform(), _("YOUR PROGRESS IS SAVED."), kMiddle, {0, -10}, 3))->color = kInkSoft;
  Button* yes = UiKit::TextButton(&ask->transform(), _("YES"), kBottom, {-120, -30}, {200, 84}, Style::Red);
  Button* no = UiKit::TextButton(&ask->transform(), _("NO"), kBottom, {120, -30}, {200, 84});
  SP::OnClick(yes, SP::Call(menu, &MenuControlManager::QuitGame));
  SP::OnClick(no, SP::Call(menu, &MenuControlManager::InvisibleFormQuit));
  quit->GetComponent<UiForm>()->onBack = SP::Call(menu, &MenuControlManager::InvisibleFormQuit);
  // Focus starts on No and the back key also means No, so a hasty key press closes the question
  // and does not end the game.
  quit->GetComponent<UiForm>()->firstFocus = no;
  parts.quitYes = yes;
  parts.quitNo = no;
  menu->FormQuit = quit;
  quit->SetActive(false);
  return parts;
}

FrontEndScenes::SelectionParts FrontEndScenes::BuildLevelSelection(World& world) {
  World::BuildScope scope(world);
  SelectionParts parts;
  Keepers(world);
  GameObject* director = world.CreateObject("MenuLeverManager");
  auto* screen = director->AddComponent<MenuLeverManager>();
  director->AddComponent<BaseCode>();
  parts.screen = screen;
  Sound(world);
  Scenery(world, false);

  GameObject* root = UiKit::Root(world, "LevelSelection", kScreenOrder);
  // The first focus is set much later, in the level loop, because the button for level 1 does not
  // exist yet.
  auto* keys = root->AddComponent<UiForm>();
  keys->onBack = SP::Call(screen, &MenuLeverManager::ToHome);
  Transform* t = &root->transform();
  Title(t, _("SELECT LEVEL"), {0, 34}, 6);

  Button* home = UiKit::IconButton(t, "ui_icon_home", kTopLeft, {24, 18}, 88, Style::Blue);
  SP::OnClick(home, SP::Call(screen, &MenuLeverManager::ToHome));
  screen->boxHome = home;
  parts.home = home;
  // The home button ends at 24 + 88 = 112, so the counter at 128 leaves a gap of 16. The gold
  // button at -128 leaves the same gap beside the shop on the right.
  screen->lbCoin = UiKit::Counter(t, "ui_icon_coin", "0", kTopLeft, {128, 30}, 200);
  Button* gold = WatchGold(t, kTopRight, {-128, 18});
  SP::OnClick(gold, SP::Call(screen, &MenuLeverManager::ShowVideoGold));
  screen->btWatchGold = &gold->gameObject();
  parts.watchGold = gold;
  Button* shop = UiKit::IconButton(t, "ui_icon_shop", kTopRight, {-24, 18}, 88, Style::Green);
  SP::OnClick(shop, SP::Call(screen, &MenuLeverManager::ShowFormShop));
  screen->boxshop = shop;
  parts.shop = shop;

  // Three pages of sixteen levels, two rows of eight.
  Picture* board = UiKit::Panel(t, kMiddle, {0, 40}, {1100, 420});
  board->gameObject().name = "Grouplever";
  screen->Grouplever = &board->gameObject();
  auto* view = SP::Child(&board->transform(), "ItemSelectLever")->AddComponent<ScrollView>();
  view->Place(kMiddle, {0, 0}, {1060, 380});
  screen->ItemSelectLever = &view->gameObject();
  screen->uiCenterOnChild = view;
  GameObject* content = SP::Child(&view->transform(), "Content");
  content->AddComponent<Widget>()->Place(kMiddle, {0, 0}, {1060, 380});
  // Looked up once and shared by the 48 level buttons, which switch between the two.
  const Sprite* open = SpriteLibrary::Find("ui_button_blue");
  const Sprite* locked = SpriteLibrary::Find("ui_button_grey");
  for (int page = 0; page < 3; ++page) {
    auto* p = SP::Child(&content->transform(), "Page " + std::to_string(page + 1))->AddComponent<Widget>();
    // Pages lie side by side at 0, 1060 and 2120. The step must equal the view's width, or a
    // centred page would show part of its neighbour.
    p->Place(kMiddle, {1060.0f * page, 0}, {1060, 380});
    screen->ItemScrool.push_back(&p->gameObject());
    // Levels go by their number on every screen: the page says which numbers it holds.
    const std::string first = std::to_string(page * kLevelsPerPage + 1);
    // The second page, for instance, reads 17 - 32.
    const std::string last = std::to_string((page + 1) * kLevelsPerPage);
    SP::Ink(UiKit::Text(&p->transform(), std::string(_("LEVELS")) + " " + first + " - " + last, kTop, {0, 14}, 4));
    for (int i = 0; i < kLevelsPerPage; ++i) {
      // Numbers start at 1 while page and i start at 0: page 1 with i 0 is level 17, stored in
      // parts.levels[16]. Three pages of kLevelsPerPage must not exceed Common::kLastLevel, the
      // length of that array.
      const int level = page * kLevelsPerPage + i + 1;
      GameObject* g = SP::Child(&p->transform(), "Level " + std::to_string(level));
      auto* face = g->AddComponent<Picture>();
      face->sprite = open;
      face->SetBorder(4);
      // Columns are 124 apart from -434 to 434, and the rows lie at -36 and 104. With i = 9 the
      // button is in column 1 of the second row, at {-310, 104}.
      face->Place(kMiddle, {-434.0f + 124 * (i % 8), -36.0f + 140 * (i / 8)}, {112, 112});
      auto* button = g->AddComponent<Button>();
      auto* item = g->AddComponent<ClickItemLever>();
      item->numLever = level;
      item->spIcon = face;
      item->spUnlook = open;
      item->spLook = locked;
      item->lbnameLever = UiKit::Text(&g->transform(), std::to_string(level), kMiddle, {0, -4}, 6);
      Picture* boss = UiKit::Image(&g->transform(), "ui_icon_boss", kMiddle, {0, -4}, {64, 64});
      // The number, the boss picture and the lock are made in every cell on the same spot, so they
      // overlap until ClickItemLever, which holds all three, chooses what to show.
      item->SpBoss = &boss->gameObject();
      Picture* lock = UiKit::Image(&g->transform(), "ui_icon_lock", kMiddle, {0, -4}, {56, 56});
      item->lockMark = &lock->gameObject();
      SP::OnClick(button, [self = Ref<ClickItemLever>(item)] {
        if (ClickItemLever* l = self.get()) l->OnClick();
      });
      parts.levels[level - 1] = item;
      if (level == 1) keys->firstFocus = button;
    }
  }

  Button* previous = UiKit::IconButton(t, "ui_icon_arrow", kLeft, {12, 40}, 76, Style::Gold);
  // One arrow picture serves both directions, mirrored for this one. It counts on the icon being
  // the button's first child; if that child has no Picture, the arrow is left as it was.
  if (auto* arrow = previous->transform().GetChild(0)->gameObject().GetComponent<Picture>()) arrow->flipX = true;
  Button* next = UiKit::IconButton(t, "ui_icon_arrow", kRight, {-12, 40}, 76, Style::Gold);
  SP::OnClick(previous, SP::Call(screen, &MenuLeverManager::GetIndexPagePrevious));
  SP::OnClick(next, SP::Call(screen, &MenuLeverManager::GetIndexPageNext));
  parts.previous = previous;
  parts.next = next;

  Button* trial = UiKit::TextButton(t, _("TIME TRIAL: OFF"), kBottomLeft, {24, -20}, {380, 64}, Style::Blue);
  // The caption is translated, so its length is not known here; it may shrink to stay within 350
  // of the button's 380.
  if (Label* caption = trial->gameObject().GetComponentInChildren<Label>(true)) {
    caption->size = {350, 40};
    caption->shrinkToFit = true;
  }
  SP::OnClick(trial, SP::Call(screen, &MenuLeverManager::ToggleTimeTrial));
  screen->btTimeTrial = trial;
  parts.timeTrial = trial;

  // Dots under the board; a swipe moves the page in view too.
  std::vector<Ref<Picture>> dots;
  for (int i = 0; i < 3; ++i) {
    Picture* d = UiKit::Image(t, "ui_dot", kBottom, {-40.0f + 40 * i, -40}, {24, 24});
    dots.emplace_back(d);
  }
  // The lambda copies the dots because the local vector is gone once the builder returns. It gilds
  // the dot of the page in view and writes countItemscroll, which keeps the screen's page number
  // right after a swipe as well as after the arrows.
  auto mark = [dots, self = Ref<MenuLeverManager>(screen)](int page) {
    for (int i = 0; i < static_cast<int>(dots.size()); ++i)
      if (Picture* d = dots[static_cast<size_t>(i)].get()) d->color = i == page ? UiKit::kGold : kInkSoft;
    if (MenuLeverManager* s = self.get()) s->countItemscroll = page;
  };
  // Run once by hand so that the first dot is gold and the count is 0 before the view has reported
  // a page.
  mark(0);
  view->onCentered = mark;
  return parts;
}

void FrontEndScenes::Register() {
  SceneRegistry::RegisterScene(StartUpScene(), kStartUpIndex, BuildStartUpScene);
  // This name and the next come from OneStartManager and ControlManager and are not spelled again
  // here, so whoever loads a scene by name and this table cannot drift apart.
  SceneRegistry::RegisterScene(OneStartManager::MainMenuScene(), kMainMenuIndex, BuildMainMenuScene);
  SceneRegistry::RegisterScene(ControlManager::LevelSelectionScene(), kLevelSelectionIndex, BuildLevelSelectionScene);
  RecordsScenes::Register();
}
