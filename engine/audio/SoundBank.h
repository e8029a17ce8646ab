#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"

// Every clip of the game by name, synthesised from the sound files (.sfx effects, .mus music) of
// data/sound/ once, the first time it is heard. Clips keep their address for the life of the bank, so components hold them by pointer.
class SoundBank {
 public:
  SoundBank();
  ~SoundBank();  // waits for MakeAllSoon's work
  SoundBank(SoundBank&&) noexcept;
  SoundBank& operator=(SoundBank&&) = delete;

  // The game's bank, loaded from data/sound the first time anything asks.
  static SoundBank& Shared();
  // A clip of the shared bank; null, with one log line per unknown name.
  static const AudioClip* Get(std::string_view name);
  // Writes every clip of the shared bank as DIR/<name>.wav (16-bit PCM) with a line of levels each;
  // false when a file could not be written. The --export-sounds flag calls it.
  static bool ExportWav(const std::string& dir);

  // Reads every .sfx and .mus file of the folder, in name order; returns the number of errors.
  int LoadFolder(const std::string& folder);
  // The same from (file name, text) pairs. Instruments may be used in any file of the same load.
  int LoadTexts(const std::vector<std::pair<std::string, std::string>>& files);

  const AudioClip* Find(std::string_view name) const;
  std::vector<std::string> Names() const;  // sorted
  size_t size() const { return clips_.size(); }
  bool WriteWavs(const std::string& dir) const;
  // Makes the samples of every effect and jingle not made yet, side by side. Music (a minute or more of
  // each theme) is made when it is first played and let go when nothing plays it.
  void MakeAll() const;
  // The same on a thread of its own, started once: when a sound device plays, every effect is ready
  // before the game first asks for it.
  void MakeAllSoon();
  // Lets the samples of each made piece of music go unless inUse says it is held.
  void ReleaseMusic(const std::function<bool(const AudioClip*)>& inUse) const;

 private:
  struct Source;
  void Add(const std::string& name, size_t frames, bool music, const std::string& where, int& errors,
           AudioClip::Maker maker);
  static void NoteTurnedDown(const std::string& where, const std::string& name, float rawPeak);

  std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
  std::unique_ptr<std::thread> maker_;
  mutable std::set<std::string, std::less<>> reported_;
};
