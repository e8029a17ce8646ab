#pragma once
#include <vector>

#include "engine/Component.h"

struct Sprite;
class SpriteRenderer;

// Shows the frames of one animation in turn on its object's sprite renderer, at a steady rate.
class GalleryFlipbook : public Component {
 public:
  std::vector<const Sprite*> frames;
  float framesPerSecond = 8;

 protected:
  void Start() override;
  void Frame(float dt) override;

 private:
  SpriteRenderer* renderer_ = nullptr;
  float clock_ = 0;
};
