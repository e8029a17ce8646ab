#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

class SpriteRenderer;
class Transform;
struct Sprite;

// The menu's scenery kept lightly alive: the clouds drift right and come back in from the left, and
// the hero stands idling, blinking now and then. Moves go by whole art pixels, so the picture changes
// only a few times a second and a standing menu stays as cheap to draw as a still one.
class MenuScenery : public Component {
 public:
  static constexpr float kCloudSpeed = 12;                       // layout units a second
  static constexpr float kSpanLeft = -800, kSpanRight = 800;     // a cloud past the right end comes back here
  static constexpr float kBlinkEvery = 3.2f, kBlinkFor = 0.16f;  // seconds

  std::vector<Transform*> clouds;  // children of the scenery, placed in layout units
  Ref<SpriteRenderer> hero;
  const Sprite* idle = nullptr;
  const Sprite* blink = nullptr;

 protected:
  void Start() override;
  void Frame(float dt) override;

 private:
  std::vector<float> startX_;
  float time_ = 0;
};
