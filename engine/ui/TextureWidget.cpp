/*
 * Decodes image bytes into one ARGB surface that the widget owns, then hands it to the painter
 * with a version number. Loading and clearing both raise the version, which tells the painter that
 * the pixels changed.
 */
#include "engine/ui/TextureWidget.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/UiPainter.h"

TextureWidget::~TextureWidget() { Clear(); }

void TextureWidget::Clear() {
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = nullptr;
  ++version_;
}

int TextureWidget::pictureWidth() const { return surface_ ? surface_->w : 0; }
int TextureWidget::pictureHeight() const { return surface_ ? surface_->h : 0; }

bool TextureWidget::LoadFromBytes(const void* data, size_t size) {
  // Clearing first means a failed load leaves the widget empty instead of showing the previous
  // picture.
  Clear();
  if (!data || size == 0 || size > static_cast<size_t>(INT32_MAX)) {
    Log::Error("ui: picture for " + gameObject().name + " has no bytes");
    return false;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  // The 1 makes IMG_Load_RW close the stream, on failure too.
  SDL_Surface* decoded = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!decoded) {
    Log::Error("ui: picture for " + gameObject().name + " cannot be decoded: " + IMG_GetError());
    return false;
  }
  // One format for every renderer; the alpha channel kept.
  surface_ = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(decoded);
  if (!surface_) {
    Log::Error("ui: picture for " + gameObject().name + " cannot be converted: " + SDL_GetError());
    return false;
  }
  ++version_;
  return true;
}

void TextureWidget::Draw(UiPainter& painter, const UiFrame& f) {
  if (!surface_) return;
  UiRect box = f.Rect();
  if (box.empty() || !painter.Visible(box)) return;
  if (preserveAspect && surface_->w > 0 && surface_->h > 0) {
    // The smaller ratio wins: a 200 x 100 picture in a 96 x 96 box gets 0.48 and is drawn 96 x 48,
    // centred.
    float k = std::min(box.width() / surface_->w, box.height() / surface_->h);
    Vector2 c = box.centre();
    float hw = surface_->w * k * 0.5f, hh = surface_->h * k * 0.5f;
    box = {c.x - hw, c.y - hh, c.x + hw, c.y + hh};
  }
  painter.DrawPicture(*this, surface_, version_, box, f.Tint(color));
}
