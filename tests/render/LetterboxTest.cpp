// How the 1280 x 720 layout fits a window, and how window points map back to it for input.
#include <gtest/gtest.h>

#include "engine/backend/Letterbox.h"

namespace {
TEST(Letterbox, FitsTheLayoutAndMapsWindowPointsBack) {
  struct Case {
    const char* name;
    int outW, outH, windowW;
    float scale;
    int cornerX, cornerY;
    Backend::LayoutMapping mapping;
  } cases[] = {
      {"exact", 1280, 720, 1280, 1, 0, 0, {0, 0, 1}},
      {"wide: bars left and right", 1600, 720, 1600, 1, 160, 0, {160, 0, 1}},
      {"tall: bars above and below", 1280, 1024, 1280, 1, 0, 152, {0, 152, 1}},
      {"full HD", 1920, 1080, 1920, 1.5f, 0, 0, {0, 0, 1.5f}},
      {"small and tall", 1000, 800, 1000, 0.78125f, 0, 119, {0, 119, 0.78125f}},
      {"high density: 2 pixels a point", 2560, 1440, 1280, 2, 0, 0, {0, 0, 1}},
      {"high density with bars", 3200, 1440, 1600, 2, 320, 0, {160, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Letterbox b = Letterbox::Fit(c.outW, c.outH, c.windowW);
    EXPECT_FLOAT_EQ(b.scale, c.scale);
    EXPECT_EQ(b.cornerX, c.cornerX);
    EXPECT_EQ(b.cornerY, c.cornerY);
    EXPECT_FLOAT_EQ(b.mapping.offsetX, c.mapping.offsetX);
    EXPECT_FLOAT_EQ(b.mapping.offsetY, c.mapping.offsetY);
    EXPECT_FLOAT_EQ(b.mapping.scale, c.mapping.scale);
    // The layout fits the output and sits in its middle, to within a layout unit.
    EXPECT_LE(b.cornerX + b.width, c.outW);
    EXPECT_LE(b.cornerY + b.height, c.outH);
    EXPECT_NEAR(c.outW - (b.cornerX + b.width), b.cornerX, 2 * b.scale);
    EXPECT_NEAR(c.outH - (b.cornerY + b.height), b.cornerY, 2 * b.scale);
    // The window's centre is the layout's centre.
    float cx = (c.windowW * 0.5f - b.mapping.offsetX) / b.mapping.scale;
    EXPECT_NEAR(cx, 640, 1.5f);
  }
}
}  // namespace
