#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SoundPatch.h"
#include "engine/audio/SoundScript.h"

// Plays a score's channels of notes on their instruments into one clip. The note text is a compact
// music notation (see data/sound/README.md): c d e f g a b with + or - and a length, r for rests,
// o/</> for octaves, l v q k for length, volume, gate and transposition, @name for the instrument and
// [ ... / ... ]n for repeats with a different last ending.
class Sequencer {
 public:
  struct Note {
    double beat = 0;      // start, in quarter notes
    double beats = 0;     // how long it lasts before the next, ties included
    float midi = 60;      // pitch; 60 is c4
    float gain = 1;       // from the channel's volume
    float gate = 0.875f;  // share of the length held before the release
    const SoundPatch* patch = nullptr;
  };
  using Instruments = std::function<const SoundPatch*(std::string_view)>;

  // The notes of one channel and its length in beats; false with the error and its line.
  static bool ReadChannel(const MusicChannel& channel, const Instruments& instruments, std::vector<Note>& notes,
                          double& beats, std::string& error, int& line);

  struct Result {
    size_t frames = 0;
    std::vector<float> samples;  // frames long, when asked for
    std::string error;           // empty when the score was fine
    int line = 0;
    std::vector<std::string> warnings;
    float rawPeak = 0;
  };
  // The piece's length, errors and warnings, and with synthesise its samples too.
  static Result Render(const MusicScore& score, const Instruments& instruments, bool synthesise = true);
};
