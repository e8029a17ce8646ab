#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

class AudioSource;
class PixelText;

// Plays every clip of the sound bank in turn while its gallery page is shown: effects for a moment
// each, music for a few seconds, with the clip's name on the page.
class GallerySoundPlayer : public Component {
 public:
  std::vector<std::string> clips;
  Ref<PixelText> caption;
  float effectSeconds = 1.2f;
  float musicSeconds = 5.0f;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Frame(float dt) override;

 private:
  void PlayCurrent();
  AudioSource* source_ = nullptr;
  size_t current_ = 0;
  float left_ = 0;
};
