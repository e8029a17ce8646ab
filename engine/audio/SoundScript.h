#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/SoundPatch.h"

// A named sound effect or instrument as written in a sound file.
struct ScriptPatch {
  std::string name;
  SoundPatch patch;
  std::string file;
  int line = 0;
};

// The notes of one voice of a piece, gathered from every line that names it.
struct MusicChannel {
  std::string name;
  std::string text;                           // the lines joined by newlines
  std::vector<std::pair<size_t, int>> lines;  // where in text each file line starts, and its number
  int LineAt(size_t offset) const;
};

struct MusicScore {
  std::string name;
  float tempo = 120;  // quarter notes per minute
  bool loop = true;   // music loops; jingles play once
  float volume = 1;
  std::vector<MusicChannel> channels;  // in the order they first appear
  std::string file;
  int line = 0;
};

// Reads the text of the sound files (the format is in data/sound/README.md). A malformed block is
// reported as "file:line: what is wrong" and left out; the blocks around it still load.
class SoundScript {
 public:
  std::vector<ScriptPatch> sounds;
  std::vector<ScriptPatch> instruments;
  std::vector<MusicScore> music;
  int errors = 0;

  void Parse(std::string_view text, const std::string& file);

  // "c4", "f+5", "b-3" or a number of Hz; 0 when it is neither.
  static float ParsePitch(std::string_view word);
};
