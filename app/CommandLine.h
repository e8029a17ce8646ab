#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The program's flags, as "--flag value" or "--flag=value". Parse() returns an error line for anything
// it does not know or a value it cannot take.
struct CommandLine {
  bool headless = false;
  bool state = false;
  bool help = false;
  bool version = false;
  std::string scene;
  int64_t frames = -1;  // < 0: until the window closes
  uint64_t seed = 1;
  std::string replayFile;
  std::string recordFile;
  std::string dataDir;
  std::string dataRoot;  // where the game's data is read from; empty: found at start-up
  std::string screenshotFile;
  std::string exportSoundsDir;
  std::string buildKind;  // phone, touch or desktop; empty: from the platform
  bool showControls = false;
  std::string ads;             // on, off or fail; empty: the saved setting
  std::string remoteSettings;  // an http(s) address; empty: the saved one, else the shipped copy

  static std::optional<std::string> Parse(const std::vector<std::string>& args, CommandLine& out);
  static std::string Usage();
  static std::string UsageHint();  // the line after an error: where the flags are listed
};
