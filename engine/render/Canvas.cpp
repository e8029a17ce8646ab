/*
 * Draws a frame by two routes: at art resolution into the CPU picture art_, or at full size
 * through SDL. During a world pass ToArt decides whether a drawing can join art_; when it cannot,
 * ToLayout copies art_ up first, which keeps the painting order across both routes. Without a
 * software renderer, sprites gather in a batch that goes out when the texture changes or something
 * must be drawn over it. A pending clear waits for the first full-size drawing and is dropped when
 * an opaque base covers it. While signing_ is set, the clears, boxes, sprites and texts are hashed
 * and not drawn.
 */
#include "engine/render/Canvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/Log.h"
#include "engine/render/PixelFont.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/text/Utf8.h"

namespace {
// The art pixels of a sprite on its sheet, as the art picture's blits read them.
ArtRaster::Source ArtSource(const Sprite& sprite, SDL_Surface* pixels) {
  // SDL counts pitch in bytes and the raster counts it in pixels. The / 4 holds because
  // sheetPixels_ keeps 32-bit copies.
  return {static_cast<const uint32_t*>(pixels->pixels),
          pixels->pitch / 4,
          {sprite.x, sprite.y, sprite.w, sprite.h},
          sprite.opaque,
          sprite.hardEdged};
}

// Up to this scale ReadyTexture keeps enlarged copies of whole sheets, whose memory grows with the
// square of the scale.
constexpr int kMostReadyScale = 8;
// Sprites drawn at other sizes are kept at those sizes, up to this many and this big.
constexpr size_t kMostSized = 256;
constexpr int kMostSizedPixels = 256 * 256;
constexpr SDL_Rect kArtBounds{0, 0, Canvas::kArtWidth, Canvas::kArtHeight};

// Nearest art pixel to a layout position, halves rounding up, either side of zero.
int ArtSnap(int layout) {
  // C++ division rounds towards zero, so negative values are shifted first to round down. With
  // four layout pixels to the art pixel, 5 gives 7 / 4 = 1, 6 gives 8 / 4 = 2, and -3 gives (-1 -
  // 3) / 4 = -1.
  int shifted = layout + Canvas::kArtPixel / 2;
  return (shifted >= 0 ? shifted : shifted - Canvas::kArtPixel + 1) / Canvas::kArtPixel;
}

bool OnArtGrid(int layout) { return layout % Canvas::kArtPixel == 0; }

// Each pixel of a row of art written kArtPixel times along a row of the layout.
void WidenRow(uint32_t* out, const uint32_t* in, int n) {
  static_assert(Canvas::kArtPixel == 4, "four layout pixels to the art pixel, as the wide stores assume");
  int x = 0;
#if defined(__SSE2__)
  // Four pixels in, sixteen out: each shuffle repeats one of the loaded pixels across a whole
  // store. The loop after it finishes the last few, or the full row without SSE2.
  for (; x + 4 <= n; x += 4, out += 16) {
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi32(p, _MM_SHUFFLE(0, 0, 0, 0)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4), _mm_shuffle_epi32(p, _MM_SHUFFLE(1, 1, 1, 1)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_shuffle_epi32(p, _MM_SHUFFLE(2, 2, 2, 2)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 12), _mm_shuffle_epi32(p, _MM_SHUFFLE(3, 3, 3, 3)));
  }
#endif
  for (; x < n; ++x, out += 4) out[0] = out[1] = out[2] = out[3] = in[x];
}

// Whether a sprite drawn so can go to the art picture by Stretch: a whole number of quarter turns
// about its middle, the box on art pixels, and each sprite pixel either a whole number of art pixels
// or at least four of them (the nearest art pixel then moves an edge by under a quarter of a pixel).
bool StretchesOnArt(const Sprite& sprite, const SDL_Rect& dst, double angle, int pivotX, int pivotY, int& quarters) {
  if (sprite.w <= 0 || sprite.h <= 0 || dst.w % Canvas::kArtPixel != 0 || dst.h % Canvas::kArtPixel != 0 ||
      dst.w <= 0 || dst.h <= 0)
    return false;
  const double turns = angle / 90;
  if (std::fabs(turns - std::round(turns)) > 1e-9) return false;
  // The second remainder lifts negative turns into 0 to 3: -90 degrees is -1 turn and becomes 3.
  quarters = ((static_cast<int>(std::lround(turns)) % 4) + 4) % 4;
  // Stretch turns about the middle of the box, so another pivot would put the picture elsewhere.
  // Without a turn the pivot has no effect.
  if (quarters != 0 && (pivotX != dst.w / 2 || pivotY != dst.h / 2)) return false;
  if (quarters % 2 == 1 && dst.w != dst.h) return false;
  const int across = dst.w / Canvas::kArtPixel, down = dst.h / Canvas::kArtPixel;
  // Eight sprite pixels over 20 art pixels are refused, at 2.5 each. Over 36 they pass, at 4.5
  // each.
  auto fits = [](int artPixels, int spritePixels) {
    return artPixels % spritePixels == 0 || artPixels >= 4 * spritePixels;
  };
  // After an odd quarter turn the sprite's height runs across the box and its width down it.
  const int sw = quarters % 2 ? sprite.h : sprite.w, sh = quarters % 2 ? sprite.w : sprite.h;
  return fits(across, sw) && fits(down, sh);
}

uint32_t Argb(Color c) { return uint32_t{c.a} << 24 | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b; }
}  // namespace

Canvas::Canvas(SDL_Renderer* renderer) : renderer_(renderer) {
  // Blending is the renderer's resting state here: methods that switch it off put it back before
  // they return.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  // Decides how Paint works, by single copies or by batches, and whether layout pixels may be
  // written directly. A failed query counts as not software.
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  // Room for 1024 sprites, at four vertices and six indices each, before the arrays have to grow.
  vertices_.reserve(4096);
  indices_.reserve(6144);
}

// Destroying an SDL renderer frees its textures too, so the canvas has to go while the renderer
// still lives. The surface given to SetLayoutPixels is not freed here. Null entries are failures
// kept in the caches.
Canvas::~Canvas() {
  for (SDL_Texture* t : sheets_)
    if (t) SDL_DestroyTexture(t);
  for (auto& [key, t] : ready_)
    if (t) SDL_DestroyTexture(t);
  for (auto& [key, t] : sized_)
    if (t) SDL_DestroyTexture(t);
  if (font_) SDL_DestroyTexture(font_);
  if (atlas_) SDL_DestroyTexture(atlas_);
  if (artTexture_) SDL_DestroyTexture(artTexture_);
  for (Picture& p : pictures_) SDL_DestroyTexture(p.texture);
  for (SDL_Surface* s : sheetPixels_)
    if (s) SDL_FreeSurface(s);
}

void Canvas::SetLayoutPixels(SDL_Surface* pixels) {
  // Art drawn so far leaves by the route it was meant for before direct_ changes.
  ToLayout();
  const bool fits = pixels && pixels->w == kWidth && pixels->h == kHeight &&
                    (pixels->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                     pixels->format->format == SDL_PIXELFORMAT_RGB888);
  // CopyUp writes whole ARGB words at layout size, so another size or format falls back to the
  // texture route. The pointer is kept, so the surface must outlive its use here.
  direct_ = software_ && fits ? pixels : nullptr;
}

SDL_Texture* Canvas::PictureTexture(const std::weak_ptr<const char>& owner, SDL_Surface* pixels, uint64_t version) {
  // Pictures whose owners are gone go first; there are only ever a few.
  for (Picture& p : pictures_)
    if (p.owner.expired()) {
      SDL_DestroyTexture(p.texture);
      p.texture = nullptr;
    }
  pictures_.erase(std::remove_if(pictures_.begin(), pictures_.end(), [](const Picture& p) { return !p.texture; }),
                  pictures_.end());
  if (owner.expired() || !pixels) return nullptr;
  Picture* entry = nullptr;
  // Neither owner coming before the other means they share one control block. Comparing ownership
  // and not addresses keeps a new picture at a reused address from passing for the old one.
  for (Picture& p : pictures_)
    if (!p.owner.owner_before(owner) && !owner.owner_before(p.owner)) entry = &p;
  if (entry && entry->version == version) return entry->texture;
  SendBatch();  // the batch may still point at the texture being replaced
  SDL_Texture* made = MakeTexture(pixels);
  // A failure leaves any older entry with its older version, so the next call tries again.
  if (!made) {
    Log::Error(std::string("cannot make a texture of a picture: ") + SDL_GetError());
    return nullptr;
  }
  if (entry) {
    SDL_DestroyTexture(entry->texture);
    entry->texture = made;
    entry->version = version;
  } else {
    pictures_.push_back({owner, version, made});
  }
  return made;
}

// Textures in the 32-bit format every renderer takes, so the software one blits without converting.
SDL_Texture* Canvas::MakeTexture(SDL_Surface* pixels) {
  // The converted copy lives only until the upload, and the caller's surface is left alone.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return nullptr;
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, argb->w, argb->h);
  if (t) {
    SDL_UpdateTexture(t, nullptr, argb->pixels, argb->pitch);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  }
  SDL_FreeSurface(argb);
  return t;
}

void Canvas::TakeNewSheets() {
  if (revision_ == SpriteLibrary::Revision()) return;
  revision_ = SpriteLibrary::Revision();
  // Sheets are only ever added, so the textures made so far stay right.
  for (int i = static_cast<int>(sheets_.size()); i < SpriteLibrary::SheetCount(); ++i) {
    SDL_Texture* t = MakeTexture(SpriteLibrary::Sheet(i));
    if (!t) Log::Error("cannot make a texture of sheet " + SpriteLibrary::SheetName(i) + ": " + SDL_GetError());
    // A sheet that failed still takes its place, as null, so position i in both lists stays sheet
    // i and the failure is not tried again.
    sheets_.push_back(t);
    sheetPixels_.push_back(SDL_ConvertSurfaceFormat(SpriteLibrary::Sheet(i), SDL_PIXELFORMAT_ARGB8888, 0));
  }
}

SDL_Texture* Canvas::SheetTexture(int sheet) {
  TakeNewSheets();
  return sheet >= 0 && sheet < static_cast<int>(sheets_.size()) ? sheets_[static_cast<size_t>(sheet)] : nullptr;
}

SDL_Texture* Canvas::Atlas() {
  if (atlasRevision_ == SpriteLibrary::Revision()) return atlas_;
  // Noted before the work, so a failed atlas is not rebuilt on every draw: atlas_ stays null and
  // Paint uses the sheets' own textures until the library changes.
  atlasRevision_ = SpriteLibrary::Revision();
  // Queued vertices hold the old atlas and its coordinates, so they are drawn before it is
  // destroyed.
  SendBatch();
  if (atlas_) SDL_DestroyTexture(atlas_);
  atlas_ = nullptr;
  // Sheets side by side on shelves.
  int count = SpriteLibrary::SheetCount(), widest = 1;
  for (int i = 0; i < count; ++i) widest = std::max(widest, SpriteLibrary::Sheet(i)->w);
  // At least as wide as the widest sheet, so any sheet fits on a shelf of its own.
  const int limit = std::max(1024, widest);
  atlasAt_.assign(static_cast<size_t>(count), SDL_Point{0, 0});
  int x = 0, y = 0, shelf = 0;
  atlasW_ = 1;
  for (int i = 0; i < count; ++i) {
    SDL_Surface* s = SpriteLibrary::Sheet(i);
    // With a limit of 1024 and sheets of 600 x 100, 500 x 80 and 300 x 50, the second would end at
    // 1100, so it opens a shelf at y = 100. The third fits beside it at x = 500.
    if (x + s->w > limit) x = 0, y += shelf, shelf = 0;
    atlasAt_[static_cast<size_t>(i)] = {x, y};
    x += s->w;
    shelf = std::max(shelf, s->h);
    atlasW_ = std::max(atlasW_, x);
  }
  atlasH_ = std::max(1, y + shelf);
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0 &&
      (atlasW_ > info.max_texture_width || atlasH_ > info.max_texture_height)) {
    Log::Info("the sprite sheets outgrow one texture; drawing sheet by sheet");
    return nullptr;
  }
  SDL_Surface* all = SDL_CreateRGBSurfaceWithFormat(0, atlasW_, atlasH_, 32, SDL_PIXELFORMAT_RGBA32);
  if (!all) return nullptr;
  SDL_FillRect(all, nullptr, 0);
  for (int i = 0; i < count; ++i) {
    SDL_Surface* s = SpriteLibrary::Sheet(i);
    SDL_Rect at{atlasAt_[static_cast<size_t>(i)].x, atlasAt_[static_cast<size_t>(i)].y, s->w, s->h};
    // Without blending, half-clear texels arrive with their own colour and alpha and are not
    // weighed against the clear surface.
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(s, nullptr, all, &at);
  }
  atlas_ = MakeTexture(all);
  SDL_FreeSurface(all);
  return atlas_;
}

SDL_Texture* Canvas::ReadyTexture(int sheet, int scale, bool flipX, bool flipY) {
  auto key = std::make_tuple(sheet, scale, flipX, flipY);
  // Null is kept as an answer too, so a copy that could not be made is not attempted on each draw.
  if (auto it = ready_.find(key); it != ready_.end()) return it->second;
  SDL_Texture* made = nullptr;
  SDL_Surface* src = SpriteLibrary::Sheet(sheet);
  SDL_Surface* big = src ? SDL_CreateRGBSurfaceWithFormat(0, src->w * scale, src->h * scale, 32, SDL_PIXELFORMAT_RGBA32)
                         : nullptr;
  if (big) {
    SDL_FillRect(big, nullptr, 0);
    for (const Sprite* s : SpriteLibrary::All()) {
      // Each sprite is mirrored inside its own rectangle, not the sheet as a whole, so Paint finds
      // it at (x * scale, y * scale) whatever the flips.
      if (s->sheet != sheet) continue;
      for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
          int fromX = s->x + (flipX ? s->w - 1 - x : x), fromY = s->y + (flipY ? s->h - 1 - y : y);
          // Texels move as whole 32-bit words with no conversion, so the sheet must have the same
          // channel layout as big.
          uint32_t p = *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) +
                                                          fromY * src->pitch + fromX * 4);
          for (int dy = 0; dy < scale; ++dy) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(big->pixels) +
                                                    ((s->y + y) * scale + dy) * big->pitch);
            for (int dx = 0; dx < scale; ++dx) row[(s->x + x) * scale + dx] = p;
          }
        }
    }
    made = MakeTexture(big);
    SDL_FreeSurface(big);
  }
  ready_[key] = made;
  return made;
}

SDL_Texture* Canvas::SizedTexture(const Sprite& sprite, int w, int h, bool flipX, bool flipY) {
  // Above 65536 pixels nothing is kept, and Paint leaves the scaling to the renderer.
  if (w <= 0 || h <= 0 || w * h > kMostSizedPixels) return nullptr;
  // The key is the sprite's place on its sheet, so separate Sprite objects showing the same
  // picture share one texture.
  auto key = std::make_tuple(sprite.sheet, sprite.x, sprite.y, sprite.w, sprite.h, w, h, flipX, flipY);
  if (auto it = sized_.find(key); it != sized_.end()) return it->second;
  if (sized_.size() >= kMostSized) {
    // Sizes come and go with tweens: start afresh rather than keep every size ever drawn.
    for (auto& [k, texture] : sized_)
      if (texture) SDL_DestroyTexture(texture);
    sized_.clear();
  }
  SDL_Texture* made = nullptr;
  SDL_Surface* sheet = SpriteLibrary::Sheet(sprite.sheet);
  SDL_Surface* out = sheet ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32) : nullptr;
  if (out) {
    // Nearest texel of each pixel's centre, as the renderer's own scaled copy picks it.
    for (int y = 0; y < h; ++y) {
      // Four source rows drawn six high read rows 0, 1, 1, 2, 3, 3: the centre of row 2 is at 5 *
      // 4 / 12, rounded down to 1.
      int fromY = (2 * y + 1) * sprite.h / (2 * h);
      if (flipY) fromY = sprite.h - 1 - fromY;
      const auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(sheet->pixels) +
                                                         (sprite.y + fromY) * sheet->pitch) +
                       sprite.x;
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
      for (int x = 0; x < w; ++x) {
        int fromX = (2 * x + 1) * sprite.w / (2 * w);
        row[x] = in[flipX ? sprite.w - 1 - fromX : fromX];
      }
    }
    made = MakeTexture(out);
    SDL_FreeSurface(out);
  }
  sized_[key] = made;
  return made;
}

SDL_Texture* Canvas::FontTexture() {
  if (font_) return font_;
  const int w = PixelFont::kCount * PixelFont::kAdvance, h = PixelFont::kGlyphHeight;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  SDL_FillRect(s, nullptr, 0);
  for (int g = 0; g < PixelFont::kCount; ++g) {
    const uint8_t* rows = PixelFont::Glyph(static_cast<char>(PixelFont::kFirst + g));
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < PixelFont::kGlyphWidth; ++c)
        if (rows[r] & (1 << (2 - c))) {
          auto* p = static_cast<uint8_t*>(s->pixels) + r * s->pitch + (g * PixelFont::kAdvance + c) * 4;
          // White at full alpha, so the colour and alpha modulation in DrawText alone decide how
          // the text looks.
          p[0] = p[1] = p[2] = p[3] = 255;
        }
  }
  font_ = MakeTexture(s);
  SDL_FreeSurface(s);
  return font_;
}

// With nothing queued this only forgets the texture, so callers need not check first. The arrays
// keep their capacity for the next batch.
void Canvas::SendBatch() {
  if (!indices_.empty()) {
    SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++drawCalls_;
  }
  vertices_.clear();
  indices_.clear();
  batchTexture_ = nullptr;
}

// The clear goes first because ClearWhenDrawn sends the earlier batch before it marks one, so
// whatever is queued now came after it. Pixels still in art_ stay there; callers that need them
// out use ToLayout before this.
void Canvas::Flush() {
  if (signing_) return;
  ClearNow();
  SendBatch();
}

void Canvas::ClearWhenDrawn(Color c) {
  if (signing_) {
    // The leading number differs for each kind of call, so two kinds with equal arguments still
    // hash differently.
    Sign(1);
    Sign(c);
    return;
  }
  SendBatch();
  clearPending_ = true;
  clearColour_ = c;
}

void Canvas::ClearNow() {
  if (!clearPending_) return;
  clearPending_ = false;
  SDL_Rect all{0, 0, kWidth, kHeight};
  // Blending is off so that a colour with alpha below 255 replaces what is there and does not mix
  // with it.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, clearColour_.r, clearColour_.g, clearColour_.b, clearColour_.a);
  SDL_RenderFillRect(renderer_, &all);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SDL_Texture* Canvas::ArtTexture() {
  // One failure is remembered for the canvas's lifetime, so creation is not retried, or logged,
  // every frame.
  if (artTexture_ || artFailed_) return artTexture_;
  artTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kArtWidth,
                                  kArtHeight);
  if (!artTexture_) {
    artFailed_ = true;
    Log::Info(std::string("no texture for the art picture (") + SDL_GetError() + "); the world is drawn at full size");
    return nullptr;
  }
  // Nearest scaling keeps an art pixel a sharp square when it is enlarged.
  SDL_SetTextureScaleMode(artTexture_, SDL_ScaleModeNearest);
  return artTexture_;
}

void Canvas::BeginWorld() {
  if (signing_) {
    Sign(2);
    return;
  }
  ToLayout();
  world_ = true;
  // Writing directly needs no texture. With neither way open, ToArt refuses everything and the
  // world is drawn at full size.
  artOn_ = direct_ || ArtTexture();
  // DrawSprite looks its pixels up in sheetPixels_ by index, so new sheets must be in before the
  // first sprite of the world.
  TakeNewSheets();
}

void Canvas::EndWorld() {
  if (signing_) {
    Sign(3);
    return;
  }
  // What is still in art_ goes up now, so that drawings after the world lie over it.
  ToLayout();
  world_ = false;
}

// True tells the caller to draw into art_, where the area is ready for it; false tells it to call
// ToLayout and draw at full size. `covers` is in art pixels.
bool Canvas::ToArt(bool hardEdged, uint8_t alpha, const SDL_Rect& covers) {
  if (!world_ || !artOn_) return false;
  // A base already holds everything beneath the new drawing, so see-through pixels can be blended
  // in it.
  if (layer_ == Layer::Base) return true;
  // An overlay cannot see the layout under it. Half-clear pixels would be blended once over clear
  // and again on the way up, which gives another colour, so just hard edges at full alpha may
  // join.
  if (!hardEdged || alpha != 255) return false;
  SDL_Rect in = covers;
  if (!SDL_IntersectRect(&covers, &kArtBounds, &in)) return true;  // nothing of it shows
  if (layer_ == Layer::None) {
    layer_ = Layer::Overlay;
    dirty_ = in;
    art_.Set(in, 0);
  } else {
    // Newly covered art pixels start clear.
    SDL_Rect grown;
    SDL_UnionRect(&dirty_, &in, &grown);
    if (!SDL_RectEquals(&grown, &dirty_)) {
      // The old area holds drawings, so only the strips around it are wiped. Growing (10, 10, 20,
      // 20) to (10, 10, 40, 25) clears (10, 30, 40, 5) below and (30, 10, 20, 20) on the right;
      // the other two strips are empty.
      const SDL_Rect old = dirty_;
      for (const SDL_Rect& strip : {SDL_Rect{grown.x, grown.y, grown.w, old.y - grown.y},
                                    SDL_Rect{grown.x, old.y + old.h, grown.w, grown.y + grown.h - old.y - old.h},
                                    SDL_Rect{grown.x, old.y, old.x - grown.x, old.h},
                                    SDL_Rect{old.x + old.w, old.y, grown.x + grown.w - old.x - old.w, old.h}})
        if (strip.w > 0 && strip.h > 0) art_.Set(strip, 0);
      dirty_ = grown;
    }
  }
  return true;
}

void Canvas::ToLayout() {
  if (layer_ == Layer::None) return;
  const bool base = layer_ == Layer::Base;
  // The copied pixels stay in art_ but no longer count: ToArt and Clear wipe the area they take up
  // next.
  layer_ = Layer::None;
  CopyUp(base ? art_.bounds() : dirty_, base);
}

void Canvas::CopyUp(const SDL_Rect& from, bool base) {
  if (SDL_RectEmpty(&from)) return;
  // Sprites queued earlier lie beneath the art, so they are drawn before it.
  SendBatch();
  // The base covers the whole layout with opaque pixels: no clearing under it.
  if (base) clearPending_ = false;
  else ClearNow();
  const SDL_Rect to{from.x * kArtPixel, from.y * kArtPixel, from.w * kArtPixel, from.h * kArtPixel};
  ++drawCalls_;
  if (!direct_) {
    SDL_Texture* t = ArtTexture();
    if (!t) return;
    // The source is a part of the picture, so the pitch stays that of the whole picture, in bytes.
    SDL_UpdateTexture(t, &from, art_.row(from.y) + from.x, art_.width() * 4);
    // An overlay must let the layout show through its clear pixels, while a base simply replaces
    // it.
    SDL_SetTextureBlendMode(t, base ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(renderer_, t, &from, &to);
    return;
  }
  // Straight into the software renderer's surface, once what it has queued is drawn: each art pixel
  // becomes kArtPixel x kArtPixel layout pixels.
  SDL_RenderFlush(renderer_);
  auto* layout = static_cast<uint8_t*>(direct_->pixels);
  for (int y = from.y; y < from.y + from.h; ++y) {
    const uint32_t* in = art_.row(y) + from.x;
    auto* first = reinterpret_cast<uint32_t*>(layout + static_cast<size_t>(y * kArtPixel) * direct_->pitch) + to.x;
    if (base) {
      // One row is widened, then copied to the remaining layout rows of the same art row.
      WidenRow(first, in, from.w);
      for (int k = 1; k < kArtPixel; ++k)
        std::memcpy(first + static_cast<size_t>(k) * (direct_->pitch / 4), first, static_cast<size_t>(to.w) * 4);
      continue;
    }
    // ToArt lets only clear or fully covered pixels into an overlay, so testing the alpha stands
    // in for blending.
    for (int k = 0; k < kArtPixel; ++k) {
      uint32_t* out = first + static_cast<size_t>(k) * (direct_->pitch / 4);
      for (int x = 0; x < from.w; ++x, out += kArtPixel)
        if (in[x] >> 24)
          for (int j = 0; j < kArtPixel; ++j) out[j] = in[x];
    }
  }
}

void Canvas::Clear(Color c) {
  if (signing_) {
    Sign(4);
    Sign(c);
    return;
  }
  // Art not yet copied up is overwritten here without being sent, as this colour would hide it
  // anyway.
  if (world_ && artOn_) {
    // All of the layout gets this colour, so the art picture becomes the bottom of it.
    layer_ = Layer::Base;
    art_.Set(art_.bounds(), Argb(c));
    return;
  }
  ToLayout();
  SendBatch();
  // This clear covers the whole layout, so an earlier pending one would never be seen.
  clearPending_ = false;
  SDL_Rect all{0, 0, kWidth, kHeight};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderFillRect(renderer_, &all);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Canvas::FillRect(const SDL_Rect& rect, Color c) {
  if (signing_) {
    Sign(5);
    Sign(rect);
    Sign(c);
    return;
  }
  // The divisions may round, but the result is used only when the test below finds all four values
  // on the art grid.
  const SDL_Rect art{rect.x / kArtPixel, rect.y / kArtPixel, rect.w / kArtPixel, rect.h / kArtPixel};
  if (OnArtGrid(rect.x) && OnArtGrid(rect.y) && OnArtGrid(rect.w) && OnArtGrid(rect.h) && ToArt(true, c.a, art)) {
    art_.Fill(art, c);
    return;
  }
  // Art and queued sprites go out first, because this box is painted at once and must lie over
  // them.
  ToLayout();
  Flush();
  // Opaque boxes are the same written as blended, and a software renderer writes them far faster.
  if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderFillRect(renderer_, &rect);
  if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  ++drawCalls_;
}

void Canvas::DrawSprite(const Sprite& sprite, const SDL_Rect& dst, double angle, int pivotX, int pivotY, bool flipX,
                        bool flipY, Color tint) {
  if (signing_) {
    // What the picture is, not where its Sprite lives: sliced pieces are made afresh each frame.
    const int what[] = {6, sprite.sheet, sprite.x, sprite.y, sprite.w, sprite.h, pivotX, pivotY, flipX, flipY};
    Sign(what, sizeof what);
    Sign(dst);
    Sign(&angle, sizeof angle);
    Sign(tint);
    return;
  }
  // While a piece is open sprites go into it alone, and neither art_ nor the renderer is touched.
  if (piece_) {
    DrawIntoPiece(sprite, dst, angle, pivotX, pivotY, flipX, flipY, tint);
    return;
  }
  // Null outside the world, which sends the sprite down to the full-size route.
  SDL_Surface* pixels = world_ && sprite.sheet >= 0 && sprite.sheet < static_cast<int>(sheetPixels_.size())
                            ? sheetPixels_[static_cast<size_t>(sprite.sheet)]
                            : nullptr;
  if (pixels && angle == 0 && sprite.w > 0 && sprite.h > 0 && dst.w % (sprite.w * kArtPixel) == 0 &&
      dst.h % (sprite.h * kArtPixel) == 0 && dst.w / sprite.w == dst.h / sprite.h) {
    // Whole art pixels: drawn at art resolution, on the nearest art pixel.
    const int scale = dst.w / (sprite.w * kArtPixel);
    const SDL_Rect art{ArtSnap(dst.x), ArtSnap(dst.y), sprite.w * scale, sprite.h * scale};
    if (ToArt(sprite.hardEdged, tint.a, art)) {
      const ArtRaster::Source source = ArtSource(sprite, pixels);
      art_.Blit(source, art.x, art.y, scale, flipX, flipY, tint);
      return;
    }
  }
  // Turned by quarters (tiles of sideways pipes) or stretched (a sky over the view): at art resolution
  // too when it keeps to art pixels, so the picture stays one base instead of being copied up around it.
  int quarters = 0;
  if (pixels && StretchesOnArt(sprite, dst, angle, pivotX, pivotY, quarters)) {
    const SDL_Rect art{ArtSnap(dst.x), ArtSnap(dst.y), dst.w / kArtPixel, dst.h / kArtPixel};
    if (ToArt(sprite.hardEdged, tint.a, art)) {
      const ArtRaster::Source source = ArtSource(sprite, pixels);
      art_.Stretch(source, art, quarters, flipX, flipY, tint);
      return;
    }
  }
  ToLayout();
  // ToLayout does nothing when no art is waiting, so a pending clear may still be due. The batch
  // is not sent here, so that sprites in a row can share one draw call.
  ClearNow();
  Paint(sprite, dst, angle, pivotX, pivotY, flipX, flipY, tint);
}

// Pieces do not nest, and the raster is borrowed until EndPiece. Of the drawing calls only
// DrawSprite is turned towards it; FillRect and DrawText go on to the picture as usual.
bool Canvas::BeginPiece(ArtRaster& piece) {
  if (!takesPieces() || piece_) return false;
  piece.Set(piece.bounds(), 0);
  piece_ = &piece;
  pieceOk_ = true;
  return true;
}

// False when no piece was open or when a single sprite could not be drawn into it. The raster then
// lacks that sprite and must not stand in for the drawings.
bool Canvas::EndPiece() {
  const bool ok = piece_ && pieceOk_;
  piece_ = nullptr;
  return ok;
}

// The art picture's two ways in, taken only by what a piece gives back unchanged: hard edges, no
// see-through tint (blended over clear, anything else would come out other than over the picture).
void Canvas::DrawIntoPiece(const Sprite& sprite, const SDL_Rect& dst, double angle, int pivotX, int pivotY, bool flipX,
                           bool flipY, Color tint) {
  SDL_Surface* pixels = sprite.sheet >= 0 && sprite.sheet < static_cast<int>(sheetPixels_.size())
                            ? sheetPixels_[static_cast<size_t>(sprite.sheet)]
                            : nullptr;
  if (!pixels || !sprite.hardEdged || tint.a != 255) {
    pieceOk_ = false;
    return;
  }
  const ArtRaster::Source source = ArtSource(sprite, pixels);
  // The same tests and snapping as in DrawSprite, so a sprite lands on the same art pixels by way
  // of a piece as it does directly.
  if (angle == 0 && sprite.w > 0 && sprite.h > 0 && dst.w % (sprite.w * kArtPixel) == 0 &&
      dst.h % (sprite.h * kArtPixel) == 0 && dst.w / sprite.w == dst.h / sprite.h) {
    const int scale = dst.w / (sprite.w * kArtPixel);
    piece_->Blit(source, ArtSnap(dst.x), ArtSnap(dst.y), scale, flipX, flipY, tint);
    return;
  }
  int quarters = 0;
  if (StretchesOnArt(sprite, dst, angle, pivotX, pivotY, quarters)) {
    piece_->Stretch(source, {ArtSnap(dst.x), ArtSnap(dst.y), dst.w / kArtPixel, dst.h / kArtPixel}, quarters, flipX,
                    flipY, tint);
    return;
  }
  // One sprite that keeps to neither way spoils the whole piece, since leaving it out would change
  // the picture.
  pieceOk_ = false;
}

bool Canvas::DrawPiece(const ArtRaster& piece, const SDL_Rect& from, int x, int y) {
  if (!takesPieces() || piece_) return false;
  SDL_Rect part = from;
  const SDL_Rect whole = piece.bounds();
  if (!SDL_IntersectRect(&from, &whole, &part)) return true;
  // (x, y) places the whole piece, and a part keeps its offset in it: with x at art pixel 10, a
  // part that starts at column 5 lands at 15. Parts drawn at the same (x, y) therefore fit
  // together.
  const SDL_Rect covers{ArtSnap(x) + part.x, ArtSnap(y) + part.y, part.w, part.h};
  // False leaves nothing drawn, and the caller has to draw the contents another way.
  if (!ToArt(true, 255, covers)) return false;
  // Every pixel of a piece is clear or covered, so picking the covered ones is drawing it.
  const ArtRaster::Source source{piece.pixels(), piece.width(), part, false, true};
  art_.Blit(source, covers.x, covers.y, 1, false, false, {255, 255, 255, 255});
  return true;
}

void Canvas::Batch(SDL_Texture* t, SDL_Rect src, const SDL_Rect& dst, double angle, int pivotX, int pivotY, bool flipX,
                   bool flipY, Color tint) {
  // One geometry call takes one texture, so a change of texture ends the batch.
  if (t != batchTexture_) {
    SendBatch();
    batchTexture_ = t;
  }
  int tw = 1, th = 1;
  SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
  // Pulled in a hair from the edges, so scaling by fractions never samples the neighbour's texels.
  constexpr float kInset = 0.01f;
  float u0 = (src.x + kInset) / tw, u1 = (src.x + src.w - kInset) / tw;
  float v0 = (src.y + kInset) / th, v1 = (src.y + src.h - kInset) / th;
  // Swapping texture coordinates mirrors the picture while the corners stay where they are.
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  SDL_Color colour{tint.r, tint.g, tint.b, tint.a};
  float x0 = static_cast<float>(dst.x), y0 = static_cast<float>(dst.y);
  float x1 = x0 + dst.w, y1 = y0 + dst.h;
  SDL_FPoint corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  if (angle != 0) {
    // Clockwise on screen about the pivot, as SDL_RenderCopyEx turns.
    float r = static_cast<float>(angle) * 3.14159265358979f / 180.0f, c = std::cos(r), s = std::sin(r);
    float px = x0 + pivotX, py = y0 + pivotY;
    // Screen y runs down, so the usual turning formula comes out clockwise: at 90 degrees an
    // offset of (1, 0) from the pivot becomes (0, 1), straight below it.
    for (auto& p : corners) {
      float dx = p.x - px, dy = p.y - py;
      p = {px + dx * c - dy * s, py + dx * s + dy * c};
    }
  }
  int base = static_cast<int>(vertices_.size());
  vertices_.push_back({corners[0], colour, {u0, v0}});
  vertices_.push_back({corners[1], colour, {u1, v0}});
  vertices_.push_back({corners[2], colour, {u1, v1}});
  vertices_.push_back({corners[3], colour, {u0, v1}});
  // Two triangles share the diagonal from corner 0 to corner 2. With eight vertices already queued
  // they are 8, 9, 10 and 8, 10, 11.
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void Canvas::Paint(const Sprite& sprite, const SDL_Rect& dst, double angle, int pivotX, int pivotY, bool flipX,
                   bool flipY, Color tint) {
  // With the atlas, sprites from different sheets share a texture and so a batch. Without it the
  // batch breaks whenever the sheet changes.
  if (!software_) {
    if (SDL_Texture* atlas = Atlas()) {
      const SDL_Point at = atlasAt_[static_cast<size_t>(sprite.sheet)];
      Batch(atlas, {sprite.x + at.x, sprite.y + at.y, sprite.w, sprite.h}, dst, angle, pivotX, pivotY, flipX, flipY,
            tint);
    } else if (SDL_Texture* sheet = SheetTexture(sprite.sheet)) {
      Batch(sheet, {sprite.x, sprite.y, sprite.w, sprite.h}, dst, angle, pivotX, pivotY, flipX, flipY, tint);
    }
    return;
  }
  SDL_Texture* t = SheetTexture(sprite.sheet);
  if (!t) return;
  // Rounded down, then multiplied back in the test below: a sprite 16 wide in a box of 40 gives 2,
  // but 32 is not 40, so it takes the route for other sizes.
  int scale = dst.w / sprite.w;
  SDL_Rect src{sprite.x, sprite.y, sprite.w, sprite.h};
  if (angle == 0 && scale >= 1 && scale <= kMostReadyScale && dst.w == sprite.w * scale && dst.h == sprite.h * scale) {
    // A plain copy at one to one: the software renderer's fastest blit (the sheet itself at scale 1).
    if (SDL_Texture* ready = scale == 1 && !flipX && !flipY ? t : ReadyTexture(sprite.sheet, scale, flipX, flipY)) {
      t = ready;
      src = {sprite.x * scale, sprite.y * scale, dst.w, dst.h};
      // The flips are already in the texture, and applying them again would undo them.
      flipX = flipY = false;
    }
  } else if (angle == 0) {
    // Any other size (a stretched panel piece): made once at that size, then copied as it is.
    if (SDL_Texture* sized = SizedTexture(sprite, dst.w, dst.h, flipX, flipY)) {
      t = sized;
      src = {0, 0, dst.w, dst.h};
      flipX = flipY = false;
    }
  }
  // Modulation and blend mode belong to the texture, which other sprites share, so they are set
  // afresh for each draw.
  SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(t, tint.a);
  // A solid tile needs no blending; the software blit is then a plain row copy.
  SDL_SetTextureBlendMode(t, sprite.opaque && tint.a == 255 && angle == 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (angle == 0 && !flipX && !flipY) {
    SDL_RenderCopy(renderer_, t, &src, &dst);
  } else {
    SDL_Point centre{pivotX, pivotY};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyEx(renderer_, t, &src, &dst, angle, &centre, static_cast<SDL_RendererFlip>(flip));
  }
  ++drawCalls_;
}

void Canvas::DrawText(std::string_view text, int x, int y, int pixel, Color c) {
  if (signing_) {
    // The length goes in ahead of the letters, so the hash also tells where the text ends.
    const int where[] = {7, x, y, pixel, static_cast<int>(text.size())};
    Sign(where, sizeof where);
    Sign(text.data(), text.size());
    Sign(c);
    return;
  }
  if (pixel <= 0 || c.a == 0) return;
  const SDL_Rect covers{x / kArtPixel, y / kArtPixel, PixelFont::TextWidth(text, pixel) / kArtPixel,
                        PixelFont::kGlyphHeight * pixel / kArtPixel};
  if (OnArtGrid(x) && OnArtGrid(y) && OnArtGrid(pixel) && ToArt(true, c.a, covers)) {
    // Font pixels of whole art pixels: filled in the art picture.
    const int p = pixel / kArtPixel;
    int left = covers.x;
    for (size_t pos = 0; pos < text.size();) {
      const uint8_t* rows = PixelFont::Glyph(Utf8::Next(text, pos));
      for (int r = 0; r < PixelFont::kGlyphHeight; ++r)
        for (int col = 0; col < PixelFont::kGlyphWidth; ++col)
          if (rows[r] & (1 << (PixelFont::kGlyphWidth - 1 - col)))
            art_.Fill({left + col * p, covers.y + r * p, p, p}, c);
      left += PixelFont::kAdvance * p;
    }
    return;
  }
  SDL_Texture* t = FontTexture();
  if (!t) return;
  // The art and the batch go out only once a font texture is there to draw with, and before the
  // letters that lie over them.
  ToLayout();
  Flush();
  SDL_SetTextureColorMod(t, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t, c.a);
  for (size_t pos = 0; pos < text.size();) {
    int g = PixelFont::Index(Utf8::Next(text, pos));
    // Index 0 draws nothing but still moves x on, leaving a gap one character wide.
    if (g != 0) {
      SDL_Rect src{g * PixelFont::kAdvance, 0, PixelFont::kGlyphWidth, PixelFont::kGlyphHeight};
      SDL_Rect dst{x, y, PixelFont::kGlyphWidth * pixel, PixelFont::kGlyphHeight * pixel};
      SDL_RenderCopy(renderer_, t, &src, &dst);
      ++drawCalls_;
    }
    x += PixelFont::kAdvance * pixel;
  }
}

// Starts from the same value each time, so the same calls with the same arguments give the same
// signature.
void Canvas::BeginSignature() {
  signing_ = true;
  signature_ = 14695981039346656037ull;
}

// Drawing calls paint again from here on. Nothing from the signed calls was kept, so a frame that
// should show must be drawn once more.
uint64_t Canvas::EndSignature() {
  signing_ = false;
  return signature_;
}

// Hashes raw bytes in order, with the product wrapping at 64 bits. What is passed in should hold
// plain values with no padding or pointers, or equal drawings could sign differently.
void Canvas::Sign(const void* data, size_t bytes) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < bytes; ++i) signature_ = (signature_ ^ p[i]) * 1099511628211ull;
}
