#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/text/Translate.h"

class Label;
class World;

// Watches the save for the whole run. While what the game writes does not reach the disk (the file
// could not be opened, or the disk refuses writes) it tries again every few seconds, so a disk that
// has room again gets everything; and the first time it sees that, it tells the player once, briefly.
class SaveWatch : public Component {
 public:
  static constexpr float kRetrySeconds = 5.0f;
  static constexpr float kNoticeSeconds = 4.0f;
  static constexpr const char* kNotice = N_("Progress is not being saved");

  // Its own object, above every other screen and kept across scene loads.
  static SaveWatch* Attach(World& world);

  Ref<Label> notice;
  bool told() const { return told_; }

 protected:
  void Frame(float dt) override;

 private:
  float sinceRetry_ = 0;
  float shownFor_ = 0;
  bool told_ = false;
};
