#pragma once
#include <cstddef>
#include <cstdint>

// Every bound on what the game accepts from outside, in one place. Each is chosen from the shipped
// data with wide headroom, so no real level, replay or download comes near it, while a hostile or
// broken one is refused before it costs memory or time. Values in comments are the shipped maxima.
struct Limits {
  // File sizes, checked before anything is read.
  static constexpr size_t kMapBytes = 4u << 20;          // largest level 133 KB
  static constexpr size_t kTilesetBytes = 1u << 20;      // tiles.tsj 3 KB
  static constexpr size_t kReplayBytes = 2u << 20;       // largest replay 3 KB (frames are run-length)
  static constexpr size_t kGhostBytes = 16u << 20;       // a ghost's track: about 60 bytes a frame at most
  static constexpr size_t kRemoteBytes = 256u << 10;     // remote settings 100 B; also the download cap
  static constexpr size_t kMoreGamesBytes = 256u << 10;  // a list of a few dozen games
  static constexpr size_t kArtBytes = 1u << 20;          // largest .art 10 KB
  static constexpr size_t kSoundBytes = 1u << 20;        // largest sound text 7 KB
  static constexpr size_t kAnimBytes = 1u << 20;         // largest animation set 2.4 KB
  static constexpr size_t kPictureBytes = 1u << 20;      // a downloaded icon of a few KB

  // JSON nesting: maps reach 7 levels, animation sets 5, remote settings 3. The parser and the code
  // walking a document recurse per level, so a deep document must stop before it is parsed.
  static constexpr int kJsonDepth = 32;

  // Map size in tiles: the widest level is 302 x 14. 4096 x 256 cells is 1 M per layer at most.
  static constexpr int kMapWidth = 4096;
  static constexpr int kMapHeight = 256;
  // Tile numbers: one tileset of 97 tiles starting at 1.
  static constexpr int kTilesetTiles = 4096;
  static constexpr int64_t kTileGids = 65536;
  // Objects may hang this far (in Tiled pixels) outside the map, like a pipe's far end or a marker
  // above the sky; beyond it they could never be reached, and huge values break the physics.
  static constexpr float kObjectMargin = 64.0f * 16.0f;

  // Replays: the longest shipped run is 6421 frames (107 s); half an hour of play is ample. Each
  // frame is held whole (about 540 bytes), so this also bounds a replay's memory to about 60 MB.
  static constexpr int64_t kReplayFrames = 30 * 60 * 60;

  // Remote lists: the more-games grid shows a handful.
  static constexpr size_t kMoreGames = 64;

  // Downloaded pictures are icons shown at most 128 pixels wide; 2048 x 2048 is 16 MB decoded.
  static constexpr int kPictureSide = 2048;

  // Saved text values (names, remote addresses, the more-games cache) are short.
  static constexpr size_t kStoredText = 64u << 10;
};
