/*
 * Paints the video ad that the local provider is showing and lets the player skip it. Prepare
 * looks up the provider and reports whether there is anything to draw, and Draw works out the
 * whole picture from the video's elapsed time, so no animation state is kept here. HandleEvent
 * does its own lookup, turns certain inputs into Skip and reports input events as handled for as
 * long as an ad is showing.
 */
#include "engine/ads/AdVideoCard.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>

#include "engine/World.h"
#include "engine/ads/LocalAdProvider.h"
#include "engine/input/Input.h"
#include "engine/render/Canvas.h"
#include "engine/render/PixelFont.h"
#include "engine/text/Translate.h"

namespace {
constexpr Color kBackdrop{16, 20, 44, 255};
constexpr Color kGold{252, 196, 60, 255};
constexpr Color kBrick{196, 84, 36, 255};
constexpr Color kMortar{120, 48, 20, 255};
constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kDim{150, 150, 170, 255};
constexpr Color kInk{20, 20, 30, 255};

void CentredText(Canvas& canvas, std::string_view text, int centreX, int y, int pixel, Color colour) {
  canvas.DrawText(text, centreX - PixelFont::TextWidth(text, pixel) / 2, y, pixel, colour);
}

bool InSkip(Vector2 p) {
  const SDL_Rect& r = AdVideoCard::kSkipRect;
  // The left and top edges belong to the button, the right and bottom ones do not.
  return p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h;
}

Vector2 ToLayout(World& world, float windowX, float windowY) {
  Input* input = world.FindService<Input>();
  // Without an Input system the window coordinates are used unchanged.
  return input ? input->WindowToLayout({windowX, windowY}) : Vector2{windowX, windowY};
}

// Window and quit events fall through to false, so HandleEvent leaves them for others even during
// an ad.
bool IsInputEvent(uint32_t type) {
  switch (type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    case SDL_MULTIGESTURE:
    case SDL_JOYAXISMOTION:
    case SDL_JOYBALLMOTION:
    case SDL_JOYHATMOTION:
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: return true;
    default: return false;
  }
}
}  // namespace

AdVideoCard::AdVideoCard() {
  // Over the scene, the menus, the forms and the thumb controls alike.
  overlay = true;
  sortingOrder = std::numeric_limits<int>::max();
}

bool AdVideoCard::HandleEvent(World& world, const SDL_Event& e) {
  LocalAdProvider* provider = world.FindService<LocalAdProvider>();
  if (!provider || !provider->isShowing() || !IsInputEvent(e.type)) return false;
  switch (e.type) {
    case SDL_KEYDOWN:
      // Auto-repeat is ignored, so a key already held down when the ad opens does not skip it.
      if (!e.key.repeat) {
        SDL_Keycode k = e.key.keysym.sym;
        if (k == SDLK_ESCAPE || k == SDLK_RETURN || k == SDLK_SPACE || k == SDLK_AC_BACK) provider->Skip();
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B || e.cbutton.button == SDL_CONTROLLER_BUTTON_START)
        provider->Skip();
      break;
    case SDL_MOUSEBUTTONUP:
      // SDL can report a touch as a mouse event too, marked SDL_TOUCH_MOUSEID; it is left out here
      // because the finger case below handles the same tap.
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
          InSkip(ToLayout(world, static_cast<float>(e.button.x), static_cast<float>(e.button.y))))
        provider->Skip();
      break;
    case SDL_FINGERUP: {
      // SDL gives finger positions as fractions of the window, so they are scaled first: 0.5 in a
      // window 800 wide becomes 400. The canvas size serves when the window is not found.
      int w = Canvas::kWidth, h = Canvas::kHeight;
      if (SDL_Window* window = SDL_GetWindowFromID(e.tfinger.windowID)) SDL_GetWindowSize(window, &w, &h);
      if (InSkip(ToLayout(world, e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h))))
        provider->Skip();
      break;
    }
    default: break;
  }
  return true;
}

bool AdVideoCard::Prepare(const Camera::View&) {
  // Draw relies on this pointer, so Prepare has to run before it.
  provider_ = world().FindService<LocalAdProvider>();
  return provider_ && provider_->isShowing();
}

void AdVideoCard::Draw(Canvas& canvas, const Camera::View&) {
  const LocalAdProvider::Video* video = provider_ ? provider_->video() : nullptr;
  if (!video) return;
  const float t = video->elapsed;
  canvas.FillRect({0, 0, Canvas::kWidth, Canvas::kHeight}, kBackdrop);

  // The card breathes a little, so it reads as moving pictures.
  const float pulse = 0.5f + 0.5f * std::sin(t * 2.5f);
  const Color panel{static_cast<uint8_t>(40 + 30 * pulse), static_cast<uint8_t>(90 + 40 * pulse), 200, 255};
  const SDL_Rect card{190, 100, 900, 470};
  // Reaches 8 pixels past the card on each side; the panel drawn over it leaves a gold frame.
  canvas.FillRect({card.x - 8, card.y - 8, card.w + 16, card.h + 16}, kGold);
  canvas.FillRect(card, panel);

  const bool rewarded = video->placement == AdService::kRewardedPlacement;
  const bool host = video->placement == LocalAdProvider::kHostPlacement;
  CentredText(canvas, "BRICKLEAP", 640, card.y + 40, 12, kWhite);
  CentredText(canvas,
              rewarded ? _("WATCH TO THE END FOR 100 COINS")
              : host   ? _("MORE FUN IS ONE TAP AWAY")
                       : _("JUMP! STOMP! LEAP!"),
              640, card.y + 120, 5, kGold);

  // A row of bricks hopping in turn, with a spinning coin above the middle one.
  const int bricks = 7, size = 72, gap = 24;
  // Seven bricks of 72 and six gaps of 24 make 648 pixels, so the centred row starts at 640 - 324
  // = 316.
  const int rowX = 640 - (bricks * size + (bricks - 1) * gap) / 2, rowY = card.y + card.h - size - 50;
  for (int i = 0; i < bricks; ++i) {
    // The phase shift of 0.7 makes each brick trail its left neighbour, and fabs keeps the hop
    // between 0 and 40 pixels upwards.
    int hop = static_cast<int>(std::fabs(std::sin(t * 4.0f - static_cast<float>(i) * 0.7f)) * 40.0f);
    SDL_Rect b{rowX + i * (size + gap), rowY - hop, size, size};
    canvas.FillRect(b, kMortar);
    canvas.FillRect({b.x + 4, b.y + 4, b.w - 8, b.h / 2 - 6}, kBrick);
    canvas.FillRect({b.x + 4, b.y + b.h / 2 + 2, b.w - 8, b.h / 2 - 6}, kBrick);
  }
  // The width runs from 8 to 56 pixels to suggest a turning coin; the 8 keeps it visible when
  // edge-on.
  const int coinW = 8 + static_cast<int>(std::fabs(std::cos(t * 3.0f)) * 48.0f);
  canvas.FillRect({640 - coinW / 2, rowY - 150, coinW, 64}, kGold);

  // Badge, countdown and progress.
  canvas.FillRect({24, 24, 88, 48}, kGold);
  canvas.DrawText("AD", 44, 32, 6, kInk);
  char line[32];
  // Rounded up, so 0.2 seconds left still reads 1 and 0 appears only when no time remains.
  std::snprintf(line, sizeof line, "ENDS IN %d", static_cast<int>(std::ceil(video->remaining())));
  canvas.DrawText(line, Canvas::kWidth - 24 - PixelFont::TextWidth(line, 5), 36, 5, kWhite);
  // A video without a duration shows a full bar and avoids a division by zero.
  const float done = video->duration > 0 ? t / video->duration : 1;
  canvas.FillRect({0, Canvas::kHeight - 10, Canvas::kWidth, 10}, kInk);
  canvas.FillRect({0, Canvas::kHeight - 10, static_cast<int>(done * Canvas::kWidth), 10}, kGold);

  const SDL_Rect& s = kSkipRect;
  if (video->canSkip()) {
    canvas.FillRect(s, kWhite);
    CentredText(canvas, _("SKIP >"), s.x + s.w / 2, s.y + (s.h - 5 * 6) / 2, 6, kInk);
  } else {
    canvas.FillRect(s, kInk);
    // Rounded up like the other countdown: with skipAfter at 5 and 1.5 seconds elapsed it shows 4.
    // The buffer can be reused because its earlier text is already drawn.
    std::snprintf(line, sizeof line, "SKIP IN %d", static_cast<int>(std::ceil(video->skipAfter - t)));
    CentredText(canvas, line, s.x + s.w / 2, s.y + (s.h - 5 * 4) / 2, 4, kDim);
  }
}
