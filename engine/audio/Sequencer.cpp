/*
 * Renders a score in two steps. ReadChannel runs a ChannelReader over a channel's text, which
 * keeps a running beat position, octave, length, volume, gate, transposition and instrument, and
 * appends a Note for each pitch it meets. Render then takes the longest channel as the length of
 * the piece, turns beats into frames and has Synth render the notes into one buffer. Without
 * synthesise it stops once the length is known, so errors and warnings come out before samples are
 * made.
 */
#include "engine/audio/Sequencer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

namespace {
// Settings carry on from one symbol to the next and through repeats: '[c>]3' ends three octaves
// higher than it began.
class ChannelReader {
 public:
  ChannelReader(const std::string& text, const Sequencer::Instruments& instruments, std::vector<Sequencer::Note>& notes)
      : text_(text), instruments_(instruments), notes_(notes) {}

  bool Read(double& beats, std::string& error, size_t& where) {
    bool ok = Range(0, text_.size(), 0);
    beats = beat_;
    error = error_;
    where = errorAt_;
    return ok;
  }

 private:
  // Keeps the first error. Returning false lets a caller report and give up in one statement.
  bool Fail(size_t at, std::string what) {
    if (error_.empty()) {
      error_ = std::move(what);
      errorAt_ = at;
    }
    return false;
  }

  static bool Digit(char c) { return c >= '0' && c <= '9'; }

  // A whole number at i, or -1 when there is none.
  int Whole(size_t& i) {
    if (i >= text_.size() || !Digit(text_[i])) return -1;
    // Growth stops at 100000, so a long run of digits cannot overflow: 1234567 reads as 123456 and
    // leaves the 7 unread.
    int v = 0;
    while (i < text_.size() && Digit(text_[i]) && v < 100000) v = v * 10 + (text_[i++] - '0');
    return v;
  }

  // A length (1 whole, 4 quarter, 8 eighth, 12 triplet eighth...) with dots; the default when absent.
  bool Length(size_t& i, double& beats) {
    size_t at = i;
    int n = Whole(i);
    // No number at all (-1) passes this check and means the current default length.
    if (n == 0 || n > 64) return Fail(at, "lengths go from 1 (whole) to 64");
    beats = n < 0 ? length_ : 4.0 / n;
    // Each dot adds half of what the one before it added: '4.' is 1 + 0.5 = 1.5 beats and '4..' is
    // 1.75.
    double add = beats / 2;
    while (i < text_.size() && text_[i] == '.') {
      beats += add;
      add /= 2;
      ++i;
    }
    return true;
  }

  // Where the bracket opened at i closes, or npos.
  size_t Closing(size_t i, size_t end) const {
    // Counting starts on the opening bracket itself, so inner pairs cancel out and the match is
    // where the depth returns to 0.
    int depth = 0;
    for (size_t j = i; j < end; ++j) {
      if (text_[j] == '[') ++depth;
      else if (text_[j] == ']' && --depth == 0) return j;
    }
    return std::string::npos;
  }

  // The '/' of a repeat that marks its last ending, at the repeat's own depth.
  size_t Ending(size_t b, size_t e) const {
    int depth = 0;
    for (size_t j = b; j < e; ++j) {
      if (text_[j] == '[') ++depth;
      else if (text_[j] == ']') --depth;
      else if (text_[j] == '/' && depth == 0) return j;
    }
    return e;
  }

  // Reads from b up to e, calling itself for the inside of a repeat. Numbers and lengths are read
  // against the end of the text and not e; that works because an inner e sits on a ']' or '/',
  // which cannot be part of either.
  bool Range(size_t b, size_t e, int depth) {
    size_t i = b;
    while (i < e) {
      char c = text_[i];
      size_t at = i;
      // A '/' met here is passed over like a space, since just the last pass of a repeat ends at
      // it.
      if (c == ' ' || c == '\t' || c == '\n' || c == '|' || c == '/') {
        ++i;
      } else if (c == '[') {
        size_t close = Closing(i, e);
        if (close == std::string::npos) return Fail(at, "'[' is never closed");
        // The outermost repeat has depth 0, so nine may nest and a tenth fails, which bounds the
        // recursion.
        if (depth > 8) return Fail(at, "repeats nest too deep");
        size_t j = close + 1;
        int times = Whole(j);
        if (times < 0) times = 2;
        if (times < 1 || times > 64) return Fail(at, "a repeat is played 1 to 64 times");
        // '[c d / e]3' plays c d e, c d e, c d: the last pass stops at the slash. Without a slash
        // it runs to the closing bracket.
        size_t last = Ending(i + 1, close);
        for (int k = 0; k < times; ++k)
          if (!Range(i + 1, k + 1 == times ? last : close, depth + 1)) return false;
        i = j;
      } else if (c == ']') {
        return Fail(at, "']' without '['");
      } else if (c == 'o') {
        ++i;
        int o = Whole(i);
        if (o < 0 || o > 8) return Fail(at, "octaves go from o0 to o8");
        octave_ = o;
      } else if (c == '>' || c == '<') {
        octave_ += c == '>' ? 1 : -1;
        ++i;
        if (octave_ < 0 || octave_ > 8) return Fail(at, "octave out of range");
      } else if (c == 'l') {
        ++i;
        double beats;
        // Length would take a missing number as the default, so that case is ruled out here.
        if (i >= e || !Digit(text_[i])) return Fail(at, "'l' needs a length");
        if (!Length(i, beats)) return false;
        length_ = beats;
      } else if (c == 'v') {
        ++i;
        int v = Whole(i);
        if (v < 0 || v > 200) return Fail(at, "volumes go from v0 to v200 (per cent)");
        volume_ = v / 100.0f;
      } else if (c == 'q') {
        ++i;
        int q = Whole(i);
        if (q < 1 || q > 8) return Fail(at, "gates go from q1 to q8 (eighths of the length)");
        gate_ = q / 8.0f;
      } else if (c == 'k') {
        ++i;
        int sign = 1;
        if (i < e && (text_[i] == '+' || text_[i] == '-')) sign = text_[i++] == '-' ? -1 : 1;
        int k = Whole(i);
        if (k < 0 || k > 48) return Fail(at, "'k' shifts by -48 to +48 semitones");
        transpose_ = sign * k;
      } else if (c == '@') {
        ++i;
        // The name takes in all the lower-case letters and digits that follow, so a note needs a
        // space before it: '@bass c', not '@bassc'.
        size_t nameStart = i;
        while (i < e && ((text_[i] >= 'a' && text_[i] <= 'z') || Digit(text_[i]) || text_[i] == '_')) ++i;
        std::string_view name(text_.data() + nameStart, i - nameStart);
        if (name.empty()) return Fail(at, "'@' needs an instrument name");
        patch_ = instruments_(name);
        if (!patch_) return Fail(at, "no instrument named '" + std::string(name) + "'");
      } else if ((c >= 'a' && c <= 'g') || c == 'r') {
        if (!NoteOrRest(i)) return false;
      } else {
        return Fail(at, std::string("unexpected '") + c + "'");
      }
    }
    return true;
  }

  bool NoteOrRest(size_t& i) {
    // Semitones above the octave's c. An octave starts at c, so a and b are its highest notes.
    static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    size_t at = i;
    char c = text_[i++];
    bool rest = c == 'r';
    int semitone = rest ? 0 : kSemitone[c - 'a'];
    while (!rest && i < text_.size() && (text_[i] == '+' || text_[i] == '-')) semitone += text_[i++] == '+' ? 1 : -1;
    double beats;
    if (!Length(i, beats)) return false;
    // Ties: c4&8 or c4&c8 hold the same note on.
    while (i < text_.size() && text_[i] == '&') {
      // A letter after '&' and its signs are skipped, and the first note's pitch is held: 'c4&c8'
      // lasts 1 + 0.5 beats.
      ++i;
      if (i < text_.size() && ((text_[i] >= 'a' && text_[i] <= 'g') || text_[i] == 'r')) {
        ++i;
        while (i < text_.size() && (text_[i] == '+' || text_[i] == '-')) ++i;
      }
      double more;
      if (!Length(i, more)) return false;
      beats += more;
    }
    if (!rest) {
      if (!patch_) return Fail(at, "a note before any '@instrument'");
      Sequencer::Note n;
      n.beat = beat_;
      n.beats = beats;
      // In octave 4, c gives 12 * 5 + 0 = 60; after 'k-12' it gives 48.
      n.midi = static_cast<float>(12 * (octave_ + 1) + semitone + transpose_);
      n.gain = volume_;
      n.gate = gate_;
      n.patch = patch_;
      notes_.push_back(n);
    }
    // Rests move the position too, and need no instrument.
    beat_ += beats;
    return true;
  }

  const std::string& text_;
  const Sequencer::Instruments& instruments_;
  std::vector<Sequencer::Note>& notes_;
  const SoundPatch* patch_ = nullptr;
  double beat_ = 0;
  double length_ = 1;
  int octave_ = 4;
  int transpose_ = 0;
  float volume_ = 1;
  float gate_ = 0.875f;
  std::string error_;
  size_t errorAt_ = 0;
};
}  // namespace

// line is set only on failure, from the offset of the symbol that failed.
bool Sequencer::ReadChannel(const MusicChannel& channel, const Instruments& instruments, std::vector<Note>& notes,
                            double& beats, std::string& error, int& line) {
  ChannelReader reader(channel.text, instruments, notes);
  size_t where = 0;
  if (reader.Read(beats, error, where)) return true;
  error = "channel " + channel.name + ": " + error;
  line = channel.LineAt(where);
  return false;
}

Sequencer::Result Sequencer::Render(const MusicScore& score, const Instruments& instruments, bool synthesise) {
  Result result;
  std::vector<std::vector<Note>> channels(score.channels.size());
  std::vector<double> lengths(score.channels.size(), 0);
  double beats = 0;
  for (size_t c = 0; c < score.channels.size(); ++c) {
    if (!ReadChannel(score.channels[c], instruments, channels[c], lengths[c], result.error, result.line)) return result;
    beats = std::max(beats, lengths[c]);
  }
  if (beats <= 0) {
    result.error = "the music has no length";
    result.line = score.line;
    return result;
  }
  // The tolerance absorbs rounding in sums such as three triplet eighths of 1/3 beat each.
  for (size_t c = 0; c < score.channels.size(); ++c)
    if (score.loop && std::fabs(lengths[c] - beats) > 1e-6) {
      char text[160];
      std::snprintf(text, sizeof text, "channel %s lasts %.2f beats of the piece's %.2f, so the loop has a gap",
                    score.channels[c].name.c_str(), lengths[c], beats);
      result.warnings.emplace_back(text);
    }

  const double secondsPerBeat = 60.0 / score.tempo;
  // Positions are rounded from the start of the piece, so rounding errors do not pile up from note
  // to note.
  auto frameAt = [&](double beat) {
    return static_cast<size_t>(std::llround(beat * secondsPerBeat * AudioClip::kRate));
  };
  // A looping piece keeps exactly this length, so that its end meets its start.
  size_t frames = frameAt(beats);
  if (!score.loop) {
    // A jingle keeps its last notes' tails.
    for (const auto& notes : channels)
      for (const Note& n : notes)
        frames = std::max(
            frames, frameAt(n.beat) + Synth::Frames(*n.patch, static_cast<float>(n.beats * secondsPerBeat * n.gate)));
  }
  result.frames = frames;
  if (!synthesise) return result;
  result.samples.assign(frames, 0.0f);
  // The seeds are built from the score's name, the channel and the note's index, so they are the
  // same at each rendering and vary from note to note.
  uint32_t seed = Synth::Seed(score.name.c_str(), 0);
  for (size_t c = 0; c < channels.size(); ++c) {
    uint32_t index = 0;
    for (const Note& n : channels[c]) {
      // Must stay the same sum as in the length calculation above, or the last notes' tails would
      // no longer fit the buffer.
      float gate = static_cast<float>(n.beats * secondsPerBeat * n.gate);
      Synth::Render(*n.patch, Synth::NoteHz(n.midi), gate, n.gain * score.volume,
                    seed ^ (static_cast<uint32_t>(c) * 7919u + ++index * 104729u), result.samples, frameAt(n.beat),
                    score.loop);
    }
  }
  result.rawPeak = Synth::Finish(result.samples, score.loop);
  return result;
}
