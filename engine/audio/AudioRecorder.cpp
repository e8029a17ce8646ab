/*
 * Answers questions about the mixer's event list by scanning it: the latest play of a clip, counts
 * of plays and stops, and a text listing.
 */
#include "engine/audio/AudioRecorder.h"

#include <cstdio>

namespace {
bool IsPlay(const AudioEvent& e) { return e.kind == AudioEvent::Kind::Play || e.kind == AudioEvent::Kind::OneShot; }
bool Matches(const AudioEvent& e, std::string_view clip, std::string_view source) {
  // An empty source matches every source.
  return IsPlay(e) && e.clip == clip && (source.empty() || e.source == source);
}
}  // namespace

const AudioEvent* AudioRecorder::LastPlay(std::string_view clip, std::string_view source) const {
  // Searches from the newest event back. The pointer returned is into events_, so the next Add or
  // Clear may invalidate it.
  for (auto it = events_.rbegin(); it != events_.rend(); ++it)
    if (Matches(*it, clip, source)) return &*it;
  return nullptr;
}

int AudioRecorder::CountPlays(std::string_view clip, std::string_view source) const {
  int n = 0;
  for (const auto& e : events_) n += Matches(e, clip, source);
  return n;
}

int AudioRecorder::CountStops(std::string_view source) const {
  int n = 0;
  // Here an empty source is no wildcard, and sounds that ran out (End) do not count.
  for (const auto& e : events_) n += e.kind == AudioEvent::Kind::Stop && e.source == source;
  return n;
}

std::string AudioRecorder::Describe() const {
  // Indexed by AudioEvent::Kind, so the order must match the enum.
  static const char* kinds[] = {"play", "oneshot", "stop", "end"};
  std::string out;
  char line[64];
  for (const auto& e : events_) {
    std::snprintf(line, sizeof line, "%.3f %s ", e.time, kinds[static_cast<int>(e.kind)]);
    out += line;
    // Names bypass the fixed buffer, so long ones are not cut.
    out += e.clip + " on " + e.source;
    std::snprintf(line, sizeof line, " vol %.2f%s\n", e.volume, e.loop ? " loop" : "");
    out += line;
  }
  return out;
}
