#pragma once
#include <cstdint>
#include <string>

#include "engine/Ref.h"

class GameObject;
class Label;
class World;

// What the player sees and does while a replay plays in the window: Space pauses, Right (or '.')
// runs one frame, Up and Down make it faster and slower, Escape leaves; a bar along the bottom shows
// the time reached and the speed. It chooses only how many of the replay's frames run in a turn of
// the loop, never what is in them, so the run comes out the same. It also shows short notices over
// any scene (a replay that was refused, a run exported).
class ReplayWatch {
 public:
  static constexpr int kSpeeds[] = {1, 2, 4, 8};
  static constexpr double kNoticeSeconds = 5;

  // Builds the bar and the notice line, kept across scenes.
  void Attach(World& world);
  void Start(int64_t totalFrames);
  void Stop();
  bool watching() const { return watching_; }

  // A key of the watch while watching: true when it was one.
  bool HandleKey(int32_t keycode);
  // Escape was pressed: the caller ends the watch (once).
  bool TakeLeave();
  // The frames to run in this turn, `paced` frames of real time having passed.
  int Frames(int paced);
  // After the turn: the frame the replay reached, and the real time the turn took.
  void Update(int64_t played, double realSeconds);
  void Notice(const std::string& text);

  bool paused() const { return paused_; }
  int speed() const { return kSpeeds[speed_]; }

 private:
  Ref<Label> status_, notice_;
  int64_t total_ = 0;
  int speed_ = 0;
  bool paused_ = false;
  int steps_ = 0;
  bool watching_ = false;
  bool leave_ = false;
  double noticeLeft_ = 0;
};
