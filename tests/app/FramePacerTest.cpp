#include "app/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

// Turns of the loop at a display's rate, with its jitter, give the frames of that much game time;
// a 60 Hz display's jitter never skips or doubles a frame, and a stall is made up only so far. A
// slower game speed pays out fewer frames, never shorter ones.
TEST(FramePacer, PaysRealTimeOutAsWholeFrames) {
  constexpr double k = FramePacer::kFrame;
  struct Case {
    const char* what;
    std::vector<double> turns;  // seconds each turn took, repeated
    int repeat;
    std::vector<int> framesEachTurn;  // empty: only the total is checked
    int total;
    double speed = 1;  // the assist's game speed
  };
  const Case cases[] = {
      {"60 Hz with jitter", {k + 0.002, k - 0.002, k + 0.0015, k - 0.001, k - 0.0005}, 120, {1, 1, 1, 1, 1}, 600},
      {"30 Hz", {2 * k}, 100, {2}, 200},
      {"144 Hz", {1.0 / 144}, 1440, {}, 600},
      {"a stall of a second", {1.0}, 1, {FramePacer::kMostFrames}, FramePacer::kMostFrames},
      {"a clock going back", {-1.0}, 3, {0}, 0},
      {"60 Hz at 80 %", {k}, 600, {}, 480, 0.8},
      {"60 Hz at 60 %", {k}, 600, {}, 360, 0.6},
  };
  for (const Case& c : cases) {
    FramePacer pacer;
    int total = 0;
    for (int r = 0; r < c.repeat; ++r)
      for (size_t i = 0; i < c.turns.size(); ++i) {
        const int n = pacer.Due(c.turns[i], c.speed);
        if (!c.framesEachTurn.empty()) {
          ASSERT_EQ(n, c.framesEachTurn[i]) << c.what << ", turn " << r << "/" << i;
        }
        total += n;
      }
    EXPECT_NEAR(total, c.total, 1) << c.what;
  }
}
