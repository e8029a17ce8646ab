/*
 * Renders a patch by adding each of its layers into one shared buffer, so layers and notes sum
 * where they overlap. A layer's frame is an oscillator value sent through a one-pole low-pass and
 * scaled by an envelope, while its pitch is refreshed once per block. Effect shows the full order:
 * Frames sizes the buffer, Render fills it, and Finish comes last because it filters and scales
 * the sum.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace {
constexpr double kRate = AudioClip::kRate;
constexpr double kTwoPi = 6.283185307179586;
constexpr size_t kControlFrames = 16;  // pitch is worked out once per this many frames

// The floor keeps HeldLevel from dividing by zero and leaves a short ramp even when the attack is
// 0.
float MinAttack(const SynthLayer& l) { return std::max(l.attack, 0.001f); }
// RenderLayer and Frames both take the release from here, so the length counted matches the length
// rendered.
float MinRelease(const SynthLayer& l) { return std::max(l.release, 0.002f); }
size_t ToFrames(double seconds) { return seconds > 0 ? static_cast<size_t>(std::lround(seconds * kRate)) : 0; }

// Level of the envelope while the note is held.
double HeldLevel(const SynthLayer& l, double t) {
  double attack = MinAttack(l);
  if (t < attack) return t / attack;
  t -= attack;
  // A decay of 0 fails this test, so the division below never sees it. The fall is a squared
  // curve: with sustain 0.5, halfway through the decay x is 0.5 and the level is 0.5 + 0.5 * 0.25
  // = 0.625.
  if (t < l.decay) {
    double x = 1 - t / l.decay;
    return l.sustain + (1 - l.sustain) * x * x;
  }
  return l.sustain;
}

// Softens the corner of a jump in a waveform so high notes do not fold back as harsh tones.
double Blep(double t, double dt) {
  // t is the phase in 0..1 and dt the phase step per frame. Only phases within one step of the
  // wrap are changed: the result is -1 just after it, near 1 just before it, and 0 a full step
  // away. A saw at phase 0 thus gives -1 + 1 = 0, the middle of its jump.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

// A sine from a table: much quicker than the library's, and exactly the same on every run.
class SineTable {
 public:
  static constexpr int kSize = 4096;
  SineTable() {
    for (int i = 0; i <= kSize; ++i) values_[i] = std::sin(kTwoPi * i / kSize);
  }
  // The phase must lie in [0, 1); callers take off whole turns first.
  double operator()(double phase) const {
    double x = phase * kSize;
    int i = static_cast<int>(x);
    double f = x - i;
    return values_[i] + (values_[i + 1] - values_[i]) * f;
  }

 private:
  // One entry more than kSize, so interpolating from entry 4095 can read entry 4096.
  double values_[kSize + 1];
};
const SineTable kSine;

// A state of 0 would stay 0 for good, so the starting state must be nonzero.
uint32_t NextRandom(uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

// Keeps the top 24 bits, which a float holds exactly, giving values from -1 up to just under 1.
float RandomSample(uint32_t& state) { return static_cast<float>(NextRandom(state) >> 8) / 8388608.0f - 1.0f; }

// Sums slide, vibrato and arpeggio in semitones; the caller turns the total into a frequency
// ratio, where 12 doubles the pitch.
double PitchOffset(const SynthLayer& l, double t, double held) {
  double semis = l.transpose;
  if (l.slide != 0) {
    // Without a slide time the slide lasts as long as the note is held; if that is 0 too, it
    // applies in full at once.
    double span = l.slideTime > 0 ? l.slideTime : held;
    semis += span > 0 ? l.slide * std::min(t / span, 1.0) : l.slide;
  }
  if (l.vibratoDepth != 0 && t >= l.vibratoDelay) {
    double since = t - l.vibratoDelay;
    double fadeIn = std::min(since / 0.06, 1.0);
    double turns = l.vibratoRate * since;
    semis += l.vibratoDepth * fadeIn * kSine(turns - std::floor(turns));
  }
  if (!l.arp.empty() && l.arpStep > 0) {
    size_t step = static_cast<size_t>(t / l.arpStep);
    // With three entries, step 4 plays entry 1 when the arpeggio repeats and stays on entry 2 when
    // it runs once.
    step = l.arpOnce ? std::min(step, l.arp.size() - 1) : step % l.arp.size();
    semis += l.arp[step];
  }
  return semis;
}

void RenderLayer(const SynthLayer& l, float noteHz, float gate, float gain, uint32_t seed, std::vector<float>& out,
                 size_t at, bool wrap) {
  if (out.empty()) return;
  const double base = noteHz > 0 && !l.fixedPitch ? noteHz : l.pitch;
  const double held = gate < 0 ? l.length : gate;
  const size_t heldFrames = ToFrames(held);
  const size_t releaseFrames = ToFrames(MinRelease(l));
  size_t total = heldFrames + releaseFrames;
  // With no sustain a sound held past its decay is silent from there on.
  if (l.sustain <= 0 && held >= MinAttack(l) + l.decay) total = std::min(total, ToFrames(MinAttack(l) + l.decay) + 1);
  const size_t start = at + ToFrames(l.delay);
  // The release starts from the level reached when the hold ends, so a gate that cuts the attack
  // or decay short makes no jump.
  const double releaseFrom = HeldLevel(l, held);
  // A factor of 1 makes the filter pass its input through unchanged.
  const double lowpass = l.lowpass > 0 ? 1 - std::exp(-kTwoPi * l.lowpass / kRate) : 1;
  const double amplitude = static_cast<double>(l.volume) * gain;
  const double squareOffset = 2.0 * l.duty - 1;  // the mean of a pulse, taken out so it sits on zero

  uint32_t noiseState = seed | 1u;
  double noise = RandomSample(noiseState);
  double phase = 0;
  double filtered = 0;
  for (size_t block = 0; block < total; block += kControlFrames) {
    double t0 = static_cast<double>(block) / kRate;
    double hz = base * std::exp2(PitchOffset(l, t0, held) / 12.0);
    double dt = hz / kRate;
    // Below 0.5 the two zones that Blep corrects cannot overlap. Noise does not use Blep and may
    // step faster.
    if (l.wave != Wave::Noise) dt = std::min(dt, 0.45);
    size_t end = std::min(block + kControlFrames, total);
    for (size_t i = block; i < end; ++i) {
      double t = static_cast<double>(i) / kRate;
      double level;
      if (i < heldFrames) {
        level = HeldLevel(l, t);
      } else {
        double x = 1 - static_cast<double>(i - heldFrames) / static_cast<double>(releaseFrames);
        level = releaseFrom * x * x;
      }
      double v = 0;
      switch (l.wave) {
        case Wave::Sine: v = kSine(phase); break;
        case Wave::Triangle: v = 4 * std::fabs(phase - 0.5) - 1; break;
        case Wave::Saw: v = 2 * phase - 1 - Blep(phase, dt); break;
        case Wave::Square: {
          double d = l.duty;
          // Moves the falling edge to phase 0, where Blep expects a jump: with duty 0.25, phase
          // 0.3 becomes 0.05.
          double shifted = phase + 1 - d;
          shifted -= std::floor(shifted);
          v = (phase < d ? 1.0 : -1.0) + Blep(phase, dt) - Blep(shifted, dt) - squareOffset;
          break;
        }
        case Wave::Noise: v = noise; break;
      }
      // The phase is accumulated, not computed from t, so a pitch change between blocks bends the
      // wave without breaking it.
      phase += dt;
      if (phase >= 1) {
        phase -= std::floor(phase);
        // Noise holds one random value per cycle, so the pitch sets how coarse it sounds.
        if (l.wave == Wave::Noise) noise = RandomSample(noiseState);
      }
      filtered += (v - filtered) * lowpass;
      size_t index = start + i;
      if (index >= out.size()) {
        // Later frames lie further past the end, so the layer can stop here.
        if (!wrap) return;
        index %= out.size();
      }
      out[index] += static_cast<float>(filtered * level * amplitude);
    }
  }
}
}  // namespace

void Synth::Render(const SoundPatch& patch, float noteHz, float gate, float gain, uint32_t seed,
                   std::vector<float>& out, size_t at, bool wrap) {
  uint32_t layerSeed = seed;
  for (const SynthLayer& layer : patch.layers) {
    // Each layer's seed is derived from the one before, modulo 2^32, so reordering layers changes
    // their noise.
    layerSeed = layerSeed * 747796405u + 2891336453u;
    RenderLayer(layer, noteHz, gate, gain, layerSeed, out, at, wrap);
  }
}

size_t Synth::Frames(const SoundPatch& patch, float gate) {
  size_t frames = 0;
  // The longest layer decides. RenderLayer may stop earlier when there is no sustain, but never
  // runs past this count.
  for (const SynthLayer& l : patch.layers) {
    double held = gate < 0 ? l.length : gate;
    frames = std::max(frames, ToFrames(l.delay) + ToFrames(held) + ToFrames(MinRelease(l)));
  }
  return frames;
}

std::vector<float> Synth::Effect(const SoundPatch& patch, uint32_t seed, float* rawPeak) {
  std::vector<float> out(Frames(patch, -1), 0.0f);
  Render(patch, 0, -1, 1, seed, out, 0, false);
  float peak = Finish(out, false);
  if (rawPeak) *rawPeak = peak;
  return out;
}

float Synth::Finish(std::vector<float>& samples, bool loops) {
  // A gentle high-pass near 10 Hz: nothing audible goes, the offset does. A loop runs it round once
  // first so the filter has settled where the loop joins.
  constexpr double kPole = 0.9985;
  // Both values outlive a call of run, which is how a loop's first pass hands its settled state to
  // the second.
  double lastIn = 0, lastOut = 0;
  auto run = [&](bool write) {
    for (float& s : samples) {
      double y = s - lastIn + kPole * lastOut;
      lastIn = s;
      lastOut = y;
      if (write) s = static_cast<float>(y);
    }
  };
  if (loops) run(false);
  run(true);
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  constexpr float kCeiling = 0.97f;
  // Quiet sounds are not raised. A peak of 1.94 is scaled by 0.5, yet 1.94 is what gets returned.
  if (peak > kCeiling) {
    float scale = kCeiling / peak;
    for (float& s : samples) s *= scale;
  }
  return peak;
}

float Synth::NoteHz(float midiNote) { return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f); }

// FNV-1a with the salt mixed into the starting value. A hash of 0 becomes 1, so the result is
// never zero.
uint32_t Synth::Seed(const char* text, uint32_t salt) {
  uint32_t h = 2166136261u ^ salt;
  for (; *text; ++text) {
    h ^= static_cast<unsigned char>(*text);
    h *= 16777619u;
  }
  return h ? h : 1;
}
