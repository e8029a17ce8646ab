#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/render/Color.h"
#include "engine/ui/Widget.h"

struct SDL_Surface;

// A picture from bytes that came from elsewhere (a downloaded icon): PNG or JPEG, decoded once and
// shown in its box. Bytes that are not a picture leave it empty, with a log line.
class TextureWidget : public Widget {
 public:
  TextureWidget() = default;
  ~TextureWidget() override;

  Color color{255, 255, 255, 255};
  bool preserveAspect = true;  // fits inside the box instead of stretching over it

  bool LoadFromBytes(const void* data, size_t size);
  bool LoadFromBytes(std::string_view bytes) { return LoadFromBytes(bytes.data(), bytes.size()); }
  void Clear();
  bool hasPicture() const { return surface_ != nullptr; }
  int pictureWidth() const;
  int pictureHeight() const;

  void Draw(UiPainter& painter, const UiFrame& frame) override;

 private:
  SDL_Surface* surface_ = nullptr;
  uint64_t version_ = 0;
};
