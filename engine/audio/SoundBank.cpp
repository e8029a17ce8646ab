/*
 * Fills a map of clips from script files and hands out pointers to them. LoadFolder collects the
 * texts for LoadTexts, which parses them into one shared Source and adds a clip for each sound and
 * piece of music, with its length known and a maker that renders the samples later. Find, MakeAll
 * and WriteWavs then work on that map. An entry with an error is logged, counted and left out
 * while the rest still loads.
 */
#include "engine/audio/SoundBank.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/Limits.h"
#include "engine/Log.h"
#include "engine/OutsideInput.h"
#include "engine/audio/Sequencer.h"
#include "engine/audio/SoundScript.h"
#include "engine/audio/Synth.h"
#include "engine/audio/WavFile.h"
#include "engine/platform/DataRoot.h"
#include "engine/platform/HelperThreads.h"

namespace fs = std::filesystem;

SoundBank& SoundBank::Shared() {
  // A local static is built once, even when several threads ask at the same moment.
  static SoundBank bank = [] {
    SoundBank b;
    b.LoadFolder(DataPath("sound"));
    return b;
  }();
  return bank;
}

SoundBank::SoundBank() = default;
SoundBank::SoundBank(SoundBank&&) noexcept = default;

SoundBank::~SoundBank() {
  // Destroying a std::thread that is still joinable ends the program, and this one also uses the
  // bank's clips.
  if (maker_ && maker_->joinable()) maker_->join();
}

void SoundBank::MakeAllSoon() {
  if (maker_) return;
  if (HelperThreads() == 0) return;  // no threads here: each clip is made when it is first heard
  // The thread holds this and walks clips_, so the bank must not be moved, nor more files loaded,
  // while it runs.
  maker_ = std::make_unique<std::thread>([this] { MakeAll(); });
}

const AudioClip* SoundBank::Get(std::string_view name) { return Shared().Find(name); }

bool SoundBank::ExportWav(const std::string& dir) { return Shared().WriteWavs(dir); }

int SoundBank::LoadFolder(const std::string& folder) {
  std::error_code ec;
  std::vector<fs::path> paths;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    if (p.extension() == ".sfx" || p.extension() == ".mus") paths.push_back(p);
  }
  // Set when the folder cannot be opened and also when listing it fails partway; either gives up
  // the whole load.
  if (ec) {
    Log::Error("sound: cannot read the folder " + folder + ": " + ec.message());
    return 1;
  }
  // Directory order is unspecified. Sorting settles which of two entries with the same name comes
  // first and is kept.
  std::sort(paths.begin(), paths.end());
  std::vector<std::pair<std::string, std::string>> files;
  int errors = 0;
  for (const fs::path& p : paths) {
    std::string text, why;
    // The path is checked first, so a file that fails is not read. In both cases why completes the
    // log line.
    if (!OutsideInput::Inside(folder, p.string(), why) ||
        !OutsideInput::ReadFile(p.string(), Limits::kSoundBytes, text, why)) {
      Log::Error("sound: cannot read " + p.string() + ": it " + why);
      ++errors;
      continue;
    }
    files.emplace_back(p.string(), std::move(text));
  }
  return errors + LoadTexts(files);
}

// What the clips' makers read: the parsed files and their instruments by name.
struct SoundBank::Source {
  SoundScript script;
  // These point into script.instruments, which must not grow or change once they are set.
  std::map<std::string, const SoundPatch*, std::less<>> instruments;
  const SoundPatch* Instrument(std::string_view name) const {
    auto it = instruments.find(name);
    return it == instruments.end() ? nullptr : it->second;
  }
};

int SoundBank::LoadTexts(const std::vector<std::pair<std::string, std::string>>& files) {
  auto source = std::make_shared<Source>();
  SoundScript& script = source->script;
  // Parsing appends to the script's vectors and may move their elements, so it is finished before
  // any pointer is taken. It also lets music use an instrument from a later file.
  for (const auto& [file, text] : files) script.Parse(text, file);
  int errors = script.errors;

  for (const ScriptPatch& p : script.instruments) {
    if (!source->instruments.emplace(p.name, &p.patch).second) {
      Log::Error(p.file + ":" + std::to_string(p.line) + ": instrument " + p.name + " is already defined; left out");
      ++errors;
    }
  }
  // lookup holds a plain pointer, so the music maker that copies it also captures source, which
  // keeps the script alive.
  const Source* from = source.get();
  auto lookup = [from](std::string_view name) { return from->Instrument(name); };

  // Lengths, errors and warnings now; the samples when a clip is first heard.
  for (const ScriptPatch& p : script.sounds) {
    const ScriptPatch* patch = &p;
    std::string where = p.file + ":" + std::to_string(p.line);
    Add(p.name, Synth::Frames(p.patch, -1), false, where, errors, [source, patch, where] {
      float peak = 0;
      std::vector<float> samples = Synth::Effect(patch->patch, Synth::Seed(patch->name.c_str(), 0), &peak);
      NoteTurnedDown(where, patch->name, peak);
      return samples;
    });
  }
  for (const MusicScore& score : script.music) {
    std::string where = score.file + ":" + std::to_string(score.line);
    // A dry run: it finds the errors and the length without making samples.
    Sequencer::Result plan = Sequencer::Render(score, lookup, false);
    if (!plan.error.empty()) {
      Log::Error(score.file + ":" + std::to_string(plan.line) + ": music " + score.name + ": " + plan.error +
                 "; left out");
      ++errors;
      continue;
    }
    for (const std::string& w : plan.warnings) Log::Info(where + ": music " + score.name + ": " + w);
    const MusicScore* piece = &score;
    // score.loop doubles as the music flag. A piece that plays once is treated like an effect:
    // MakeAll makes it and ReleaseMusic leaves it alone.
    Add(score.name, plan.frames, score.loop, where, errors, [source, piece, where, lookup] {
      Sequencer::Result r = Sequencer::Render(*piece, lookup);
      NoteTurnedDown(where, piece->name, r.rawPeak);
      // r.samples is a member of a local, which a plain return would copy.
      return std::move(r.samples);
    });
  }
  return errors;
}

void SoundBank::NoteTurnedDown(const std::string& where, const std::string& name, float rawPeak) {
  // A peak of 1.25 is reported; one of 0.97 or less is not.
  if (rawPeak <= 0.97f) return;
  char text[96];
  std::snprintf(text, sizeof text, ": %s peaked at %.2f and was turned down to fit", name.c_str(), rawPeak);
  Log::Info(where + text);
}

void SoundBank::MakeAll() const {
  std::vector<const AudioClip*> clips;
  for (const auto& [name, clip] : clips_)
    if (!clip->made() && !clip->music()) clips.push_back(clip.get());
  // Every clip is made on its own, so they are made side by side.
  std::atomic<size_t> next{0};
  auto work = [&] {
    // The atomic next++ hands out each index once, so no two threads take the same clip from this
    // list.
    for (size_t i = next++; i < clips.size(); i = next++) clips[i]->samples();
  };
  // The calling thread works too, so 3 clips need at most 2 helpers. With no clips, size() - 1
  // would wrap round to a huge number.
  size_t helpers = std::min<size_t>(HelperThreads(), clips.empty() ? 0 : clips.size() - 1);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < std::min<size_t>(helpers, 7); ++t) threads.emplace_back(work);
  work();
  // work refers to locals of this call, so the threads must end before it returns.
  for (auto& t : threads) t.join();
}

void SoundBank::ReleaseMusic(const std::function<bool(const AudioClip*)>& inUse) const {
  for (const auto& [name, clip] : clips_)
    if (clip->music() && clip->made() && !inUse(clip.get())) clip->Release();
}

void SoundBank::Add(const std::string& name, size_t frames, bool music, const std::string& where, int& errors,
                    AudioClip::Maker maker) {
  // The first to take a name keeps it. LoadTexts adds sounds before music, so within one load a
  // sound wins over a piece of the same name.
  if (clips_.count(name)) {
    Log::Error(where + ": " + name + " is already a sound or music; left out");
    ++errors;
    return;
  }
  clips_.emplace(name, std::make_unique<AudioClip>(name, frames, std::move(maker), music));
}

const AudioClip* SoundBank::Find(std::string_view name) const {
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second.get();
  // insert tells whether the name is new, so a missing clip asked for again and again is logged
  // once.
  if (reported_.insert(std::string(name)).second) Log::Error("sound: no clip named '" + std::string(name) + "'");
  return nullptr;
}

std::vector<std::string> SoundBank::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, clip] : clips_) names.push_back(name);
  return names;
}

bool SoundBank::WriteWavs(const std::string& dir) const {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    Log::Error("sound: cannot make the folder " + dir + ": " + ec.message());
    return false;
  }
  // Makes the effects side by side; looping music is left to the loop below, one piece after
  // another.
  MakeAll();
  bool ok = true;
  for (const auto& [name, clip] : clips_) {
    std::string path = (fs::path(dir) / (name + ".wav")).string();
    if (!WavFile::Write(path, clip->samples(), AudioClip::kRate)) {
      Log::Error("sound: cannot write " + path);
      ok = false;
      continue;
    }
    ClipStats s = clip->Stats();
    if (clip->music()) clip->Release();  // one piece of music made at a time
    // A level of 1 gives 0 dB and 0.5 about -6. Silence is shown as -120, since the logarithm of 0
    // is minus infinity.
    auto db = [](float v) { return v > 0 ? 20 * std::log10(v) : -120.0f; };
    char line[160];
    std::snprintf(line, sizeof line, "%-16s %6.2f s  peak %6.1f dB  rms %6.1f dB  dc %+.4f  clipped %d%s", name.c_str(),
                  clip->seconds(), db(s.peak), db(s.rms), s.dc, s.clipped, clip->music() ? "  loops" : "");
    Log::Info(line);
  }
  return ok;
}
