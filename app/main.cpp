#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/Log.h"
#include "engine/SceneRegistry.h"
#include "engine/World.h"
#include "scenes/DemoScene.h"

int main(int argc, char** argv) {
  CommandLine cmd;
  std::vector<std::string> args(argv + 1, argv + argc);
  if (auto error = CommandLine::Parse(args, cmd)) {
    std::cerr << "brickleap: " << *error << '\n';
    return 2;
  }
  if (cmd.help) {
    std::cout << CommandLine::Usage();
    return 0;
  }
  DemoScene::Register();
  std::string scene = cmd.scene.empty() ? "Demo" : cmd.scene;
  if (!SceneRegistry::HasScene(scene)) {
    std::cerr << "brickleap: no scene named '" << scene << "'\n";
    return 2;
  }
  World world(cmd.seed);
  if (!world.LoadSceneNow(scene)) {
    std::cerr << "brickleap: scene '" << scene << "' could not be loaded\n";
    return 2;
  }
  int64_t frames = cmd.frames >= 0 ? cmd.frames : 600;
  for (int64_t f = 0; f < frames && !world.quitRequested(); ++f) world.Tick(1.0f / 60.0f);
  Log::Info("ran " + std::to_string(world.time().frameCount) + " frames of scene " + world.sceneName());
  return 0;
}
