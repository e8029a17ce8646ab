#pragma once
#include <SDL_rect.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/Color.h"
#include "engine/ui/UiRect.h"

class Canvas;
class Component;
struct Sprite;
struct SDL_Surface;
struct SDL_Renderer;

// Draws widgets onto a Canvas: filled boxes, sprites (plain or 9-slice), runs of font pixels and pictures
// made from downloaded bytes (their textures kept by the canvas), under a stack of clip boxes (scroll
// views).
class UiPainter {
 public:
  UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  void Begin(Canvas& canvas);
  void End();
  Canvas& canvas() const { return *canvas_; }

  void Fill(const UiRect& r, Color c);
  // A frame of the given thickness just inside r.
  void Outline(const UiRect& r, float thickness, Color c);
  // angle: clockwise degrees about the box's centre.
  void DrawSprite(const Sprite& s, const UiRect& r, Color tint, bool flipX = false, bool flipY = false,
                  double angle = 0);
  // Corners keep their size (border pixels of the sprite times pixelScale), edges and middle stretch.
  void DrawSliced(const Sprite& s, const UiRect& r, const int border[4], float pixelScale, Color tint);
  // Boxes of one colour in one call (text). The painter's scratch list is there to fill.
  std::vector<SDL_Rect>& scratch() { return scratch_; }
  void FillScratch(Color c);
  // A picture owned by a widget; version tells when its pixels changed.
  void DrawPicture(const Component& owner, SDL_Surface* picture, uint64_t version, const UiRect& r, Color tint);

  void PushClip(const UiRect& r);
  void PopClip();
  const UiRect& clip() const { return clips_[static_cast<size_t>(clipDepth_)]; }
  bool Visible(const UiRect& r) const { return clip().Overlaps(r); }

  static SDL_Rect Snap(const UiRect& r);

 private:
  void ApplyClip();

  Canvas* canvas_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::vector<SDL_Rect> scratch_;
  static constexpr int kMaxClips = 16;
  std::array<UiRect, kMaxClips> clips_{};
  int clipDepth_ = 0;
  int clipOverflow_ = 0;  // pushes past the deepest box, popped without effect
  bool warnedClip_ = false;
};
