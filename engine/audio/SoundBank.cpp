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

namespace fs = std::filesystem;

SoundBank& SoundBank::Shared() {
  static SoundBank bank = [] {
    SoundBank b;
    b.LoadFolder(DataPath("sound"));
    return b;
  }();
  return bank;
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
  if (ec) {
    Log::Error("sound: cannot read the folder " + folder + ": " + ec.message());
    return 1;
  }
  std::sort(paths.begin(), paths.end());
  std::vector<std::pair<std::string, std::string>> files;
  int errors = 0;
  for (const fs::path& p : paths) {
    std::string text, why;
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

int SoundBank::LoadTexts(const std::vector<std::pair<std::string, std::string>>& files) {
  SoundScript script;
  for (const auto& [file, text] : files) script.Parse(text, file);
  int errors = script.errors;

  std::map<std::string, const SoundPatch*, std::less<>> instruments;
  for (const ScriptPatch& p : script.instruments) {
    if (!instruments.emplace(p.name, &p.patch).second) {
      Log::Error(p.file + ":" + std::to_string(p.line) + ": instrument " + p.name + " is already defined; left out");
      ++errors;
    }
  }
  auto lookup = [&](std::string_view name) -> const SoundPatch* {
    auto it = instruments.find(name);
    return it == instruments.end() ? nullptr : it->second;
  };

  // Every clip is made on its own, so they are made side by side; they are added in file order after.
  const size_t count = script.sounds.size() + script.music.size();
  std::vector<Sequencer::Result> made(count);
  auto make = [&](size_t i) {
    if (i < script.sounds.size()) {
      const ScriptPatch& p = script.sounds[i];
      made[i].samples = Synth::Effect(p.patch, Synth::Seed(p.name.c_str(), 0), &made[i].rawPeak);
    } else {
      made[i] = Sequencer::Render(script.music[i - script.sounds.size()], lookup);
    }
  };
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < count; i = next++) make(i);
  };
  size_t helpers = std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()) - 1, count > 0 ? count - 1 : 0);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < std::min<size_t>(helpers, 7); ++t) threads.emplace_back(work);
  work();
  for (auto& t : threads) t.join();

  for (size_t i = 0; i < script.sounds.size(); ++i) {
    const ScriptPatch& p = script.sounds[i];
    Add(p.name, made[i].samples, false, p.file + ":" + std::to_string(p.line), made[i].rawPeak, errors);
  }
  for (size_t i = 0; i < script.music.size(); ++i) {
    const MusicScore& score = script.music[i];
    Sequencer::Result& r = made[script.sounds.size() + i];
    std::string where = score.file + ":" + std::to_string(score.line);
    if (!r.error.empty()) {
      Log::Error(score.file + ":" + std::to_string(r.line) + ": music " + score.name + ": " + r.error + "; left out");
      ++errors;
      continue;
    }
    for (const std::string& w : r.warnings) Log::Info(where + ": music " + score.name + ": " + w);
    Add(score.name, r.samples, score.loop, where, r.rawPeak, errors);
  }
  return errors;
}

void SoundBank::Add(const std::string& name, const std::vector<float>& samples, bool music, const std::string& where,
                    float rawPeak, int& errors) {
  if (clips_.count(name)) {
    Log::Error(where + ": " + name + " is already a sound or music; left out");
    ++errors;
    return;
  }
  if (rawPeak > 0.97f) {
    char text[96];
    std::snprintf(text, sizeof text, ": %s peaked at %.2f and was turned down to fit", name.c_str(), rawPeak);
    Log::Info(where + text);
  }
  clips_.emplace(name, std::make_unique<AudioClip>(name, samples, music));
}

const AudioClip* SoundBank::Find(std::string_view name) const {
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second.get();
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
  bool ok = true;
  for (const auto& [name, clip] : clips_) {
    std::string path = (fs::path(dir) / (name + ".wav")).string();
    if (!WavFile::Write(path, clip->samples(), AudioClip::kRate)) {
      Log::Error("sound: cannot write " + path);
      ok = false;
      continue;
    }
    ClipStats s = clip->Stats();
    auto db = [](float v) { return v > 0 ? 20 * std::log10(v) : -120.0f; };
    char line[160];
    std::snprintf(line, sizeof line, "%-16s %6.2f s  peak %6.1f dB  rms %6.1f dB  dc %+.4f  clipped %d%s",
                  name.c_str(), clip->seconds(), db(s.peak), db(s.rms), s.dc, s.clipped, clip->music() ? "  loops" : "");
    Log::Info(line);
  }
  return ok;
}
