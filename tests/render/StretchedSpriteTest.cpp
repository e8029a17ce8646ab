// A sprite stretched to any size (a panel's sides and middle) shows each texel over its share of the
// box, mirrored when asked, whatever size the same sprite was drawn at before.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/backend/HeadlessBackend.h"
#include "engine/render/Canvas.h"
#include "engine/render/SpriteLibrary.h"

namespace {
// Red, green over blue, white.
const Sprite& Quad() {
  static bool loaded = SpriteLibrary::LoadText(
      "sheet stretched_sprite_test\npalette\n  R ff0000\n  G 00ff00\n  B 0000ff\n  W ffffff\nend\n"
      "sprite quad\n  RG\n  BW\nend\n",
      "stretched_sprite_test.art");
  EXPECT_TRUE(loaded);
  return *SpriteLibrary::Find("quad");
}

uint32_t At(SDL_Surface* s, int x, int y) {
  uint32_t p = *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4);
  return p & 0xffffff;
}
}  // namespace

TEST(StretchedSprite, EachTexelFillsItsShareAtEverySize) {
  const Sprite& quad = Quad();
  HeadlessBackend backend;
  ASSERT_TRUE(backend.ok());
  struct Case {
    int w, h;
    bool flipX, flipY;
  };
  const uint32_t red = 0xff0000, green = 0x00ff00, blue = 0x0000ff, white = 0xffffff;
  for (const Case c : {Case{188, 16, false, false}, Case{30, 90, false, false}, Case{188, 16, true, false},
                       Case{30, 90, false, true}, Case{188, 16, false, false}}) {
    backend.BeginFrame();
    backend.canvas().Clear({0, 0, 0, 255});
    const SDL_Rect box{100, 100, c.w, c.h};
    backend.canvas().DrawSprite(quad, box, 0, 0, 0, c.flipX, c.flipY, {255, 255, 255, 255});
    backend.Present();
    SDL_Surface* s = backend.surface();
    const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h) + (c.flipX ? " mirrored" : "") +
                             (c.flipY ? " upside down" : "");
    auto texel = [&](int col, int row) {
      if (c.flipX) col = 1 - col;
      if (c.flipY) row = 1 - row;
      const uint32_t quadrants[2][2] = {{red, green}, {blue, white}};
      return quadrants[row][col];
    };
    // The corners of each quarter, and the pixels just inside the box's edges.
    const int x0 = box.x, x1 = box.x + c.w - 1, y0 = box.y, y1 = box.y + c.h - 1;
    const int mx = box.x + c.w / 2, my = box.y + c.h / 2;
    EXPECT_EQ(At(s, x0, y0), texel(0, 0)) << what;
    EXPECT_EQ(At(s, mx - 1, my - 1), texel(0, 0)) << what;
    EXPECT_EQ(At(s, mx, y0), texel(1, 0)) << what;
    EXPECT_EQ(At(s, x1, my - 1), texel(1, 0)) << what;
    EXPECT_EQ(At(s, x0, my), texel(0, 1)) << what;
    EXPECT_EQ(At(s, mx, my), texel(1, 1)) << what;
    EXPECT_EQ(At(s, x1, y1), texel(1, 1)) << what;
    EXPECT_EQ(At(s, x1 + 1, y1 + 1), 0u) << what << ": nothing past the box";
  }
}
