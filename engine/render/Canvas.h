#pragma once
#include <SDL_render.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/render/ArtRaster.h"
#include "engine/render/Color.h"

struct Sprite;

// Draws into the 1280 x 720 layout of one SDL renderer, window or off-screen alike. It owns the
// textures made from the sprite sheets and the built-in font, and remakes them when sheets are added.
// On a GPU renderer every sheet sits in one atlas texture, so runs of sprites go out as one batch of
// triangles whatever sheets they come from; SDL's software
// renderer is fastest with plain copies, so there each sheet is kept ready at the whole-number scales
// and mirrorings in use, a sprite stretched to another size is kept at that size, and a sprite is one
// unscaled copy.
//
// The cameras draw between BeginWorld and EndWorld. There, pixel art that lands whole art pixels on the
// art grid (4 layout pixels to the art pixel, or a multiple) is drawn at art resolution by the CPU, a
// sixteenth of the pixels, and copied up to the layout by whole pixels; everything else (art made for
// another scale, turned sprites, small text) is drawn straight onto the layout in its turn, so the
// order of drawing is kept.
class Canvas {
 public:
  static constexpr int kWidth = 1280, kHeight = 720;
  static constexpr int kArtPixel = 4;  // layout pixels per art pixel of the world's pixel art
  static constexpr int kArtWidth = kWidth / kArtPixel, kArtHeight = kHeight / kArtPixel;

  explicit Canvas(SDL_Renderer* renderer);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  // The surface a software renderer draws into, when it is exactly the layout (1280 x 720, 32-bit RGB):
  // the art picture is then written into it directly instead of going up through a texture. Null when
  // there is none; the backends set it each frame, as a window's surface changes with its size.
  void SetLayoutPixels(SDL_Surface* pixels);

  // The camera pass. Inside it, sprites sized whole art pixels snap to the nearest art pixel, and fills
  // and text exactly on the art grid are drawn at art resolution too.
  void BeginWorld();
  void EndWorld();
  bool inWorld() const { return world_; }

  // The layout is to be this colour under whatever is drawn next. The clearing is left out when the
  // first thing drawn covers the whole layout anyway (a camera's background); the backends start frames so.
  void ClearWhenDrawn(Color colour);
  void Clear(Color colour);  // the whole layout
  void FillRect(const SDL_Rect& rect, Color colour);
  // dst in layout pixels; angle clockwise in degrees about pivot (relative to dst's corner).
  void DrawSprite(const Sprite& sprite, const SDL_Rect& dst, double angle, int pivotX, int pivotY, bool flipX,
                  bool flipY, Color tint);
  // Top-left at (x, y); pixel is the size of one font pixel.
  void DrawText(std::string_view text, int x, int y, int pixel, Color colour);

  // Pieces: pictures at art resolution kept by a drawer and put into the camera pass whole (a tile
  // layer's chunks). Between BeginPiece and EndPiece, DrawSprite draws into the piece instead, its dst
  // counted from the piece's top-left corner; EndPiece is false when something drawn could not go
  // into a piece as it would have gone into the art picture (soft edges, see-through tint, not on the
  // art grid), and the piece is then no stand-in for drawing each sprite. Only in the camera pass,
  // not while signing: BeginPiece is false otherwise.
  bool BeginPiece(ArtRaster& piece);
  bool EndPiece();
  // The part `from` (art pixels) of a piece with the piece's corner at layout (x, y), as drawing each
  // sprite into it there would have put it; false outside the camera pass or while signing.
  bool DrawPiece(const ArtRaster& piece, const SDL_Rect& from, int x, int y);
  bool takesPieces() const { return world_ && artOn_ && !signing_; }

  // Sends the drawing waiting (the batch of sprites, a clearing left for later); the backends call it
  // before presenting or reading back, and callers that draw with the renderer themselves before they do.
  void Flush();

  // A texture of a picture that is no sprite sheet (a downloaded icon), made on first use and kept while
  // its owner lives and its version stays the same; the canvas frees it with its own textures.
  SDL_Texture* PictureTexture(const std::weak_ptr<const char>& owner, SDL_Surface* pixels, uint64_t version);

  // Signing: between these, drawing touches no pixels and only works out a fingerprint of what it
  // would draw. Two frames with the same fingerprint look the same, so a window keeps the picture it
  // shows instead of drawing it again. Drawers that go to the renderer themselves sign what they draw.
  void BeginSignature();
  uint64_t EndSignature();
  bool signing() const { return signing_; }
  void Sign(const void* data, size_t bytes);
  void Sign(const SDL_Rect& r) { Sign(&r, sizeof r); }
  void Sign(Color c) { Sign(&c, sizeof c); }
  void Sign(uint64_t v) { Sign(&v, sizeof v); }

  bool software() const { return software_; }
  int drawCalls() const { return drawCalls_; }
  void ResetStats() { drawCalls_ = 0; }

 private:
  // Textures (and, for the art picture, pixels) of the sheets added since the last look.
  void TakeNewSheets();
  SDL_Texture* SheetTexture(int sheet);
  // The atlas of every sheet, remade when sheets are added; null when it would not fit a texture.
  SDL_Texture* Atlas();
  // The sheet at a whole-number scale, each sprite mirrored in its own place when asked.
  SDL_Texture* ReadyTexture(int sheet, int scale, bool flipX, bool flipY);
  // One sprite at any size (software renderer only); null when too big to keep.
  SDL_Texture* SizedTexture(const Sprite& sprite, int w, int h, bool flipX, bool flipY);
  SDL_Texture* MakeTexture(SDL_Surface* pixels);
  SDL_Texture* FontTexture();
  void Batch(SDL_Texture* texture, SDL_Rect src, const SDL_Rect& dst, double angle, int pivotX, int pivotY, bool flipX,
             bool flipY, Color tint);
  void SendBatch();
  // Onto the layout at full resolution.
  void Paint(const Sprite& sprite, const SDL_Rect& dst, double angle, int pivotX, int pivotY, bool flipX, bool flipY,
             Color tint);
  void DrawIntoPiece(const Sprite& sprite, const SDL_Rect& dst, double angle, int pivotX, int pivotY, bool flipX,
                     bool flipY, Color tint);
  void ClearNow();  // the clearing left for later, if any

  // Whether the art picture takes a drawing with these edges and alpha covering these art pixels.
  bool ToArt(bool hardEdged, uint8_t alpha, const SDL_Rect& covers);
  // Copies up what the art picture holds, so the next drawing can go onto the layout.
  void ToLayout();
  void CopyUp(const SDL_Rect& from, bool base);
  SDL_Texture* ArtTexture();  // the streaming texture the art picture goes up through

  SDL_Renderer* renderer_;
  SDL_Surface* direct_ = nullptr;
  bool software_ = false;
  std::vector<SDL_Texture*> sheets_;
  std::vector<SDL_Surface*> sheetPixels_;  // ARGB8888 copies for the art picture
  std::map<std::tuple<int, int, bool, bool>, SDL_Texture*> ready_;
  std::map<std::tuple<int, int, int, int, int, int, int, bool, bool>, SDL_Texture*> sized_;
  uint64_t revision_ = ~0ull;
  SDL_Texture* atlas_ = nullptr;
  std::vector<SDL_Point> atlasAt_;  // each sheet's corner in the atlas
  uint64_t atlasRevision_ = ~0ull;
  int atlasW_ = 1, atlasH_ = 1;
  SDL_Texture* font_ = nullptr;
  struct Picture {
    std::weak_ptr<const char> owner;
    uint64_t version;
    SDL_Texture* texture;
  };
  std::vector<Picture> pictures_;
  SDL_Texture* batchTexture_ = nullptr;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  int drawCalls_ = 0;
  bool signing_ = false;
  uint64_t signature_ = 0;
  bool clearPending_ = false;
  Color clearColour_{0, 0, 0, 255};

  // What the art picture holds that the layout does not have yet. Base: the opaque bottom of the
  // picture, copied over the whole layout. Overlay: drawing on a clear picture since the last copy,
  // blended up. Only fully clear or fully covered pixels go into an overlay, so blending it up once
  // gives what blending each drawing onto the layout would.
  enum class Layer { None, Base, Overlay };
  ArtRaster art_{kArtWidth, kArtHeight};
  SDL_Texture* artTexture_ = nullptr;
  bool artFailed_ = false;
  bool world_ = false;
  bool artOn_ = false;  // the art picture can reach the layout this pass
  Layer layer_ = Layer::None;
  SDL_Rect dirty_{};  // art pixels an overlay covers
  ArtRaster* piece_ = nullptr;
  bool pieceOk_ = false;
};
