/*
 * Turns script text into lists of sounds, instruments and music. Parse feeds a Reader one line at
 * a time; the Reader gathers a block between its heading and 'end', and Close moves it to the
 * output only when nothing in it failed. Settings are checked as they are read, while a channel's
 * notes are just collected as text along with their line numbers. Parse can be called for several
 * files in turn, with entries and the error count adding up in the same SoundScript.
 */
#include "engine/audio/SoundScript.h"

#include <charconv>
#include <optional>

#include "engine/Log.h"
#include "engine/audio/Synth.h"

int MusicChannel::LineAt(size_t offset) const {
  int line = lines.empty() ? 0 : lines.front().second;
  for (const auto& [start, number] : lines)
    if (start <= offset) line = number;
  return line;
}

namespace {
std::string_view Trim(std::string_view s) {
  // '\r' is trimmed as well: Parse splits at '\n', so Windows line ends leave one behind.
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// The words are views into s and stay valid only as long as its characters do.
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    size_t b = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    if (i > b) out.push_back(s.substr(b, i - b));
  }
  return out;
}

std::optional<float> Number(std::string_view word) {
  float v = 0;
  const char* b = word.data();
  const char* e = word.data() + word.size();
  // std::from_chars does not accept a leading '+', so it is stepped over.
  if (b != e && *b == '+') ++b;
  auto [p, ec] = std::from_chars(b, e, v);
  // The whole word must be used up: '12x' is refused rather than read as 12.
  if (ec != std::errc() || p != e) return std::nullopt;
  return v;
}

// These are the characters the sequencer reads after '@', so an instrument with a valid name can
// be called from a channel.
bool ValidName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

// The block being read: a sound or instrument (layers) or a piece of music.
struct Block {
  enum class Kind { None, Sound, Instrument, Music } kind = Kind::None;
  std::string name;
  int line = 0;
  // Set by the first error. The block's remaining lines are then skipped and Close drops it.
  bool bad = false;
  // kind tells which of these two is being filled.
  ScriptPatch patch;
  MusicScore score;
};

class Reader {
 public:
  Reader(SoundScript& out, const std::string& file) : out_(out), file_(file) {}

  void Line(std::string_view raw, int number) {
    number_ = number;
    // '#' starts a comment anywhere in a line, channel lines included, so it cannot serve as a
    // sharp sign there.
    std::string_view text = raw.substr(0, raw.find('#'));
    text = Trim(text);
    if (text.empty()) return;
    auto words = Words(text);
    std::string_view head = words[0];
    if (head == "sound" || head == "instrument" || head == "music") {
      // A heading inside an open block means that the 'end' is missing. The open block is dropped
      // and the new one still read, so the slip costs one block.
      if (block_.kind != Block::Kind::None) {
        Fail("'" + std::string(head) + "' before the 'end' of " + block_.name);
        Close();
      }
      Open(head, words);
      return;
    }
    if (block_.kind == Block::Kind::None) {
      Error("expected sound, instrument or music, found '" + std::string(head) + "'");
      return;
    }
    // Handled before the check for a bad block, which otherwise could not be closed by its own
    // 'end'.
    if (head == "end") {
      if (words.size() > 1) Fail("nothing may follow 'end'");
      Close();
      return;
    }
    if (block_.bad) return;
    if (block_.kind == Block::Kind::Music) MusicLine(text, words);
    else LayerLine(words);
  }

  void Finish() {
    if (block_.kind != Block::Kind::None) {
      // Reports the error at the block's heading instead of the last line of the file.
      number_ = block_.line;
      Fail("no 'end'");
      Close();
    }
  }

 private:
  void Error(const std::string& what) {
    Log::Error(file_ + ":" + std::to_string(number_) + ": " + what);
    ++out_.errors;
  }
  void Fail(const std::string& what) {
    // Later failures in the same block are silent, so a broken block is logged and counted once.
    if (block_.bad) return;
    block_.bad = true;
    Error(KindName() + " " + block_.name + ": " + what + "; left out");
  }
  std::string KindName() const {
    switch (block_.kind) {
      case Block::Kind::Sound: return "sound";
      case Block::Kind::Instrument: return "instrument";
      case Block::Kind::Music: return "music";
      default: return "";
    }
  }

  void Open(std::string_view head, const std::vector<std::string_view>& words) {
    block_ = Block{};
    block_.kind = head == "sound"        ? Block::Kind::Sound
                  : head == "instrument" ? Block::Kind::Instrument
                                         : Block::Kind::Music;
    block_.line = number_;
    block_.name = words.size() > 1 ? std::string(words[1]) : "";
    // A block with a bad name stays open but marked bad, so its lines are skipped up to 'end'
    // instead of being reported one by one.
    if (words.size() != 2 || !ValidName(words[1])) {
      Fail("needs one name of lower-case letters, digits and _");
      return;
    }
    if (block_.kind == Block::Kind::Music) {
      block_.score.name = block_.name;
      block_.score.file = file_;
      block_.score.line = number_;
    } else {
      block_.patch.name = block_.name;
      block_.patch.file = file_;
      block_.patch.line = number_;
      // The first layer exists from the start, so LayerLine can rely on back(), and 'layer' is
      // needed only from the second one on.
      block_.patch.patch.layers.emplace_back();
    }
  }

  void Close() {
    if (!block_.bad) {
      if (block_.kind == Block::Kind::Music) {
        if (block_.score.channels.empty()) {
          number_ = block_.line;
          Fail("has no channels");
        } else {
          out_.music.push_back(std::move(block_.score));
        }
      } else if (!touched_) {
        // Defaults alone do not make a sound: at least one key other than 'layer' must have been
        // given.
        number_ = block_.line;
        Fail("is empty");
      } else {
        (block_.kind == Block::Kind::Sound ? out_.sounds : out_.instruments).push_back(std::move(block_.patch));
      }
    }
    // Clears what the move left behind and sets kind back to None, so that Line expects a new
    // heading.
    block_ = Block{};
    touched_ = false;
  }

  // Reads the numbers after a key into the given fields; a wrong count or a bad number fails the block.
  bool Args(const std::vector<std::string_view>& words, size_t least, size_t most, std::vector<float>& values) {
    values.clear();
    // words[0] is the key itself and is not counted.
    size_t n = words.size() - 1;
    if (n < least || n > most) {
      std::string want = least == most ? std::to_string(least) : std::to_string(least) + " to " + std::to_string(most);
      Fail("'" + std::string(words[0]) + "' takes " + want + " numbers");
      return false;
    }
    for (size_t i = 1; i < words.size(); ++i) {
      auto v = Number(words[i]);
      if (!v) {
        Fail("'" + std::string(words[i]) + "' is not a number");
        return false;
      }
      values.push_back(*v);
    }
    return true;
  }
  bool InRange(float v, float lo, float hi, std::string_view what) {
    // NaN, which Number can return for the word 'nan', fails both comparisons and so is refused.
    if (v >= lo && v <= hi) return true;
    Fail(std::string(what) + " must be from " + Short(lo) + " to " + Short(hi));
    return false;
  }
  // Gives the shortest text that reads back as the same value, so a limit of 0.01 is shown as
  // 0.01.
  static std::string Short(float v) {
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, ec == std::errc() ? p : buf);
  }

  void LayerLine(const std::vector<std::string_view>& words) {
    std::string_view key = words[0];
    if (key == "layer") {
      if (words.size() > 1) Fail("nothing may follow 'layer'");
      else block_.patch.patch.layers.emplace_back();
      return;
    }
    // Keys write straight into the newest layer. A field set just before a failure goes no
    // further, because the whole block is dropped.
    SynthLayer& l = block_.patch.patch.layers.back();
    touched_ = true;
    std::vector<float> v;
    if (key == "wave") {
      if (words.size() < 2) return Fail("'wave' needs square, triangle, saw, sine or noise");
      std::string_view w = words[1];
      size_t extra = words.size() - 2;
      if (w == "square") l.wave = Wave::Square;
      else if (w == "triangle") l.wave = Wave::Triangle;
      else if (w == "saw") l.wave = Wave::Saw;
      else if (w == "sine") l.wave = Wave::Sine;
      else if (w == "noise") l.wave = Wave::Noise;
      else return Fail("unknown wave '" + std::string(w) + "'");
      // 'wave square 0.25' sets the duty, while 'wave saw 0.25' fails here.
      if (extra > (l.wave == Wave::Square ? 1u : 0u)) return Fail("only square takes a duty after the wave");
      if (extra == 1) {
        auto d = Number(words[2]);
        if (!d) return Fail("'" + std::string(words[2]) + "' is not a number");
        if (InRange(*d, 0.01f, 0.99f, "duty")) l.duty = *d;
      }
    } else if (key == "pitch") {
      if (words.size() != 2) return Fail("'pitch' takes a note (c4, f+5) or Hz");
      float hz = SoundScript::ParsePitch(words[1]);
      if (hz <= 0) return Fail("'" + std::string(words[1]) + "' is neither a note nor Hz");
      if (!InRange(hz, 1, 30000, "pitch")) return;
      l.pitch = hz;
      // In an instrument a pitch of its own makes the layer ignore the notes; in a sound it is
      // simply the pitch.
      l.fixedPitch = block_.kind == Block::Kind::Instrument;
    } else if (key == "transpose") {
      if (Args(words, 1, 1, v) && InRange(v[0], -48, 48, "transpose")) l.transpose = v[0];
    } else if (key == "slide") {
      if (!Args(words, 1, 2, v) || !InRange(v[0], -96, 96, "slide")) return;
      if (v.size() > 1 && !InRange(v[1], 0, 60, "slide time")) return;
      l.slide = v[0];
      // Leaving the time out sets 0, even when an earlier 'slide' in this layer gave one.
      l.slideTime = v.size() > 1 ? v[1] : 0;
    } else if (key == "vibrato") {
      if (!Args(words, 2, 3, v) || !InRange(v[0], 0, 12, "vibrato depth") || !InRange(v[1], 0, 60, "vibrato rate"))
        return;
      if (v.size() > 2 && !InRange(v[2], 0, 60, "vibrato delay")) return;
      l.vibratoDepth = v[0];
      l.vibratoRate = v[1];
      l.vibratoDelay = v.size() > 2 ? v[2] : 0;
    } else if (key == "arp") {
      std::vector<std::string_view> numbers(words.begin(), words.end());
      // 'once' is taken off before the numbers are read: 'arp 0.05 0 4 7 once' gives a step time
      // of 0.05 s and the steps 0, 4 and 7. The limit of 33 numbers counts the step time, so 32
      // steps fit.
      bool once = numbers.size() > 2 && numbers.back() == "once";
      if (once) numbers.pop_back();
      if (!Args(numbers, 2, 33, v) || !InRange(v[0], 0.001f, 10, "arp step")) return;
      l.arpStep = v[0];
      l.arp.assign(v.begin() + 1, v.end());
      l.arpOnce = once;
    } else if (key == "env") {
      if (!Args(words, 4, 4, v) || !InRange(v[0], 0, 10, "attack") || !InRange(v[1], 0, 10, "decay") ||
          !InRange(v[2], 0, 1, "sustain") || !InRange(v[3], 0, 10, "release"))
        return;
      l.attack = v[0];
      l.decay = v[1];
      l.sustain = v[2];
      l.release = v[3];
    } else if (key == "length") {
      if (Args(words, 1, 1, v) && InRange(v[0], 0, 60, "length")) l.length = v[0];
    } else if (key == "volume") {
      if (Args(words, 1, 1, v) && InRange(v[0], 0, 1, "volume")) l.volume = v[0];
    } else if (key == "delay") {
      if (Args(words, 1, 1, v) && InRange(v[0], 0, 60, "delay")) l.delay = v[0];
    } else if (key == "lowpass") {
      if (Args(words, 1, 1, v) && InRange(v[0], 20, 22000, "lowpass")) l.lowpass = v[0];
    } else {
      Fail("unknown key '" + std::string(key) + "'");
    }
  }

  void MusicLine(std::string_view text, const std::vector<std::string_view>& words) {
    MusicScore& s = block_.score;
    size_t colon = text.find(':');
    // A colon makes the line a channel line, even when the name is also a setting, as in 'tempo:
    // c4'.
    if (colon != std::string_view::npos) {
      std::string_view name = Trim(text.substr(0, colon));
      if (!ValidName(name)) return Fail("channel name '" + std::string(name) + "' is not a plain name");
      MusicChannel* channel = nullptr;
      // Lines with the same channel name add to one text, and lines of other channels may stand
      // between them.
      for (auto& c : s.channels)
        if (c.name == name) channel = &c;
      if (!channel) {
        s.channels.push_back(MusicChannel{std::string(name), {}, {}});
        // Taken after push_back, which may move the channels already there.
        channel = &s.channels.back();
      }
      // The line break keeps two lines apart: a 'c' ending one and an '8' starting the next must
      // not be read as 'c8'.
      if (!channel->text.empty()) channel->text += '\n';
      // Noted after the break and before the new text, so LineAt finds this line from its first
      // character. If the lines before were empty, several starts are 0 and the latest wins.
      channel->lines.emplace_back(channel->text.size(), number_);
      channel->text += text.substr(colon + 1);
      return;
    }
    std::string_view key = words[0];
    std::vector<float> v;
    if (key == "tempo") {
      // The sequencer divides by the tempo: 20 gives 3 seconds a beat and 400 gives 0.15.
      if (Args(words, 1, 1, v) && InRange(v[0], 20, 400, "tempo")) s.tempo = v[0];
    } else if (key == "volume") {
      if (Args(words, 1, 1, v) && InRange(v[0], 0, 1, "volume")) s.volume = v[0];
    } else if (key == "loop" || key == "once") {
      if (words.size() > 1) return Fail("nothing may follow '" + std::string(key) + "'");
      s.loop = key == "loop";
    } else {
      Fail("unknown key '" + std::string(key) + "' (channels are written 'name: notes')");
    }
  }

  SoundScript& out_;
  const std::string& file_;
  Block block_;
  int number_ = 0;
  // True once the block has had a key other than 'layer'; Close clears it for the next block.
  bool touched_ = false;
};
}  // namespace

// Returns 0 for a word that is neither a note nor a positive number. The digit after a note is its
// octave here, whereas in a channel it is a length.
float SoundScript::ParsePitch(std::string_view word) {
  if (word.empty()) return 0;
  static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  char c = word[0];
  // A first letter from a to g settles it: the word is a complete note or it is refused.
  if (c >= 'a' && c <= 'g') {
    int semitone = kSemitone[c - 'a'];
    size_t i = 1;
    for (; i < word.size() && (word[i] == '+' || word[i] == '-'); ++i) semitone += word[i] == '+' ? 1 : -1;
    int octave = 0;
    auto [p, ec] = std::from_chars(word.data() + i, word.data() + word.size(), octave);
    if (i == word.size() || ec != std::errc() || p != word.data() + word.size() || octave < 0 || octave > 9) return 0;
    // 'c4' is 12 * 5 + 0 = 60 and 'f+5' is 12 * 6 + 5 + 1 = 78. A '-' is a flat and not a minus,
    // so 'c-1' is one below c1: 23.
    return Synth::NoteHz(static_cast<float>(12 * (octave + 1) + semitone));
  }
  auto v = Number(word);
  return v && *v > 0 ? *v : 0;
}

void SoundScript::Parse(std::string_view text, const std::string& file) {
  Reader reader(*this, file);
  int number = 0;
  size_t pos = 0;
  // With <=, an empty text or one ending in a line break yields a last empty line, which Line
  // ignores. pos then passes the size and the loop ends.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    reader.Line(text.substr(pos, end - pos), ++number);
    pos = end + 1;
  }
  // A block still open here is reported and dropped, so it cannot run on into the next file.
  reader.Finish();
}
