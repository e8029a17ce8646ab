#pragma once
#include <SDL_render.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/render/Color.h"

struct Sprite;

// Draws into the 1280 x 720 layout of one SDL renderer, window or off-screen alike. It owns the
// textures made from the sprite sheets and the built-in font, and remakes them when sheets are added.
// On a GPU renderer every sheet sits in one atlas texture, so runs of sprites go out as one batch of
// triangles whatever sheets they come from; SDL's software
// renderer is fastest with plain copies, so there each sheet is kept ready at the whole-number scales
// and mirrorings in use, and a sprite is one unscaled copy.
class Canvas {
 public:
  static constexpr int kWidth = 1280, kHeight = 720;

  explicit Canvas(SDL_Renderer* renderer);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }

  void Clear(Color colour);  // the whole layout
  void FillRect(const SDL_Rect& rect, Color colour);
  // dst in layout pixels; angle clockwise in degrees about pivot (relative to dst's corner).
  void DrawSprite(const Sprite& sprite, const SDL_Rect& dst, double angle, int pivotX, int pivotY, bool flipX,
                  bool flipY, Color tint);
  // Top-left at (x, y); pixel is the size of one font pixel.
  void DrawText(std::string_view text, int x, int y, int pixel, Color colour);

  // Sends the batch of sprites waiting; the backends call it before presenting or reading back.
  void Flush();

  // A texture of a picture that is no sprite sheet (a downloaded icon), made on first use and kept while
  // its owner lives and its version stays the same; the canvas frees it with its own textures.
  SDL_Texture* PictureTexture(const std::weak_ptr<const char>& owner, SDL_Surface* pixels, uint64_t version);

  bool software() const { return software_; }
  int drawCalls() const { return drawCalls_; }
  void ResetStats() { drawCalls_ = 0; }

 private:
  SDL_Texture* SheetTexture(int sheet);
  // The atlas of every sheet, remade when sheets are added; null when it would not fit a texture.
  SDL_Texture* Atlas();
  // The sheet at a whole-number scale, each sprite mirrored in its own place when asked.
  SDL_Texture* ReadyTexture(int sheet, int scale, bool flipX, bool flipY);
  SDL_Texture* MakeTexture(SDL_Surface* pixels);
  SDL_Texture* FontTexture();
  void Batch(SDL_Texture* texture, SDL_Rect src, const SDL_Rect& dst, double angle, int pivotX, int pivotY,
             bool flipX, bool flipY, Color tint);

  SDL_Renderer* renderer_;
  bool software_ = false;
  std::vector<SDL_Texture*> sheets_;
  std::map<std::tuple<int, int, bool, bool>, SDL_Texture*> ready_;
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
};
