// The text art format: what loads, what each mistake reports, and that the rest still loads.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "engine/render/Color.h"
#include "engine/render/SpriteLibrary.h"

namespace {
Color PixelAt(const Sprite& s, int x, int y) {
  SDL_Surface* sheet = SpriteLibrary::Sheet(s.sheet);
  const auto* p = static_cast<const uint8_t*>(sheet->pixels) + (s.y + y) * sheet->pitch + (s.x + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

class ArtText : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    Log::ClearCaptured();
  }
  void TearDown() override { Log::SetQuiet(false); }
};

TEST_F(ArtText, SpritesLoadWithSizePivotColoursAndVariants) {
  const char* text = R"(# a comment line
sheet test_good
units_per_pixel 2.5
palette
  R ff0000      # red
  b 0000ff80    # half-clear blue
end
variant gold
  R ffd700
end
sprite good_arrow 3x2 pivot 1,0
  R.b
  RRR
end
sprite good_frame_0 pivot bottom
  RR
end
)";
  EXPECT_TRUE(SpriteLibrary::LoadText(text, "good.art"));
  EXPECT_TRUE(Log::Captured().empty());

  const Sprite* arrow = SpriteLibrary::Find("good_arrow");
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->w, 3);
  EXPECT_EQ(arrow->h, 2);
  EXPECT_FLOAT_EQ(arrow->pivotX, 1);
  EXPECT_FLOAT_EQ(arrow->pivotY, 0);
  EXPECT_FLOAT_EQ(arrow->unitsPerPixel, 2.5f);
  EXPECT_FLOAT_EQ(arrow->heightUnits(), 5.0f);
  EXPECT_EQ(SpriteLibrary::SheetName(arrow->sheet), "test_good");
  // Top row first in the text, and the sheet is y down.
  EXPECT_EQ(PixelAt(*arrow, 0, 0), (Color{255, 0, 0, 255}));
  EXPECT_EQ(PixelAt(*arrow, 1, 0).a, 0);
  EXPECT_EQ(PixelAt(*arrow, 2, 0), (Color{0, 0, 255, 128}));

  const Sprite* frame = SpriteLibrary::Find("good_frame_0");
  ASSERT_NE(frame, nullptr);
  EXPECT_FLOAT_EQ(frame->pivotX, 1);  // "bottom": the middle of the bottom edge
  EXPECT_FLOAT_EQ(frame->pivotY, 0);
  EXPECT_TRUE(frame->opaque);
  EXPECT_FALSE(arrow->opaque);

  // The variant recolours every sprite; its name goes before a frame number.
  const Sprite* goldArrow = SpriteLibrary::Find("good_arrow_gold");
  const Sprite* goldFrame = SpriteLibrary::Find("good_frame_gold_0");
  ASSERT_NE(goldArrow, nullptr);
  ASSERT_NE(goldFrame, nullptr);
  EXPECT_EQ(PixelAt(*goldArrow, 0, 1), (Color{255, 215, 0, 255}));
  EXPECT_EQ(PixelAt(*goldArrow, 2, 0), (Color{0, 0, 255, 128}));  // colours the variant leaves alone
}

TEST_F(ArtText, EachMistakeNamesFileAndLineAndTheRestStillLoads) {
  struct Case {
    const char* name;
    const char* body;  // goes after a good palette, starting on line 5
    const char* line;  // expected "file:line:" start
    const char* says;
  };
  const Case cases[] = {
      {"ragged_row", "sprite bad_ragged\n  XX\n  XXX\nend\n", ":7:", "is 3 wide"},
      {"unknown_colour", "sprite bad_colour\n  XZ\nend\n", ":6:", "colour 'Z'"},
      {"size_mismatch", "sprite bad_size 3x3\n  XX\nend\n", ":5:", "says 3x3"},
      {"bad_pivot", "sprite bad_pivot pivot middle\n  XX\nend\n", ":5:", "pivot"},
      {"no_end", "sprite bad_open\n  XX\nsprite fine_after_open\n  XX\nend\n", ":5:", "has no 'end'"},
      {"no_rows", "sprite bad_empty\nend\n", ":5:", "has no rows"},
      {"unknown_word", "spirte bad_typo\n", ":5:", "unknown word 'spirte'"},
      {"bad_colour_line", "palette\n  Q 12345\nend\n", ":6:", "colour line"},
      {"bad_units", "units_per_pixel -1\n", ":5:", "units_per_pixel"},
      {"duplicate", "sprite dup_once\n  X\nend\nsprite dup_once\n  X\nend\n", ":8:", "already exists"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log::ClearCaptured();
    std::string file = std::string(c.name) + ".art";
    std::string prefix = std::string("_") + c.name;
    std::string text = "sheet t\npalette\n  X 102030\nend\n" + std::string(c.body) + "sprite keep" + prefix +
                       "\n  X.X\nend\n";
    EXPECT_FALSE(SpriteLibrary::LoadText(text, file));
    ASSERT_FALSE(Log::Captured().empty());
    const std::string& first = Log::Captured().front();
    EXPECT_NE(first.find("ERROR " + file + c.line), std::string::npos) << first;
    EXPECT_NE(first.find(c.says), std::string::npos) << first;
    EXPECT_NE(SpriteLibrary::Find("keep" + prefix), nullptr) << "the good sprite after the mistake";
  }
  // A sprite with an unknown colour still loads, drawn clear there; a broken one does not.
  EXPECT_NE(SpriteLibrary::Find("bad_colour"), nullptr);
  EXPECT_EQ(SpriteLibrary::Find("bad_ragged"), nullptr);
  EXPECT_NE(SpriteLibrary::Find("fine_after_open"), nullptr);
}

TEST_F(ArtText, TheGamesArtLoadsCleanly) {
  EXPECT_TRUE(SpriteLibrary::LoadDirectory(BRICKLEAP_SOURCE_DIR "/data/art"));
  for (const auto& line : Log::Captured()) ADD_FAILURE() << line;
  // The hero's sizes as the game scales him: about 1.5 tiles big, about 1 tile small.
  const Sprite* big = SpriteLibrary::Find("hero_big_idle");
  const Sprite* small = SpriteLibrary::Find("hero_small_idle");
  ASSERT_NE(big, nullptr);
  ASSERT_NE(small, nullptr);
  EXPECT_NEAR(big->heightUnits() * 0.0023611111f, 0.24f, 0.005f);
  EXPECT_NEAR(small->heightUnits() * 0.0018055560f, 0.16f, 0.005f);
  for (const char* name : {"ground_top", "brick", "question_block_used", "hero_big_walk_fire_0", "walker_flat",
                           "fireball_0", "coin_0", "cloud", "hill", "bush"})
    EXPECT_NE(SpriteLibrary::Find(name), nullptr) << name;
  // Level tiles fill their grid cell exactly.
  for (const Sprite* s : SpriteLibrary::All())
    if (SpriteLibrary::SheetName(s->sheet) == "tiles") {
      EXPECT_EQ(s->w, 16) << s->name;
      EXPECT_EQ(s->h, 16) << s->name;
    }
  EXPECT_FALSE(SpriteLibrary::LoadDirectory("/no/such/folder"));
}
}  // namespace
