#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/SoundPatch.h"

// Turns patches into samples at the clips' rate. The same patch, note and seed give the same samples
// on every run; noise comes from the seed, never from a shared generator.
class Synth {
 public:
  // Adds the patch into out from frame `at`, held for `gate` seconds (below 0: each layer's own length),
  // at `noteHz` (0: each layer's own pitch), scaled by gain. With wrap the tail past the end continues
  // at the start, so a looping piece joins without a gap.
  static void Render(const SoundPatch& patch, float noteHz, float gate, float gain, uint32_t seed,
                     std::vector<float>& out, size_t at, bool wrap);
  // Frames the patch lasts with the given gate, release included.
  static size_t Frames(const SoundPatch& patch, float gate);
  // A whole sound effect: its layers at their own pitches and lengths, finished. The peak before
  // finishing goes to rawPeak when given.
  static std::vector<float> Effect(const SoundPatch& patch, uint32_t seed, float* rawPeak = nullptr);
  // Removes any offset from the floor and brings peaks over full scale back under it. Returns the peak
  // found before that, so the bank can tell an author whose sound was too loud.
  static float Finish(std::vector<float>& samples, bool loops);
  // Equal temperament from A4 = 440 Hz; note 69 is A4.
  static float NoteHz(float midiNote);
  static uint32_t Seed(const char* text, uint32_t salt);
};
