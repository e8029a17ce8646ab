#pragma once

// Pays the real time that passes out as whole frames of 1/60 s, the frames the game records and
// plays back. A turn of the loop that took about a 60th gives one frame: a display's jitter is
// carried over, not turned into a skipped or doubled frame, until it adds up to a quarter frame.
class FramePacer {
 public:
  static constexpr double kFrame = 1.0 / 60.0;
  static constexpr int kMostFrames = 15;  // after a stall, a quarter second is made up at most

  // `speed` below 1 (the assist's game speed) pays out fewer frames: each stays 1/60 s of game.
  int Due(double realSeconds, double speed = 1);

 private:
  double owed_ = 0;
};
