/*
 * Turns layout boxes into renderer calls or, while the canvas is signing, into a signature of
 * those calls without drawing. Begin must come first, as it sets the canvas and renderer the rest
 * use; drawing and paired PushClip and PopClip calls follow, and End lifts the clip. Boxes are
 * snapped to whole pixels, and those left without area or opacity are skipped. Before this code
 * uses the renderer directly it flushes the canvas, so that earlier drawing keeps its place
 * underneath.
 */
#include "engine/ui/UiPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"

namespace {
const UiRect kWholeLayout{0, 0, static_cast<float>(Canvas::kWidth), static_cast<float>(Canvas::kHeight)};
}

UiPainter::UiPainter() {
  scratch_.reserve(512);
  // The bottom entry is the whole layout and is never popped, so clip() has a box even at depth 0.
  clips_[0] = kWholeLayout;
}

SDL_Rect UiPainter::Snap(const UiRect& r) {
  // Edges are rounded, not sizes, so boxes that share an edge still meet: 0 to 10.5 and 10.5 to 21
  // become 0 to 11 and 11 to 21.
  int x0 = static_cast<int>(std::lround(r.x0)), y0 = static_cast<int>(std::lround(r.y0));
  int x1 = static_cast<int>(std::lround(r.x1)), y1 = static_cast<int>(std::lround(r.y1));
  return {x0, y0, x1 - x0, y1 - y0};
}

void UiPainter::Begin(Canvas& canvas) {
  canvas_ = &canvas;
  renderer_ = canvas.renderer();
  clipDepth_ = 0;
  clipOverflow_ = 0;
}

void UiPainter::End() {
  if (!canvas_ || canvas_->signing()) return;
  canvas_->Flush();
  SDL_RenderSetClipRect(renderer_, nullptr);
  clipDepth_ = 0;
}

void UiPainter::Fill(const UiRect& r, Color c) {
  SDL_Rect s = Snap(r);
  if (s.w <= 0 || s.h <= 0 || c.a == 0) return;
  canvas_->FillRect(s, c);
}

void UiPainter::Outline(const UiRect& r, float t, Color c) {
  // Top and bottom run the full width and the sides fit between them, so a translucent frame does
  // not blend twice at its corners.
  Fill({r.x0, r.y0, r.x1, r.y0 + t}, c);
  Fill({r.x0, r.y1 - t, r.x1, r.y1}, c);
  Fill({r.x0, r.y0 + t, r.x0 + t, r.y1 - t}, c);
  Fill({r.x1 - t, r.y0 + t, r.x1, r.y1 - t}, c);
}

void UiPainter::DrawSprite(const Sprite& s, const UiRect& r, Color tint, bool flipX, bool flipY, double angle) {
  SDL_Rect d = Snap(r);
  if (d.w <= 0 || d.h <= 0 || tint.a == 0) return;
  canvas_->DrawSprite(s, d, angle, d.w / 2, d.h / 2, flipX, flipY, tint);
}

void UiPainter::DrawSliced(const Sprite& s, const UiRect& r, const int border[4], float pixelScale, Color tint) {
  if (tint.a == 0) return;
  int l = std::clamp(border[0], 0, s.w), t = std::clamp(border[1], 0, s.h);
  // Right and bottom get at most what left and top leave over, so the middle piece cannot have a
  // negative size.
  int rt = std::clamp(border[2], 0, s.w - l), b = std::clamp(border[3], 0, s.h - t);
  // Corners shrink together when the box is smaller than they are.
  float sx = pixelScale, sy = pixelScale;
  // Borders of 4 and 4 at scale 4 need 32; in a box 16 wide the scale drops to 16 / 8 = 2, and
  // each corner is 8 wide. Height is treated on its own.
  if ((l + rt) * sx > r.width() && l + rt > 0) sx = r.width() / (l + rt);
  if ((t + b) * sy > r.height() && t + b > 0) sy = r.height() / (t + b);
  const float xs[4] = {r.x0, r.x0 + l * sx, r.x1 - rt * sx, r.x1};
  const float ys[4] = {r.y0, r.y0 + t * sy, r.y1 - b * sy, r.y1};
  const int us[4] = {0, l, s.w - rt, s.w};
  const int vs[4] = {0, t, s.h - b, s.h};
  Sprite piece;
  piece.sheet = s.sheet;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      piece.x = s.x + us[i];
      piece.y = s.y + vs[j];
      piece.w = us[i + 1] - us[i];
      piece.h = vs[j + 1] - vs[j];
      if (piece.w <= 0 || piece.h <= 0) continue;
      SDL_Rect d = Snap({xs[i], ys[j], xs[i + 1], ys[j + 1]});
      if (d.w > 0 && d.h > 0) canvas_->DrawSprite(piece, d, 0, 0, 0, false, false, tint);
    }
}

void UiPainter::FillScratch(Color c) {
  if (!scratch_.empty() && c.a > 0 && canvas_->signing()) {
    canvas_->Sign(8);
    canvas_->Sign(c);
    canvas_->Sign(scratch_.data(), scratch_.size() * sizeof(SDL_Rect));
  } else if (!scratch_.empty() && c.a > 0) {
    canvas_->Flush();
    // Opaque boxes are the same written as blended, and a software renderer writes them far faster.
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRects(renderer_, scratch_.data(), static_cast<int>(scratch_.size()));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  // Cleared even when nothing was drawn, or these boxes would show up in the next text's colour.
  scratch_.clear();
}

void UiPainter::DrawPicture(const Component& owner, SDL_Surface* picture, uint64_t version, const UiRect& r,
                            Color tint) {
  SDL_Rect d = Snap(r);
  if (!picture || tint.a == 0 || d.w <= 0 || d.h <= 0) return;
  if (canvas_->signing()) {
    canvas_->Sign(9);
    canvas_->Sign(reinterpret_cast<uintptr_t>(&owner));
    // The version stands in for the pixels, so a changed picture needs a new version to change the
    // signature.
    canvas_->Sign(version);
    canvas_->Sign(d);
    canvas_->Sign(tint);
    return;
  }
  SDL_Texture* t = canvas_->PictureTexture(owner.LifeToken(), picture, version);
  if (!t) return;
  canvas_->Flush();
  SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(t, tint.a);
  SDL_RenderCopy(renderer_, t, nullptr, &d);
}

void UiPainter::ApplyClip() {
  if (canvas_->signing()) {
    canvas_->Sign(10);
    canvas_->Sign(clipDepth_ == 0 ? SDL_Rect{} : Snap(clip()));
    return;
  }
  canvas_->Flush();
  if (clipDepth_ == 0) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect c = Snap(clip());
  if (c.w <= 0 || c.h <= 0) c = {0, 0, 0, 0};
  SDL_RenderSetClipRect(renderer_, &c);
}

void UiPainter::PushClip(const UiRect& r) {
  if (clipDepth_ + 1 >= kMaxClips) {
    // Counted so that the matching PopClip undoes this push and not an outer box. With the layout
    // at the bottom, 15 boxes can nest.
    ++clipOverflow_;
    if (!warnedClip_) Log::Error("ui: clip boxes nested too deep");
    warnedClip_ = true;
    return;
  }
  // Cut to the box around it, so an inner view cannot draw outside an outer one.
  UiRect next = clip().Intersect(r);
  clips_[static_cast<size_t>(++clipDepth_)] = next;
  ApplyClip();
}

void UiPainter::PopClip() {
  if (clipOverflow_ > 0) {
    --clipOverflow_;
    return;
  }
  if (clipDepth_ == 0) return;
  --clipDepth_;
  ApplyClip();
}
