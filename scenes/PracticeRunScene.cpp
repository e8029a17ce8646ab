/*
 * Builds a short practice level in code: tiles, pipes with a cellar, pickups and walkers, the
 * runner, the display, thumb controls, a pause form and an opening curtain. The build goes from
 * the level to a switched-off controller, the runner and then the game object, and the screen
 * parts are wired to those as they are made. Static hooks let enemies and springs recognise and
 * move this runner without knowing his classes. Register has to run before the scene is built,
 * since it supplies the runner's prefab, and Find collects the finished parts again by type and by
 * name.
 */
#include "scenes/PracticeRunScene.h"

#include <functional>
#include <string>

#include "core/AudioControler.h"
#include "core/ControlManager.h"
#include "enemies/HeroTarget.h"
#include "engine/GameObject.h"
#include "engine/SceneRegistry.h"
#include "engine/World.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/kit/CameraFollow.h"
#include "engine/kit/KitRectCollider.h"
#include "engine/kit/LevelGeometry.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/DataRoot.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/OnScreenControls.h"
#include "engine/ui/Picture.h"
#include "engine/ui/UiForm.h"
#include "engine/ui/UiKit.h"
#include "engine/ui/Widget.h"
#include "front_end/ControlGameFake.h"
#include "front_end/MenuLeverManager.h"
#include "front_end/OneStartManager.h"
#include "level_objects/SpringBoxJump.h"
#include "player/EventPlayer.h"
#include "player/PlatformCharacterAnimator.h"
#include "player/PlatformCharacterController.h"
#include "player/PlatformCharacterInput.h"
#include "scenes/EnemyPrefabs.h"
#include "scenes/FormPop.h"
#include "scenes/HeroPrefab.h"
#include "scenes/LevelPen.h"
#include "scenes/ScreenParts.h"
#include "scenes/TileSketch.h"

namespace {
constexpr float kLayout = 64;  // a tile in the level root's layout units
// A tile of 64 layout units comes to 64 / 400 = 0.16 world units.
constexpr float kLayoutToWorld = 1.0f / 400.0f;
constexpr int kWidth = 150;    // tiles
constexpr int kAbove = 12;
constexpr int kBelow = 2;
constexpr float kTile = PracticeRunScene::kTile;
// The orders rise from the display through the controls and forms to the curtain, so that the
// curtain lies over the rest while the run has not begun.
constexpr int kDisplayOrder = 10, kControlsOrder = 12, kFormsOrder = 30, kCurtainOrder = 40;
constexpr Vector2 kTopLeft{0, 0}, kTop{0.5f, 0}, kTopRight{1, 0}, kMiddle{0.5f, 0.5f};
constexpr Color kNight{22, 16, 44, 255};
using Style = UiKit::Style;
using SP = ScreenParts;

// The run's feel at our scale: a tap jumps about three tiles, a held jump five; the walking
// acceleration leaves room above the menu's speed for the speed-up and the faster runs.
void Tune(PlatformCharacterController& c) {
  c.m_walkingAcc = 20;
  c.m_walkingDrag = 8;
  c.m_airborneAcc = 14;
  c.m_jumpingSpeed = 3.0f;
  c.m_jumpingAcc = 6.0f;
  c.m_jumpingTime = 0.25f;
  c.m_platformPhysics.m_terminalVel = 3.2f;  // 20 tiles a second
  // The field holds a mask of layers, so the ladder layer's number is turned into its bit first.
  c.m_climbingLayers = HeroPrefab::Bit(HeroPrefab::kLayerLadder);
}

// ---- The runner ----

GameObject* BuildRunner(World& world, Transform* parent) {
  World::BuildScope scope(world);
  GameObject* hero = world.CreateObject("Player", parent);
  hero->tag = "Player";
  hero->setLayer(HeroPrefab::kLayerHero);
  // The runner begins small; this has to agree with stateIsSmall, set on the input below.
  hero->transform().setLocalScale({EventPlayer::kSmallScale, EventPlayer::kSmallScale, EventPlayer::kSmallScale});

  // The head sensor is the first child: the controller switches it on at every jump.
  GameObject* top = HeroPrefab::HeadSensor(world, &hero->transform(), "TopPlayer", "TopPlayer", 36, false);

  auto* body = hero->AddComponent<Body2D>();
  // The body is kinematic because the character controller, not gravity or forces, moves the
  // runner.
  body->setKinematic(true);
  body->setFreezeRotation(true);
  KitRectCollider* kit = HeroPrefab::AddBoxes(hero);
  kit->SkinLeftOff01 = kit->SkinRightOff01 = 0.1f;
  HeroPrefab::AddLooks(hero, "Runner");

  // The input first: a flag it sets in a step is in force at the controller's next one.
  auto* input = hero->AddComponent<PlatformCharacterInput>();
  auto* control = hero->AddComponent<PlatformCharacterController>();
  Tune(*control);
  hero->AddComponent<PlatformCharacterAnimator>();
  input->InputMode = PlatformCharacterInput::eInputMode::Dpad;
  input->isStartTime = false;  // the run's clock is the scene's
  input->stateIsSmall = true;
  // The menu's speed is read when the runner is built, so a later change to SpeedPlayer does not
  // reach him through these fields. The faster speed is half a unit above it.
  input->speeddefault = ControlGameFake::SpeedPlayer;
  input->speedup = ControlGameFake::SpeedPlayer + 0.5f;
  input->sizeBig = EventPlayer::kBigScale;
  input->sizeSmall = EventPlayer::kSmallScale;
  input->pipeRideDistance = 0.3f;
  // The animation sets are looked up at once, so they must be loaded before the runner is made;
  // the scene's Build loads them first.
  input->animBig = AnimationLibrary::Find("hero_big");
  input->animsuper = AnimationLibrary::Find("hero_fire");
  // The head sensor made above is handed over here, so that the input can reach it too.
  input->boxCheckTop = top;

  input->partiSysSmoke = HeroPrefab::AddRunDust(world, &hero->transform());

  // The effects are kept under the runner, switched off as soon as they are made so that they do
  // not show at the start. If a prefab yields no object, its field on the input is left unset.
  GameObject* templates = world.CreateObject("Templates", &hero->transform());
  if (GameObject* fx = world.Instantiate(HeroPrefab::kShrinkEffect, &templates->transform())) {
    fx->SetActive(false);
    input->EffDefenseDie = fx;
  }
  if (GameObject* fx = world.Instantiate(HeroPrefab::kStarEffect, &templates->transform())) {
    fx->SetActive(false);
    input->EffDefense = fx;
  }
  return hero;
}

// ---- The screen ----

// A named button that ticks before it acts.
void OnClick(Button* b, const std::string& name, std::function<void()> action) {
  // The name is also how PracticeRunScene::Find gets the button back, so a change of name has to
  // be made in both places.
  b->gameObject().name = name;
  ScreenParts::OnClick(b, std::move(action));
}

// The display serves two owners: the score and the clock go to the game, the coin counter to the
// runner's input.
void BuildDisplay(World& world, ControlGameFake& game, PlatformCharacterInput& input) {
  Transform* t = &UiKit::Root(world, "Display", kDisplayOrder)->transform();
  game.lbscore = UiKit::Counter(t, "ui_icon_star", "0", kTopLeft, {24, 20}, 240);
  // Starts from the coins the player already has, not from zero.
  input.lbsocre = UiKit::Counter(t, "ui_icon_coin", std::to_string(ControlManager::GetCoin()), kTopLeft, {276, 20}, 176);

  game.lbtime = SP::Clock(t, {464, 20}, "1");

  Button* pause = UiKit::IconButton(t, "ui_icon_pause", kTopRight, {-24, 18}, 80, Style::Blue);
  OnClick(pause, "PauseButton", SP::Call(&game, &ControlGameFake::ShowFormPause));
}

void BuildPause(World& world, ControlGameFake& game) {
  GameObject* forms = UiKit::Root(world, "Forms", kFormsOrder);
  GameObject* form = SP::Child(&forms->transform(), "FormPause");
  // Filling the parent lets the dimming and the panel be laid out against the whole screen.
  form->AddComponent<Widget>()->fillParent = true;
  auto* keys = form->AddComponent<UiForm>();
  Transform* t = &form->transform();
  UiKit::Dim(t);
  Picture* panel = UiKit::Panel(t, kMiddle, {0, 0}, {540, 450});
  panel->gameObject().AddComponent<FormPop>();
  // The title and the buttons are children of the panel, so they move with it when it pops up.
  Transform* p = &panel->transform();
  SP::Ink(UiKit::Text(p, "PAUSED", kTop, {0, 50}, 7));
  const Vector2 size{380, 80};
  // The buttons are 80 high and 96 apart, which leaves 16 between them.
  Button* resume = UiKit::TextButton(p, "RESUME", kTop, {0, 140}, size, Style::Green);
  Button* restart = UiKit::TextButton(p, "RESTART", kTop, {0, 236}, size, Style::Blue);
  Button* quit = UiKit::TextButton(p, "QUIT", kTop, {0, 332}, size, Style::Red);
  OnClick(resume, "Resume", SP::Call(&game, &ControlGameFake::HidentFormPause));
  OnClick(restart, "Restart", SP::Call(&game, &ControlGameFake::Restart));
  OnClick(quit, "Quit", SP::Call(&game, &ControlGameFake::Quit));
  keys->firstFocus = resume;
  // Going back does the same as the resume button, so the form has one way of closing without
  // leaving the run.
  keys->onBack = SP::Call(&game, &ControlGameFake::HidentFormPause);
  // The form is switched off once it is fully wired; ShowFormPause on the game is what the pause
  // button calls.
  form->SetActive(false);
  game.formPause = form;
}

void BuildCurtain(World& world, ControlGameFake& game) {
  const SP::Curtain curtain = SP::AddCurtain(world, kCurtainOrder, kNight);
  Transform* c = curtain.cover;
  UiKit::Text(c, "PRACTICE RUN", kMiddle, {0, -92}, 9);
  Picture* hero = UiKit::Image(c, "hero_small_run_1", kMiddle, {0, 58}, {88, 88});
  // Replaces the 88 by 88 given above with the picture's own size.
  hero->SetNativeSize();
  UiKit::Text(c, "TAP JUMP IN TIME", kMiddle, {0, 176}, 4, UiKit::kGold);
  // The game holds the curtain's root, not just its cover, so it has the whole curtain in hand.
  game.StartGame = curtain.root;
}

void BindRunner(OnScreenControls& controls, PlatformCharacterInput& runner) {
  using Control = OnScreenControls::Control;
  // The handlers outlive this call, so they hold a Ref and not a bare pointer. It is looked up at
  // each press, and a press after the runner is gone does nothing.
  Ref<PlatformCharacterInput> self(&runner);
  auto call = [self](void (PlatformCharacterInput::*op)()) -> std::function<void()> {
    return [self, op] {
      if (PlatformCharacterInput* r = self.get()) (r->*op)();
    };
  };
  // The directions have no release handler of their own: letting go is handled once for the whole
  // pad, by onPadReleased below, which calls ToExit.
  controls.Bind(Control::Left, call(&PlatformCharacterInput::ToLefftEnter), {});
  controls.Bind(Control::Right, call(&PlatformCharacterInput::ToRightEnter), {});
  controls.Bind(Control::Down, call(&PlatformCharacterInput::ToDown), {});
  controls.Bind(Control::Jump, call(&PlatformCharacterInput::JumpEnter), call(&PlatformCharacterInput::JumpExit));
  // The fire control is the speed-up here: the runner is faster while it is held and gets his
  // usual speed back on release.
  controls.Bind(Control::Fire, call(&PlatformCharacterInput::SpeedUp), call(&PlatformCharacterInput::ResetSpeed));
  controls.onPadReleased = call(&PlatformCharacterInput::ToExit);
}

// ---- The level ----

void BuildLevel(World& world, Transform* root) {
  const LevelPen pen(world, root);
  TileSketch map(kWidth, kAbove, kBelow, kLayout);
  // The ground leaves two gaps of three tiles, at columns 41 to 43 and 91 to 93, and ends under
  // the right wall at 122.
  map.Fill(0, 40, -kBelow, -1, LevelGeometry::kGround);
  map.Fill(44, 90, -kBelow, -1, LevelGeometry::kGround);
  map.Fill(94, 122, -kBelow, -1, LevelGeometry::kGround);
  map.Fill(0, 0, 0, 10, LevelGeometry::kBox);        // the left end
  map.Fill(122, 122, 0, 10, LevelGeometry::kBox);    // the right end
  // Rows 0 and 1, so the plateau is two tiles high.
  map.Fill(54, 57, 0, 1, LevelGeometry::kGround);    // a plateau to hop onto
  pen.Pipe(map, 14, 2);
  pen.Pipe(map, 24, 2);
  pen.Pipe(map, 72, 2);
  pen.Pipe(map, 78, 2);
  // The cellar: floor, walls and ceiling below the world's view, a side pipe out.
  pen.Room(map, 126, 146, 8, {26, 22, 40, 255});
  pen.SidePipe(map, 144);
  pen.Castle(114);
  // The collision shapes are made from the sketch as it stands now, so whatever writes to the map
  // has to come before this line; the tiles are then drawn from the same sketch.
  LevelGeometry::Build(world, map.Grid(), root);
  pen.DrawTiles(map);

  for (int i = 0; i < 3; ++i) pen.Pickup("Coin", 19 + i, 2, "coin_0");
  pen.Pickup("RedMushroom", 48, 0, "mushroom_red");
  pen.Pickup("Star", 66, 0.6f, "star_0");  // in reach of a small runner running under it
  pen.Pickup("GreenMushroom", 100, 0, "mushroom_green");
  pen.Pickup("Flower", 104, 0, "fire_flower_0");
  // These lie in the cellar, at columns 131, 133, 135 and 137.
  for (int i = 0; i < 4; ++i) pen.Pickup("Coin", 131 + 2 * i, 2, "coin_0");
  for (int i = 0; i < 3; ++i) pen.Pickup("Coin", 84 + i, 3, "coin_0");

  pen.Area("CheckPositionReplay", 60, 0, 0.5f, 3);
  // The way down: from 72.25 to 73.75 across, at the pipe drawn at 72, and 2.5 tiles high so that
  // it reaches above the pipe's top.
  pen.Area("FlagPointInput", 72.25f, 0, 1.5f, 2.5f);
  // The way out ends at column 144, exactly where the side pipe begins.
  pen.Area("FlagPointOutput", 142, 0, 2, 2);
  // Spans rows -4 to -3 across the full width, one tile below the underside of the ground, so a
  // runner who falls through a gap meets it.
  pen.Area("Ground_Die", 0, -4, kWidth, 1);

  // The half tile puts each walker in the middle of its column, 30 here and 108 on the next line.
  EnemyPrefabs::Spawn(world, EnemyPrefabs::kTrundless, root, {30.5f * kLayout, kLayout / 2});
  EnemyPrefabs::Spawn(world, EnemyPrefabs::kTrundless, root, {108.5f * kLayout, kLayout / 2});
}

bool Build(World& world) {
  // These calls repeat part of Register, so the hero parts, the enemies and the hooks are in place
  // however the build is started.
  HeroPrefab::Register();
  EnemyPrefabs::Register();
  PracticeRunScene::SetRunnerHooks();
  SpriteLibrary::LoadDirectory(DataPath("art"));
  AnimationLibrary::LoadDirectory(DataPath("anim"));

  GameObject* cam = world.CreateObject("Main Camera");
  auto* camera = cam->AddComponent<Camera>();
  camera->background = {108, 172, 248, 255};
  // The camera gets the level root's scale so that its children can be sized in layout units too.
  cam->transform().setLocalScale({kLayoutToWorld, kLayoutToWorld, 1});
  // The view starts 1.2 to the right of the runner, showing more of what lies ahead, and 10 in
  // front of the level's plane.
  cam->transform().setPosition({PracticeRunScene::kStart.x + 1.2f, 0.72f, -10});
  // The activation area travels with the view and wakes the walkers it reaches.
  {
    GameObject* wake = world.CreateObject("CheckEnableFirst", &cam->transform());
    wake->tag = "CheckEnableFirst";
    wake->AddComponent<BoxCollider2D>()->setTrigger(true);
    // 26 by 14 tiles is 1664 by 896 layout units, and the camera's scale makes that 4.16 by 2.24
    // in the world.
    wake->GetComponent<BoxCollider2D>()->setSize({26 * kLayout, 14 * kLayout});
  }

  GameObject* levelRoot = world.CreateObject("Level");
  levelRoot->transform().setLocalScale({kLayoutToWorld, kLayoutToWorld, 1});
  BuildLevel(world, &levelRoot->transform());

  // Sound, and a level controller that only keeps what enemies and the runner ask of one (score,
  // pipe exits); it stays switched off, so it runs no level of its own.
  GameObject* soundObject = world.CreateObject("AudioControler");
  soundObject->AddComponent<AudioControler>()->SetUpDefaults();
  GameObject* director = world.CreateObject("ControlManager");
  auto* level = director->AddComponent<ControlManager>();
  level->setEnabled(false);
  level->_Camera = &cam->transform();
  level->audioBg = SoundBank::Get("overworld");
  level->audioBGEatStar = SoundBank::Get("star");
  const float camY = 5.6f * kTile;
  auto at = [](float x, float y) { return Vector3{x * kTile, y * kTile, 0}; };
  // The four lists go together by index, and there is one entry because there is one cellar.
  // kCellarX is already in world units, so it is divided by the tile before the helper multiplies
  // it again.
  level->ListFlagPointInput = {at(PracticeRunScene::kCellarX / kTile, 5)};
  // The cellar spans 126 to 147 with its walls, so 136.5 is its middle.
  level->ListpostFlagCamera = {{136.5f * kTile, camY, -10}};
  // The runner comes up at the pipe drawn at 78: 79 is its middle and 2 the height of its top.
  level->ListFlagPointOutput = {at(79, 2)};
  level->ListpostFlagCameraOut = {{81 * kTile, camY, -10}};

  // The runner's prefab is registered by PracticeRunScene::Register and not by this function;
  // without an object the build stops here and reports failure.
  GameObject* hero = world.Instantiate(PracticeRunScene::kRunnerPrefab);
  if (!hero) return false;
  level->tranPlayer = &hero->transform();
  hero->transform().setPosition({PracticeRunScene::kStart.x, PracticeRunScene::kStart.y, 0});
  auto* input = hero->GetComponent<PlatformCharacterInput>();
  // The prefab knows nothing of the scene it is put in, so the camera is given to the input here.
  input->_camera = cam;
  auto* follow = cam->AddComponent<CameraFollow>();
  follow->Target = hero;
  follow->TargetOffset = {0, 0.3f};
  // The right bound, 123 tiles, is the outer edge of the wall at column 122, which keeps the
  // cellar out of sight while the camera follows the run.
  follow->SetBounds({0, -kBelow * kTile}, {123 * kTile, (kAbove - 0.75f) * kTile});

  GameObject* gameObject = world.CreateObject("ControlGameFake");
  auto* game = gameObject->AddComponent<ControlGameFake>();
  // Find reaches the runner through this field, so it has to be set for the tests' parts to be
  // complete.
  game->Player = hero;
  BuildDisplay(world, *game, *input);

  GameObject* controlsRoot = UiKit::Root(world, "Controls", kControlsOrder);
  GameObject* formControl = SP::Child(&controlsRoot->transform(), "FormControl");
  formControl->AddComponent<Widget>()->fillParent = true;
  OnScreenControls* controls = OnScreenControls::Build(&formControl->transform());
  // The run is played by these controls (on its pad the keys wait for an arrow), so a desktop shows
  // them too, for the mouse.
  controls->alwaysShow = true;
  BindRunner(*controls, *input);
  formControl->SetActive(false);  // shown when the curtain opens
  game->FormControl = formControl;
  // The game and the switched-off controller are both given the same form, so either can show or
  // hide the controls.
  level->FormControl = formControl;

  BuildPause(world, *game);
  BuildCurtain(world, *game);
  return true;
}

// Where a runner's death lands: the scene registered under the other name, built when it is asked for.
SceneRegistry::SceneBuilder Alias(std::function<std::string()> target) {
  // The target's name is asked for at each build, so it may be registered after the alias or
  // change in between. An unknown name gives false. A target must not lead back to the alias's own
  // name, or the calls would never end.
  return [target = std::move(target)](World& world) {
    const SceneRegistry::SceneBuilder* builder = SceneRegistry::FindScene(target());
    return builder && (*builder)(world);
  };
}
}  // namespace

// The hooks are static, so they hold for every world, and setting them again just replaces them
// with the same functions. Having a PlatformCharacterController is what makes an object a runner.
void PracticeRunScene::SetRunnerHooks() {
  auto isRunner = [](const GameObject& g) { return g.GetComponent<PlatformCharacterController>() != nullptr; };
  HeroTarget::runner.isRunner = isRunner;
  HeroTarget::runner.state = [](const GameObject& g) {
    HeroTarget::RunnerState s;
    // An object without the input gets a default state, so the caller needs no check of its own.
    if (auto* r = g.GetComponent<PlatformCharacterInput>()) {
      s.unDying = r->unDying;
      s.IsResetState = r->IsResetState;
      s.stateIsSmall = r->stateIsSmall;
    }
    return s;
  };
  // Sets the velocity outright instead of adding to it, so the bounce does not depend on how fast
  // the runner fell. A jumping speed of 3 with a factor of 0.5 gives 1.5 along his own up
  // direction.
  HeroTarget::runner.bounce = [](GameObject& g, float factor) {
    if (auto* c = g.GetComponent<PlatformCharacterController>())
      c->PlatformCharacterPhysics().Velocity(Vector3(g.transform().up()) * (c->JumpingSpeed() * factor));
  };
  HeroTarget::runner.actionDie = [](GameObject& g) {
    if (auto* r = g.GetComponent<PlatformCharacterInput>()) r->ActionDie();
  };
  HeroTarget::runner.zoomSmall = [](GameObject& g) {
    if (auto* r = g.GetComponent<PlatformCharacterInput>()) r->ZoomSmallPlayer();
  };
  HeroTarget::runner.showlbscore = [](GameObject& g, const std::string& text, Vector3 at) {
    if (auto* r = g.GetComponent<PlatformCharacterInput>()) r->Showlbscore(text, at);
  };
  // Springs use the same test as enemies, so the two agree on who is a runner.
  SpringBoxJump::characters.isCharacter = isRunner;
  SpringBoxJump::characters.setVelocity = [](GameObject& g, Vector2 v) {
    if (auto* c = g.GetComponent<PlatformCharacterController>()) c->PlatformCharacterPhysics().Velocity(v);
  };
}

void PracticeRunScene::Register() {
  HeroPrefab::Register();
  SceneRegistry::RegisterPrefab(kRunnerPrefab, BuildRunner);
  SetRunnerHooks();
  // The leading colons pick the function above; inside the class a bare Build would mean the
  // static member.
  SceneRegistry::RegisterScene(ControlGameFake::SceneName(), kBuildIndex, ::Build);
  // The runner's death and fall load scenes by fixed names. Here those names lead to the level
  // selection and the main menu.
  SceneRegistry::RegisterScene(PlatformCharacterInput::kDeathScene, kDeathMenuIndex,
                               Alias(ControlManager::LevelSelectionScene));
  SceneRegistry::RegisterScene(PlatformCharacterInput::kFallScene, kFallMenuIndex, Alias(OneStartManager::MainMenuScene));
}

// Without the colons this would call itself for ever.
bool PracticeRunScene::Build(World& world) { return ::Build(world); }

// The searches include switched-off objects, because the controls start hidden and the level
// controller is disabled. Whatever is not found stays null, and without a game the runner, his
// input and his control stay null as well.
PracticeRunScene::Parts PracticeRunScene::Find(World& world) {
  Parts p;
  p.game = world.FindObjectOfType<ControlGameFake>(true);
  p.level = world.FindObjectOfType<ControlManager>(true);
  if (p.game) p.runner = p.game->Player.get();
  if (p.runner) {
    p.input = p.runner->GetComponent<PlatformCharacterInput>();
    p.control = p.runner->GetComponent<PlatformCharacterController>();
  }
  p.controls = world.FindObjectOfType<OnScreenControls>(true);
  // Resume, Restart and Quit sit in the pause form, which is off until the game is paused, so the
  // search by name has to include inactive objects too.
  auto button = [&world](const char* name) -> Button* {
    GameObject* g = world.Find(name, true);
    return g ? g->GetComponent<Button>() : nullptr;
  };
  p.pause = button("PauseButton");
  p.resume = button("Resume");
  p.restart = button("Restart");
  p.quit = button("Quit");
  return p;
}
