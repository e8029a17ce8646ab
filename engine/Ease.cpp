/*
 * Shapes tween progress: the ends are pinned to exactly 0 and 1, and the curve formulas apply in
 * between.
 */
#include "engine/Ease.h"

#include <cmath>

float ApplyEase(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    // Two parabolas meeting at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::InOutSine: return -(std::cos(3.14159265f * t) - 1) / 2;
    case Ease::OutBack: {
      const float c1 = 1.70158f, c3 = c1 + 1;
      float u = t - 1;
      // Overshoots before settling: t = 0.5 gives about 1.088, so callers must bear values above
      // 1.
      return 1 + c3 * u * u * u + c1 * u * u;
    }
    case Ease::InBack: {
      const float c1 = 1.70158f, c3 = c1 + 1;
      // Dips below 0 first: t = 0.5 gives about -0.088.
      return c3 * t * t * t - c1 * t * t;
    }
    case Ease::OutBounce: {
      const float n1 = 7.5625f, d1 = 2.75f;
      // Four arcs of one parabola, each shifted to its own centre: t = 0.5 falls in the second,
      // becomes about -0.045 and gives about 0.766.
      if (t < 1 / d1) return n1 * t * t;
      if (t < 2 / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
      }
      if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
      }
      t -= 2.625f / d1;
      return n1 * t * t + 0.984375f;
    }
  }
  return t;
}
