/*
 * Decodes picture bytes into one ARGB surface that the widget owns, and draws it tinted, either
 * fitted inside the box or stretched over it. Loading drops the old picture first, then checks
 * byte count, header and side lengths before decoding, so any failure leaves the widget empty.
 * Draw passes the surface along with version_, which changes with each clear and each successful
 * load.
 */
#include "engine/ui/TextureWidget.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Limits.h"
#include "engine/Log.h"
#include "engine/render/PictureHeader.h"
#include "engine/ui/UiPainter.h"

TextureWidget::~TextureWidget() { Clear(); }

// Raises the version even when there was no surface, and a successful load raises it again. A new
// surface may get the address of a freed one, so the pointer alone would not show that the picture
// changed.
void TextureWidget::Clear() {
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = nullptr;
  ++version_;
}

int TextureWidget::pictureWidth() const { return surface_ ? surface_->w : 0; }
int TextureWidget::pictureHeight() const { return surface_ ? surface_->h : 0; }

bool TextureWidget::LoadFromBytes(const void* data, size_t size) {
  Clear();
  if (!data || size == 0) {
    Log::Error("ui: picture for " + gameObject().name + " has no bytes");
    return false;
  }
  if (size > Limits::kPictureBytes) {
    Log::Error("ui: picture for " + gameObject().name + " is " + std::to_string(size) + " bytes, more than the " +
               std::to_string(Limits::kPictureBytes) + " allowed");
    return false;
  }
  // The size is known from the header: a huge picture is refused before its pixels are made.
  const auto header = PictureHeader::Read(static_cast<const uint8_t*>(data), size);
  if (!header) {
    Log::Error("ui: picture for " + gameObject().name + " cannot be decoded: it is not a PNG, JPEG, GIF or BMP");
    return false;
  }
  if (header->width < 1 || header->height < 1 || header->width > Limits::kPictureSide ||
      header->height > Limits::kPictureSide) {
    Log::Error("ui: picture for " + gameObject().name + " is " + std::to_string(header->width) + " x " +
               std::to_string(header->height) + " pixels, more than " + std::to_string(Limits::kPictureSide) +
               " a side");
    return false;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  // The 1 makes SDL_image close rw, also when decoding fails. The stream reads the caller's bytes
  // in place, so they must stay valid until this returns, but not longer.
  SDL_Surface* decoded = rw ? IMG_LoadTyped_RW(rw, 1, header->type) : nullptr;
  if (!decoded) {
    Log::Error("ui: picture for " + gameObject().name + " cannot be decoded: " + IMG_GetError());
    return false;
  }
  // One format for every renderer; the alpha channel kept.
  surface_ = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  // The conversion made a new surface, so the decoded one goes whether or not that worked.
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
    // The smaller ratio fits both sides: a 200 x 100 picture in a 100 x 100 box gets min(0.5, 1) =
    // 0.5 and is drawn 100 x 50 about the centre.
    float k = std::min(box.width() / surface_->w, box.height() / surface_->h);
    Vector2 c = box.centre();
    float hw = surface_->w * k * 0.5f, hh = surface_->h * k * 0.5f;
    box = {c.x - hw, c.y - hh, c.x + hw, c.y + hh};
  }
  painter.DrawPicture(*this, surface_, version_, box, f.Tint(color));
}
