#include <SDL.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/RunControl.h"
#include "app/Startup.h"
#include "engine/Log.h"
#include "engine/SceneRegistry.h"
#include "engine/World.h"
#include "engine/ads/AdVideoCard.h"
#include "engine/audio/SoundBank.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/WindowBackend.h"
#include "engine/input/Input.h"
#include "engine/platform/DataRoot.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/UiSystem.h"
#include "scenes/BlockPrefabs.h"
#include "scenes/BossPrefabs.h"
#include "scenes/ThrowerPrefabs.h"
#include "scenes/WaterPrefabs.h"
#include "scenes/DemoScene.h"
#include "scenes/EnemyPrefabs.h"
#include "scenes/FrontEndScenes.h"
#include "scenes/GalleryScene.h"
#include "scenes/LevelScenes.h"
#include "scenes/MechanismPrefabs.h"
#include "scenes/PracticeRunScene.h"
#include "scenes/LevelSkeleton.h"
#include "scenes/HeroTestLevel.h"

namespace {
constexpr float kHeadlessFrame = 1.0f / 60.0f;

int Fail(const std::string& line) {
  std::cerr << "brickleap: " << line << '\n';
  return 2;
}

void Draw(World& world, Backend& backend) {
  backend.BeginFrame();
  world.Service<RenderSystem>().Render(backend.canvas());
  // The widgets and forms go over what the cameras drew.
  world.Service<UiSystem>().Render(backend.canvas());
}
}  // namespace

int main(int argc, char** argv) {
  CommandLine cmd;
  std::vector<std::string> args(argv + 1, argv + argc);
  if (auto error = CommandLine::Parse(args, cmd)) return Fail(*error);
  if (cmd.help) {
    std::cout << CommandLine::Usage();
    return 0;
  }
  // Before anything reads data: the scenes registered below already look for their maps.
  DataRootChoice root = ChooseDataRoot(DataRootPlacesHere(cmd.dataRoot));
  if (root.path.empty()) {
    Log::Error(root.error);
    return 1;
  }
  SetDataRoot(root.path);
  Log::Info("data root: " + root.path + " (" + root.from + ")");

  DemoScene::Register();
  GalleryScene::Register();
  BlockPrefabs::RegisterTestScene();
  EnemyPrefabs::RegisterTestScene();
  MechanismPrefabs::RegisterTestScene();
  BossPrefabs::RegisterTestScene();
  ThrowerPrefabs::RegisterTestScene();
  WaterPrefabs::RegisterTestScene();
  // Before the skeleton, whose stand-in level selection then stays out.
  FrontEndScenes::Register();
  LevelSkeleton::Register();
  HeroTestLevel::Register();
  LevelScenes::Register();
  PracticeRunScene::Register();
  RunControl run;
  if (std::string error; !run.Prepare(cmd, error)) return Fail(error);
  // The game opens where a player's run begins, at the start-up scene.
  std::string scene = cmd.scene.empty() ? FrontEndScenes::StartUpScene() : cmd.scene;
  if (!SceneRegistry::HasScene(scene)) return Fail("no scene named '" + scene + "'");
  if (!cmd.exportSoundsDir.empty()) {
    if (!SoundBank::ExportWav(cmd.exportSoundsDir)) return Fail("cannot write the sounds to " + cmd.exportSoundsDir);
    return 0;
  }
  if (std::string error; !Startup::Prepare(cmd, error)) return Fail(error);

  // The window, or an off-screen surface that needs no display.
  std::unique_ptr<Backend> backend;
  WindowBackend* window = nullptr;
  if (cmd.headless) {
    auto headless = std::make_unique<HeadlessBackend>();
    if (!headless->ok()) return Fail("cannot draw off-screen: " + std::string(SDL_GetError()));
    backend = std::move(headless);
  } else {
    if (!WindowBackend::StartSdl()) return Fail("cannot open a window (no display?); try --headless");
    auto made = std::make_unique<WindowBackend>(WindowBackend::Options{});
    if (!made->ok()) {
      SDL_Quit();
      return Fail("cannot open a window (no display?); try --headless");
    }
    window = made.get();
    if (const Sprite* icon = SpriteLibrary::Find("hero_small_idle")) window->SetIcon(*icon);
    backend = std::move(made);
  }

  auto worldOwner = std::make_unique<World>(cmd.seed);
  World& world = *worldOwner;
  Startup::Attach(world, cmd);
  run.Attach(world);
  world.Service<UiSystem>().SetShowControlsOnDesktop(cmd.showControls);
  Input& input = world.Service<Input>();
  // The scene's builder and the world have logged what was wrong. A scene asked for by name has no level
  // selection to fall back to, so the run ends as other refused data does.
  if (!world.LoadSceneNow(scene)) return 1;

  // Headless runs stop by themselves; a window runs until it is closed.
  int64_t frames = cmd.frames >= 0 ? cmd.frames : (cmd.headless ? 600 : -1);
  bool screenshotTaken = false;
  auto takeScreenshot = [&] {
    screenshotTaken = true;
    return backend->SaveScreenshot(cmd.screenshotFile);
  };

  uint64_t last = SDL_GetPerformanceCounter();
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  bool quit = false;
  for (int64_t f = 0; (frames < 0 || f < frames) && !quit && !world.quitRequested(); ++f) {
    float dt = kHeadlessFrame;
    if (window) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) quit = true;
        window->HandleEvent(e);
        // While a video ad covers the game it takes the player's input.
        if (AdVideoCard::HandleEvent(world, e)) continue;
        // Focus loss and return reach the game through the input system, as events of the frame.
        input.HandleEvent(e);
      }
      if (window->TakeMappingChanged()) {
        const Backend::LayoutMapping m = window->mapping();
        input.SetWindowToLayout(m.offsetX, m.offsetY, m.scale);
      }
      if (quit) break;
      uint64_t now = SDL_GetPerformanceCounter();
      dt = static_cast<float>((now - last) / ticksPerSecond);
      last = now;
    }
    if (run.fixedFrames()) dt = kHeadlessFrame;
    run.BeforeTick(world, f);
    world.Tick(dt);
    run.AfterTick(world);
    Draw(world, *backend);
    if (!cmd.screenshotFile.empty() && frames >= 0 && f == frames - 1 && !takeScreenshot()) return 2;
    backend->Present();
    // Without vsync a window would spin; hold it near 60 frames a second.
    if (window && !window->vsync()) {
      double spent = (SDL_GetPerformanceCounter() - last) / ticksPerSecond;
      if (spent < kHeadlessFrame) SDL_Delay(static_cast<uint32_t>((kHeadlessFrame - spent) * 1000));
    }
  }
  // A run ended by closing the window (or with no frames) still leaves the picture asked for.
  if (!cmd.screenshotFile.empty() && !screenshotTaken) {
    Draw(world, *backend);
    if (!takeScreenshot()) return 2;
  }
  Log::Info("ran " + std::to_string(world.time().frameCount) + " frames of scene " + world.sceneName());
  if (std::string error; !run.Finish(world, error)) return Fail(error);
  worldOwner.reset();
  backend.reset();
  if (window) SDL_Quit();
  return 0;
}
