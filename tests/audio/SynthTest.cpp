/*
 * Feeds short sound scripts through a SoundBank and measures the samples that come out: pitch by
 * counting zero crossings, loudness by summed squares, sameness by exact comparison. The note
 * reader is also tested on its own, against lists of expected notes and lengths, so a timing
 * mistake can be told from a synthesis one. Malformed scripts are judged by the log message they
 * leave and by whether the sound after them still loads. Load supplies the instrument "t" that the
 * music texts name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Sequencer.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundScript.h"
#include "engine/audio/Synth.h"

namespace {
constexpr int kRate = AudioClip::kRate;

// Cycles per second between two times, from rising zero crossings.
double Frequency(const AudioClip& clip, double from, double to) {
  // Counts whole cycles, so the answer moves in steps of 1 / (to - from): over 0.3 seconds that is
  // about 3.3 Hz, which is why the callers allow several Hz of error. The divisor is the full
  // window even if the clip ends inside it, so a window must lie within the sound or the result
  // comes out low.
  size_t a = static_cast<size_t>(from * kRate), b = static_cast<size_t>(to * kRate);
  int crossings = 0;
  for (size_t i = a + 1; i < b && i < clip.frames(); ++i) crossings += clip.Sample(i - 1) < 0 && clip.Sample(i) >= 0;
  return crossings / (to - from);
}

// A plain sum of squares, not divided by the window's length: a longer window of the same sound
// gives a larger value, and digital silence gives exactly 0.
double Energy(const AudioClip& clip, double from, double to) {
  double sum = 0;
  for (size_t i = static_cast<size_t>(from * kRate); i < static_cast<size_t>(to * kRate) && i < clip.frames(); ++i)
    sum += clip.Sample(i) * clip.Sample(i);
  return sum;
}

// A bank made from one text; instrument "t" is always there for music.
int Load(SoundBank& bank, const std::string& text, const std::string& file = "test.sfx") {
  // Kept in a text of its own so that the line numbers reported for the tested text start at its
  // own first line. Music can name "t" although this text is passed after it.
  const std::string instrument = "instrument t\n  wave triangle\n  env 0.002 0 1 0.002\n  volume 0.5\nend\n";
  return bank.LoadTexts({{file, text}, {"instruments.mus", instrument}});
}

std::string Effect(const std::string& name, const std::string& keys) { return "sound " + name + "\n" + keys + "end\n"; }
}  // namespace

TEST(Synth, EveryWaveformPlaysItsPitchWithoutOffset) {
  for (const char* wave : {"square 0.5", "square 0.25", "square 0.125", "triangle", "saw", "sine"}) {
    SoundBank bank;
    ASSERT_EQ(Load(bank, Effect("w", std::string("  wave ") + wave + "\n  pitch a4\n  env 0 0 1 0.01\n  length 0.5\n")),
              0);
    const AudioClip& clip = *bank.Find("w");
    // Half a second of length plus the 0.01 second release, the fourth number of env.
    EXPECT_EQ(clip.frames(), static_cast<size_t>(kRate / 2 + kRate / 100)) << wave;
    // The window keeps clear of the start and the release. At 440 Hz it holds 132 cycles.
    EXPECT_NEAR(Frequency(clip, 0.1, 0.4), 440, 7) << wave;
    ClipStats s = clip.Stats();
    // A square wave that is high for an eighth of its cycle would average 0.125 - 0.875 = -0.75 of
    // its level, so this fails for the narrow pulses unless the offset is taken out.
    EXPECT_LT(std::fabs(s.dc), 0.002f) << wave;
    EXPECT_GT(s.peak, 0.3f) << wave;
  }
  // Noise has no steady cycle to count, so only its level and offset are checked. Its offset limit
  // is wider because random samples average out only roughly.
  SoundBank bank;
  ASSERT_EQ(Load(bank, Effect("n", "  wave noise\n  pitch 8000\n  length 0.3\n")), 0);
  ClipStats s = bank.Find("n")->Stats();
  EXPECT_GT(s.rms, 0.1f);
  EXPECT_LT(std::fabs(s.dc), 0.01f);
}

TEST(Synth, SlidesArpeggiosAndDelaysMoveThePitchAndTheStart) {
  SoundBank bank;
  ASSERT_EQ(
      Load(bank, Effect("slide", "  wave sine\n  pitch 300\n  slide 12 0.1\n  env 0 0 1 0.01\n  length 0.4\n") +
                     Effect("arp", "  wave sine\n  pitch 300\n  arp 0.2 0 7 once\n  env 0 0 1 0.01\n  length 0.6\n") +
                     Effect("late", "  wave sine\n  pitch 300\n  delay 0.25\n  length 0.1\n")),
      0);
  // The slide climbs 12 semitones, one octave, in 0.1 seconds, so from 0.15 on the pitch rests at
  // twice 300 Hz.
  EXPECT_NEAR(Frequency(*bank.Find("slide"), 0.15, 0.4), 600, 10);
  const AudioClip& arp = *bank.Find("arp");
  EXPECT_NEAR(Frequency(arp, 0.02, 0.18), 300, 10);
  // Seven semitones above 300 Hz is about 449.5 Hz. The window runs past 0.4 seconds, where an
  // arpeggio that repeated would be back at 300 and pull the count down.
  EXPECT_NEAR(Frequency(arp, 0.22, 0.58), 300 * std::exp2(7 / 12.0), 10);  // once: stays on the last step
  const AudioClip& late = *bank.Find("late");
  // The window stops a millisecond short of the delayed start, so not a single sample may differ
  // from zero.
  EXPECT_EQ(Energy(late, 0, 0.249), 0);
  EXPECT_GT(Energy(late, 0.25, 0.35), 1);
}

TEST(Synth, TheSameDescriptionGivesTheSameSamples) {
  const std::string text = Effect("crash",
                                  "  wave noise\n  pitch 5000\n  slide -12\n  lowpass 3000\n  length 0.2\n"
                                  "layer\n  wave square 0.3\n  pitch c5\n  vibrato 0.5 6\n  length 0.2\n") +
                           Effect("crash2",
                                  "  wave noise\n  pitch 5000\n  slide -12\n  lowpass 3000\n  length 0.2\n"
                                  "layer\n  wave square 0.3\n  pitch c5\n  vibrato 0.5 6\n  length 0.2\n") +
                           "music tune\n  tempo 150\n  a: @t o4 l8 c e g > c < [b a / g]3\nend\n";
  // Two separate banks, so the second set of samples is synthesised afresh and not the first one
  // handed back.
  SoundBank first, second;
  ASSERT_EQ(Load(first, text), 0);
  ASSERT_EQ(Load(second, text), 0);
  for (const char* name : {"crash", "tune"})
    EXPECT_EQ(first.Find(name)->samples(), second.Find(name)->samples()) << name;
  // Noise comes from each sound's own seed, so two sounds do not share one stream.
  EXPECT_NE(first.Find("crash")->samples(), first.Find("crash2")->samples());
}

TEST(Sequencer, ReadsNotesLengthsRepeatsAndTies) {
  SoundPatch patch;
  patch.layers.emplace_back();
  // Returning null is how an unknown instrument name is told to the reader.
  auto instruments = [&](std::string_view name) { return name == "t" ? &patch : nullptr; };
  struct Case {
    const char* text;
    std::vector<float> midi;
    std::vector<double> beats;
    double total;
  };
  // A length n lasts 4 / n beats and a dot adds half, so c4. is 1.5 beats. In the third case d2&c8
  // is one note of 2 + 0.5 beats that keeps the pitch of the d. In the fourth the last pass leaves
  // at the slash, giving c d c d c. k2 raises each note by two semitones, so c in octave 4 is 62
  // instead of 60. Rests produce no note but count in the total.
  const Case cases[] = {
      {"@t o4 c d e", {60, 62, 64}, {1, 1, 1}, 3},
      {"@t o4 l8 c+ d- e | r2", {61, 61, 64}, {0.5, 0.5, 0.5}, 3.5},
      {"@t o4 c4. r8 c4&8 d2&c8", {60, 60, 62}, {1.5, 1.5, 2.5}, 6},
      {"@t o4 [c / d]3", {60, 62, 60, 62, 60}, {1, 1, 1, 1, 1}, 5},
      {"@t o4 [c [e]2]2", {60, 64, 64, 60, 64, 64}, {1, 1, 1, 1, 1, 1}, 6},
      {"@t o4 k2 c > c < < c", {62, 74, 50}, {1, 1, 1}, 3},
      {"@t o5 l12 c c c r1", {72, 72, 72}, {1 / 3.0, 1 / 3.0, 1 / 3.0}, 5},
  };
  for (const Case& c : cases) {
    MusicChannel channel{"a", c.text, {{0, 1}}};
    std::vector<Sequencer::Note> notes;
    double beats = 0;
    std::string error;
    int line = 0;
    ASSERT_TRUE(Sequencer::ReadChannel(channel, instruments, notes, beats, error, line)) << c.text << ": " << error;
    EXPECT_NEAR(beats, c.total, 1e-9) << c.text;
    // Asserted before the loop, which uses one index for the notes and both expected lists.
    ASSERT_EQ(notes.size(), c.midi.size()) << c.text;
    for (size_t i = 0; i < notes.size(); ++i) {
      EXPECT_EQ(notes[i].midi, c.midi[i]) << c.text << " note " << i;
      EXPECT_NEAR(notes[i].beats, c.beats[i], 1e-9) << c.text << " note " << i;
    }
  }
}

TEST(Sequencer, NotesSoundAtTheirBeatsAndALoopHasNoTail) {
  SoundBank bank;
  ASSERT_EQ(Load(bank,
                 "music loop\n  tempo 120\n  a: @t o4 c4 r4 e4\nend\n"
                 "music jingle\n  tempo 120\n  once\n  a: @t q8 o4 c4 r4 e4\nend\n"),
            0);
  const AudioClip& loop = *bank.Find("loop");
  EXPECT_TRUE(loop.music());
  // The release of the final e4 adds nothing here: a loop that ran past its last beat would come
  // round late.
  EXPECT_EQ(loop.frames(), static_cast<size_t>(1.5 * kRate));  // three beats of half a second
  EXPECT_NEAR(Frequency(loop, 0.05, 0.4), 261.6, 6);
  // The second beat is a rest, from 0.5 to 1.0 seconds. A little energy is allowed for the release
  // of the c before it.
  EXPECT_LT(Energy(loop, 0.5, 1.0), 1e-3 * Energy(loop, 0.05, 0.4));
  EXPECT_NEAR(Frequency(loop, 1.05, 1.4), 329.6, 6);
  // "once" makes the piece a jingle, which is why music() is false for it.
  const AudioClip& jingle = *bank.Find("jingle");
  EXPECT_FALSE(jingle.music());
  EXPECT_GT(jingle.frames(), loop.frames());  // the last note's release rings on
}

TEST(SoundScript, AMalformedBlockIsReportedWithItsLineAndTheRestLoads) {
  struct Case {
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {"sound bad\n  wave square\n  wobble 3\nend\n", "bad.sfx:3: sound bad: unknown key 'wobble'"},
      {"sound bad\n  volume loud\nend\n", "bad.sfx:2: sound bad: 'loud' is not a number"},
      {"sound bad\n  wave organ\nend\n", "unknown wave 'organ'"},
      {"sound bad\n  env 0.1 0.1 2 0.1\nend\n", "bad.sfx:2: sound bad: sustain must be from 0 to 1"},
      {"sound bad\n  env 0.1 0.1\nend\n", "'env' takes 4 numbers"},
      {"sound bad\n  pitch h9\nend\n", "'h9' is neither a note nor Hz"},
      {"sound bad\nend\n", "bad.sfx:1: sound bad: is empty"},
      {"sound bad\n  wave sine\n", "bad.sfx:3: sound bad: 'sound' before the 'end' of bad"},
      {"sound Bad Name\n  wave sine\nend\n", "needs one name"},
      {"hello\n", "bad.sfx:1: expected sound, instrument or music, found 'hello'"},
      {"music bad\n  tempo 120\n  lead: @nosuch c4\nend\n",
       "bad.sfx:3: music bad: channel lead: no instrument named 'nosuch'"},
      {"music bad\n  lead: @t c4 [d4\nend\n", "'[' is never closed"},
      {"music bad\n  lead: @t c4\n  bass: @t c4\n  lead: c4 x4\nend\n",
       "bad.sfx:4: music bad: channel lead: unexpected 'x'"},
      {"music bad\n  lead: c4\nend\n", "a note before any '@instrument'"},
      {"music bad\n  tempo fast\n  lead: @t c4\nend\n", "bad.sfx:2: music bad: 'fast' is not a number"},
  };
  Log::SetQuiet(true);
  for (const Case& c : cases) {
    Log::ClearCaptured();
    SoundBank bank;
    // The good sound follows directly after the bad text, so it loads only if the reader finds its
    // place again after the error.
    int errors = Load(bank, c.text + "sound good\n  wave sine\nend\n", "bad.sfx");
    EXPECT_GE(errors, 1) << c.text;
    EXPECT_TRUE(Log::Contains(c.message)) << c.text << "\nlogged:\n"
                                          << (Log::Captured().empty() ? "" : Log::Captured().back());
    // One bad line drops its whole block; no half-read sound is left in the bank.
    EXPECT_EQ(bank.Find("bad"), nullptr) << c.text;
    EXPECT_NE(bank.Find("good"), nullptr) << c.text;
  }
  Log::SetQuiet(false);
}

TEST(SoundScript, PitchesAreNotesOrHertz) {
  EXPECT_NEAR(SoundScript::ParsePitch("a4"), 440, 1e-3);
  EXPECT_NEAR(SoundScript::ParsePitch("c4"), 261.626, 1e-2);
  EXPECT_NEAR(SoundScript::ParsePitch("f+5"), SoundScript::ParsePitch("g-5"), 1e-3);
  EXPECT_NEAR(SoundScript::ParsePitch("b-3"), 233.08, 1e-2);
  EXPECT_EQ(SoundScript::ParsePitch("1000"), 1000);
  // Zero is the answer for text that cannot be read. An octave is a single digit, so "c10" fails,
  // and "4x" fails for what follows its number.
  for (const char* bad : {"", "h4", "c", "c10", "-5", "4x"}) EXPECT_EQ(SoundScript::ParsePitch(bad), 0) << bad;
}
