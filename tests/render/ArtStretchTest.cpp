// Pictures turned by quarter turns, mirrored or stretched unevenly go to the art picture too; there they
// must come out pixel for pixel as SDL draws them at full size.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/HeadlessBackend.h"
#include "engine/render/Canvas.h"
#include "engine/render/SpriteLibrary.h"

namespace {
// Every pixel its own colour, so any turn or mirror shows.
const Sprite& Lopsided() {
  static bool loaded = SpriteLibrary::LoadText(
      "sheet art_stretch_test\nunits_per_pixel 0.01\npalette\n  R ff0000\n  G 00ff00\n  B 0000ff\n  W ffffff\n"
      "  Y ffff00\n  C 00ffff\nend\nsprite lopsided\n  RGB.\n  WYC.\n  ..RG\n  B..W\nend\n",
      "art_stretch_test.art");
  EXPECT_TRUE(loaded);
  return *SpriteLibrary::Find("lopsided");
}

std::vector<uint32_t> Area(HeadlessBackend& b, const SDL_Rect& r) {
  SDL_Surface* s = b.surface();
  std::vector<uint32_t> out;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x)
      out.push_back(*reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4) |
                    0xFF000000u);
  return out;
}

// The sprite over a black layout, at full size or (inWorld) in the camera pass at art resolution.
std::vector<uint32_t> Drawn(bool inWorld, const SDL_Rect& dst, double angle, bool flipX, bool flipY) {
  HeadlessBackend b;
  Canvas& c = b.canvas();
  b.BeginFrame();
  if (inWorld) c.BeginWorld();
  c.Clear({0, 0, 0, 255});
  c.DrawSprite(Lopsided(), dst, angle, dst.w / 2, dst.h / 2, flipX, flipY, {255, 255, 255, 255});
  if (inWorld) c.EndWorld();
  b.Present();
  return Area(b, {dst.x - 8, dst.y - 8, dst.w + 16, dst.h + 16});
}
}  // namespace

TEST(ArtStretch, TurnedMirroredAndStretchedArtMatchesFullSizeDrawing) {
  struct Case {
    SDL_Rect dst;
    double angle;
    bool flipX, flipY;
  };
  const Case cases[] = {
      {{400, 200, 64, 64}, 90, false, false},  {{400, 200, 64, 64}, 180, false, false},
      {{400, 200, 64, 64}, 270, false, false}, {{400, 200, 64, 64}, -90, true, false},
      {{400, 200, 64, 64}, 270, false, true},  {{400, 200, 32, 128}, 0, false, false},
      {{400, 200, 128, 48}, 180, true, false},
  };
  for (const Case& k : cases) {
    const std::string what = std::to_string(k.dst.w) + "x" + std::to_string(k.dst.h) + " turned " +
                             std::to_string(static_cast<int>(k.angle)) + (k.flipX ? " mirrored" : "") +
                             (k.flipY ? " upside down" : "");
    EXPECT_TRUE(Drawn(true, k.dst, k.angle, k.flipX, k.flipY) == Drawn(false, k.dst, k.angle, k.flipX, k.flipY))
        << what;
  }
}
