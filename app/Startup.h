#pragma once
#include <string>

#include "app/CommandLine.h"

class World;

// What the program sets up before the first scene: the data folder, the log file, saved progress,
// sound output, art and animation sets; and, per world, the services the game's parts stand on.
class Startup {
 public:
  // Process-wide set-up; false with an error line for the player when something vital is missing.
  static bool Prepare(const CommandLine& cmd, std::string& error);
  static void Attach(World& world, const CommandLine& cmd);
  static const std::string& dataDir();
};
