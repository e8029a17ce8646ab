#pragma once
#include <string>
#include <string_view>
#include <vector>

// One thing the mixer was asked to do, or saw happen.
struct AudioEvent {
  enum class Kind { Play, OneShot, Stop, End };
  Kind kind = Kind::Play;
  std::string source;  // the source's name, else its object's name
  std::string clip;
  float volume = 0;
  bool loop = false;
  double time = 0;  // game clock
};

// What played, where and how loud, for tests and headless runs: "the stomp sound played on
// audioEnemy at volume 0.8". Plays and one-shots are both "plays" to the queries.
class AudioRecorder {
 public:
  void Add(AudioEvent event) { events_.push_back(std::move(event)); }
  const std::vector<AudioEvent>& events() const { return events_; }
  void Clear() { events_.clear(); }

  // The latest play of the clip, on the named source when one is given; null when none.
  const AudioEvent* LastPlay(std::string_view clip, std::string_view source = {}) const;
  int CountPlays(std::string_view clip, std::string_view source = {}) const;
  int CountStops(std::string_view source) const;
  // One line per event ("1.25 play jump on audioPlayer vol 0.80"), for failure messages.
  std::string Describe() const;

 private:
  std::vector<AudioEvent> events_;
};
