// A frame's fingerprint: equal for frames that draw the same, different when anything drawn differs,
// and signing leaves the pixels alone. A window draws only frames whose fingerprint is new.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/WindowBackend.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"

namespace {
// The defaults are the base frame. A test copies it and changes one field, so a new fingerprint
// can be put down to that field.
struct Frame {
  SDL_Rect fill{40, 40, 200, 120};
  Color fillColour{200, 30, 30, 255};
  SDL_Rect spriteAt{400, 200, 64, 64};
  bool flip = false;
  Color tint{255, 255, 255, 255};
  std::string text = "TIME 393";
  bool inWorld = true;
};

// Any sprite will do, so the first one in the library is taken. The art folder must yield at least
// one, since front() needs an element.
const Sprite& AnySprite() {
  static const Sprite* s = [] {
    SpriteLibrary::LoadDirectory(BRICKLEAP_SOURCE_DIR "/data/art");
    return SpriteLibrary::All().front();
  }();
  return *s;
}

// Signing and real drawing both go through here, so they make the same calls. inWorld only moves
// the clear, fill and sprite in or out of the camera pass; the text is outside it either way.
void Draw(Canvas& canvas, const Frame& f) {
  canvas.ClearWhenDrawn({0, 0, 0, 255});
  if (f.inWorld) canvas.BeginWorld();
  canvas.Clear({90, 140, 250, 255});
  canvas.FillRect(f.fill, f.fillColour);
  canvas.DrawSprite(AnySprite(), f.spriteAt, 0, 32, 32, f.flip, false, f.tint);
  if (f.inWorld) canvas.EndWorld();
  canvas.DrawText(f.text, 800, 40, 4, {255, 255, 255, 255});
  canvas.Flush();
}

uint64_t SignatureOf(Canvas& canvas, const Frame& f) {
  canvas.BeginSignature();
  Draw(canvas, f);
  return canvas.EndSignature();
}

// Returns a copy, so later drawing on the surface cannot change what a test has kept.
std::vector<uint8_t> Pixels(HeadlessBackend& b) {
  SDL_Surface* s = b.surface();
  const auto* p = static_cast<const uint8_t*>(s->pixels);
  return {p, p + static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h)};
}
}  // namespace

TEST(FrameSignature, SameDrawingSameFingerprintAnyChangeANewOneAndNoPixelsTouched) {
  HeadlessBackend backend;
  ASSERT_TRUE(backend.ok());
  Canvas& canvas = backend.canvas();
  const Frame base;
  const uint64_t first = SignatureOf(canvas, base);
  // The second signing must give the same value, so nothing may carry over from the first.
  EXPECT_EQ(SignatureOf(canvas, base), first);

  // Some changes are as small as they can be: the fill's green goes from 30 to 31. The last one
  // keeps every argument and changes only the pass.
  const std::vector<std::pair<const char*, std::function<void(Frame&)>>> changes = {
      {"fill moved", [](Frame& f) { f.fill.x += 4; }},
      {"fill colour", [](Frame& f) { f.fillColour.g = 31; }},
      {"sprite moved", [](Frame& f) { f.spriteAt.y -= 4; }},
      {"sprite mirrored", [](Frame& f) { f.flip = true; }},
      {"sprite faded", [](Frame& f) { f.tint.a = 128; }},
      {"text", [](Frame& f) { f.text = "TIME 392"; }},
      {"outside the camera pass", [](Frame& f) { f.inWorld = false; }},
  };
  for (const auto& [what, change] : changes) {
    Frame f = base;
    change(f);
    EXPECT_NE(SignatureOf(canvas, f), first) << what;
  }

  // Signing between real frames leaves the picture as drawn.
  Draw(canvas, base);
  const std::vector<uint8_t> drawn = Pixels(backend);
  Frame other = base;
  // This fill covers the whole layout, so if signing drew anything, the comparison below would
  // show it.
  other.fill = {0, 0, Canvas::kWidth, Canvas::kHeight};
  SignatureOf(canvas, other);
  EXPECT_TRUE(Pixels(backend) == drawn);
}

TEST(FrameSignature, AWindowDrawsOnlyNewFramesAndAgainWhenItsPictureWasLost) {
  if (!WindowBackend::StartSdl()) GTEST_SKIP() << "no video";
  {
    // The enclosing block destroys the window before SDL_Quit runs.
    WindowBackend window(WindowBackend::Options{.vsync = false});
    if (!window.ok()) GTEST_SKIP() << "no window";
    // NeedsDrawing also remembers the fingerprint it accepts, so asking twice with 7 gives yes,
    // then no.
    EXPECT_TRUE(window.NeedsDrawing(7));
    EXPECT_FALSE(window.NeedsDrawing(7));
    EXPECT_TRUE(window.NeedsDrawing(8));
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    // The event goes straight to the window, not through SDL's queue. Exposure means the picture
    // may be gone, so 8 is accepted once more.
    window.HandleEvent(exposed);
    EXPECT_TRUE(window.NeedsDrawing(8));
    EXPECT_FALSE(window.NeedsDrawing(8));
    SDL_MinimizeWindow(window.window());
    SDL_PumpEvents();
    // Not every desktop or video driver minimises on request, so these checks run only if the flag
    // shows that it happened.
    if (SDL_GetWindowFlags(window.window()) & SDL_WINDOW_MINIMIZED) {
      EXPECT_FALSE(window.NeedsDrawing(9)) << "a minimised window draws nothing";
      SDL_RestoreWindow(window.window());
      SDL_PumpEvents();
      // 8 was the last fingerprint accepted, so comparing alone would say no; coming back from
      // minimised must count as a lost picture.
      EXPECT_TRUE(window.NeedsDrawing(8)) << "and draws again once back";
    }
  }
  SDL_Quit();
}
