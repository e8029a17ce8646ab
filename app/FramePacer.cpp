#include "app/FramePacer.h"

#include <algorithm>
#include <cmath>

int FramePacer::Due(double realSeconds, double speed) {
  owed_ += std::clamp(realSeconds, 0.0, kMostFrames * kFrame) * std::clamp(speed, 0.1, 1.0);
  const int frames = std::clamp(static_cast<int>(std::floor(owed_ / kFrame + 0.25)), 0, kMostFrames);
  owed_ -= frames * kFrame;
  // Far behind even so: start the count again rather than race to catch up.
  if (owed_ > kFrame) owed_ = 0;
  return frames;
}
