#include <SDL.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "app/RunControl.h"
#include "app/Startup.h"
#include "core/GhostShelf.h"
#include "engine/Log.h"
#include "engine/SceneRegistry.h"
#include "engine/World.h"
#include "engine/ads/AdVideoCard.h"
#include "engine/audio/SoundBank.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/WindowBackend.h"
#include "engine/backend/WindowPlacement.h"
#include "engine/input/Input.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/DataRoot.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/DisplayOptions.h"
#include "engine/ui/ComposedFrame.h"
#include "engine/ui/UiSystem.h"
#include "scenes/DemoScene.h"
#include "scenes/FrontEndScenes.h"
#include "scenes/GalleryScene.h"
#include "scenes/LevelKinds.h"
#include "scenes/LevelScenes.h"
#include "scenes/PracticeRunScene.h"
#include "scenes/LevelSkeleton.h"
#include "scenes/HeroTestLevel.h"

namespace {
constexpr float kHeadlessFrame = 1.0f / 60.0f;

// Exit statuses: 2 for a command line or a replay the program cannot take, 1 for a run that cannot
// start or finish.
constexpr int kBadCommandLine = 2, kCannotRun = 1;

int Fail(const std::string& line) {
  std::cerr << "brickleap: " << line << '\n';
  return kCannotRun;
}

// A replay that is refused: its file is named in the line, and no usage hint would help.
int BadReplay(const std::string& line) {
  std::cerr << "brickleap: " << line << '\n';
  return kBadCommandLine;
}

int BadCommandLine(const std::string& line) {
  std::cerr << "brickleap: " << line << '\n' << CommandLine::UsageHint() << '\n';
  return kBadCommandLine;
}

void Draw(World& world, Backend& backend) {
  backend.BeginFrame();
  ComposedFrame::Draw(world, backend.canvas());
}

// A window draws a frame only when it would look different from the one it shows.
bool WindowNeedsDrawing(World& world, WindowBackend& window) {
  Canvas& canvas = window.canvas();
  canvas.BeginSignature();
  ComposedFrame::Draw(world, canvas);
  return window.NeedsDrawing(canvas.EndSignature());
}
}  // namespace

int main(int argc, char** argv) {
  CommandLine cmd;
  std::vector<std::string> args(argv + 1, argv + argc);
  if (auto error = CommandLine::Parse(args, cmd)) return BadCommandLine(*error);
  if (cmd.help) {
    std::cout << CommandLine::Usage();
    return 0;
  }
  if (cmd.version) {
    std::cout << "brickleap " << BRICKLEAP_VERSION << '\n';
    return 0;
  }
  // Before anything reads data: the scenes registered below already look for their maps.
  DataRootChoice root = ChooseDataRoot(DataRootPlacesHere(cmd.dataRoot));
  if (root.path.empty()) {
    Log::Error(root.error);
    return kCannotRun;
  }
  SetDataRoot(root.path);

  DemoScene::Register();
  GalleryScene::Register();
  LevelKinds::RegisterTestScenes();
  // Before the skeleton, whose stand-in level selection then stays out.
  FrontEndScenes::Register();
  LevelSkeleton::Register();
  HeroTestLevel::Register();
  LevelScenes::Register();
  PracticeRunScene::Register();
  RunControl run;
  if (std::string error; !run.Prepare(cmd, error)) return BadReplay(error);
  // Every kind a scene may build, once the flags have said where the game's data is.
  LevelKinds::Register();
  // The game opens where a player's run begins, at the start-up scene.
  std::string scene = cmd.scene.empty() ? FrontEndScenes::StartUpScene() : cmd.scene;
  if (!SceneRegistry::HasScene(scene)) return BadCommandLine("no scene named '" + scene + "'");
  if (!cmd.exportSoundsDir.empty()) {
    if (!SoundBank::ExportWav(cmd.exportSoundsDir)) return Fail("cannot write the sounds to " + cmd.exportSoundsDir);
    return 0;
  }
  if (std::string error; !Startup::Prepare(cmd, error)) return Fail(error);
  // Once the log file is open, so a player's log says where the game read its data.
  Log::Info("data root: " + root.path + " (" + root.from + ")");

  // The window, or an off-screen surface that needs no display.
  // A headless run only draws when a picture is asked for: no one sees its frames.
  std::unique_ptr<Backend> backend;
  WindowBackend* window = nullptr;
  if (cmd.headless && !cmd.screenshotFile.empty()) {
    auto headless = std::make_unique<HeadlessBackend>();
    if (!headless->ok()) return Fail("cannot draw off-screen: " + std::string(SDL_GetError()));
    backend = std::move(headless);
  } else if (!cmd.headless) {
    // The desktop entry and the window share one name, so the desktop puts the window under its icon.
    SDL_SetHint("SDL_VIDEO_X11_WMCLASS", BRICKLEAP_APP_ID);
    SDL_SetHint("SDL_VIDEO_WAYLAND_WMCLASS", BRICKLEAP_APP_ID);
    constexpr const char* kNoDisplay = "no display to open a window on; run with --headless to play without one";
    if (!WindowBackend::StartSdl()) return Fail(kNoDisplay);
    if (!WindowBackend::HasDisplay()) {
      SDL_Quit();
      return Fail(kNoDisplay);
    }
    // Pads SDL does not know: the game's list, then the player's own (SDL_GAMECONTROLLERCONFIG works too).
    Input::AddPadMappings(DataPath("gamecontrollerdb.txt"));
    Input::AddPadMappings(Startup::dataDir() + "/gamecontrollerdb.txt");
    auto made = std::make_unique<WindowBackend>(WindowPlacement::Load(SettingsStore::Current(), {}));
    if (!made->ok()) {
      SDL_Quit();
      return Fail("cannot open a window (" + std::string(SDL_GetError()) + "); try --headless");
    }
    window = made.get();
    if (const Sprite* icon = SpriteLibrary::Find("hero_small_idle")) window->SetIcon(*icon);
    backend = std::move(made);
  }

  auto worldOwner = std::make_unique<World>(cmd.seed);
  World& world = *worldOwner;
  Startup::Attach(world, cmd);
  run.Attach(world, window != nullptr);
  // The best runs' ghosts are kept beside the player's save; a replay on a store of its own keeps none.
  if (!run.ownStore()) GhostShelf::SetFolder(Startup::dataDir() + "/ghosts");
  if (cmd.showControls) world.Service<UiSystem>().SetShowControlsOnDesktop(true);
  if (window) {
    auto& display = world.Service<DisplayOptions>();
    display.applyFullscreen = [window](bool on) {
      window->SetFullscreen(on);
      WindowPlacement::Save(*window, SettingsStore::Current());
    };
    display.readFullscreen = [window] { return window->fullscreen(); };
  }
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
  auto due = std::chrono::steady_clock::now();
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  int64_t f = 0;
  // One frame; false once the run is over (or failed, with `failed` set).
  int failed = 0;
  auto frame = [&]() -> bool {
    if ((frames >= 0 && f >= frames) || world.quitRequested()) return false;
    double realSeconds = -1;  // headless: one frame a turn
    if (window) {
      bool quit = false;
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) quit = true;
        // A watched replay's keys and a dropped replay file are the run's.
        if (run.HandleEvent(e)) continue;
        // The fullscreen keys are the window's alone: no button and no hero sees them.
        if (window->HandleEvent(e) && e.type == SDL_KEYDOWN) continue;
        // While a video ad covers the game it takes the player's input.
        if (AdVideoCard::HandleEvent(world, e)) continue;
        // Focus loss and return reach the game through the input system, as events of the frame.
        input.HandleEvent(e);
      }
      if (window->TakeMappingChanged()) {
        const Backend::LayoutMapping m = window->mapping();
        input.SetWindowToLayout(m.offsetX, m.offsetY, m.scale);
      }
      if (quit) return false;
      uint64_t now = SDL_GetPerformanceCounter();
      realSeconds = static_cast<double>(now - last) / ticksPerSecond;
      last = now;
    }
    // Every frame is exactly 1/60 s of game, as runs are recorded and played back.
    for (int due = run.FramesDue(world, realSeconds); due > 0; --due) {
      run.BeforeTick(world);
      world.Tick(kHeadlessFrame);
      run.AfterTick(world);
    }
    const bool finalFrame = frames >= 0 && f == frames - 1;
    const bool shot = !cmd.screenshotFile.empty() && finalFrame;
    // A headless run draws only the picture asked for: no one sees its other frames.
    if (backend && (window || finalFrame)) {
      const bool drawn = shot || !window || WindowNeedsDrawing(world, *window);
      if (drawn) {
        Draw(world, *backend);
        if (shot && !takeScreenshot()) {
          failed = kCannotRun;
          return false;
        }
        backend->Present();
      }
      // Without vsync (or without presenting) a window would spin; hold it to 60 frames a second, each
      // frame due a 60th after the last was due, so late wake-ups do not add up. A browser paces itself.
      if (window && (!window->vsync() || !drawn) && !MainLoop::HostPaced()) {
        const auto now = std::chrono::steady_clock::now();
        due += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(kHeadlessFrame));
        if (due < now - std::chrono::milliseconds(50)) due = now;  // far behind: start the count again
        std::this_thread::sleep_until(due);
      } else {
        due = std::chrono::steady_clock::now();
      }
    }
    ++f;
    return true;
  };
  auto finish = [&]() -> int {
    if (failed) return failed;
    // A run ended by closing the window (or with no frames) still leaves the picture asked for.
    if (!cmd.screenshotFile.empty() && !screenshotTaken) {
      Draw(world, *backend);
      if (!takeScreenshot()) return kCannotRun;
    }
    Log::Info("ran " + std::to_string(world.time().frameCount) + " frames of scene " + world.sceneName());
    if (std::string error; !run.Finish(world, error)) return Fail(error);
    if (window) WindowPlacement::Save(*window, SettingsStore::Current());
    worldOwner.reset();
    backend.reset();
    if (window) SDL_Quit();
    return 0;
  };
  return MainLoop::Run(frame, finish);
}
