#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How the hero looked at the end of each frame of a run: where he stood, his size and facing, the
// sprite drawn and whether he was seen at all. A ghost replays it by game time, so it keeps pace
// with the level whatever the frame rate.
//
// The file is text: a header line, then one line per run of equal frames, "COUNT|DT X Y Z SX SY ROT
// FLIP SHOWN SPRITE", DT being the game seconds the frame advanced.
class GhostTrack {
 public:
  static constexpr const char* kHeader = "brickleap ghost 1";

  struct Pose {
    float x = 0, y = 0, z = 0;
    float scaleX = 1, scaleY = 1;
    float rotation = 0;
    bool flipX = false;
    bool shown = false;
    std::string sprite;
    bool operator==(const Pose&) const = default;
  };
  struct Frame {
    float dt = 0;
    Pose pose;
    bool operator==(const Frame&) const = default;
  };

  std::vector<Frame> frames;

  std::string ToText() const;
  static std::optional<GhostTrack> Parse(std::string_view text, const std::string& origin, std::string& error);
  static std::optional<GhostTrack> Load(const std::string& path, std::string& error);
  bool Save(const std::string& path, std::string& error) const;
};
