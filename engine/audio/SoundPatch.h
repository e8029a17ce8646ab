#pragma once
#include <vector>

enum class Wave { Square, Triangle, Saw, Sine, Noise };

// One oscillator with its envelope and pitch movements. Times are seconds, pitch moves in semitones.
struct SynthLayer {
  Wave wave = Wave::Square;
  float duty = 0.5f;        // square: share of the cycle spent high
  float pitch = 440;        // Hz; for noise, how often a new random value is drawn
  bool fixedPitch = false;  // an instrument layer that ignores the note (drums)
  float transpose = 0;      // added to the note, in semitones (may be fractional to detune)
  float slide = 0;          // semitones moved over slideTime (0: over the held part)
  float slideTime = 0;
  float vibratoDepth = 0;  // semitones
  float vibratoRate = 0;   // Hz
  float vibratoDelay = 0;
  std::vector<float> arp;  // semitone steps taken in turn every arpStep seconds
  float arpStep = 0;
  bool arpOnce = false;  // stay on the last step instead of cycling
  float attack = 0.002f;
  float decay = 0.05f;
  float sustain = 0.7f;  // level held after the decay
  float release = 0.04f;
  float length = 0.1f;  // sound effects: seconds held before the release
  float volume = 0.5f;
  float delay = 0;    // start after the sound's start
  float lowpass = 0;  // Hz, 0: none
};

// A sound effect, or an instrument when a piece of music plays it at each note's pitch.
struct SoundPatch {
  std::vector<SynthLayer> layers;
};
