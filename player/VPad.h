#pragma once
#include <string_view>

class Input;

// The hero's reading of the sticks, keys and screen halves. On the phone build the screen's halves
// stand for the controls (left half: jump; right half: attack, and quick flicks for drop and use);
// elsewhere the named buttons and axes do.
class VPad {
 public:
  VPad() = delete;

  // True only in the refresh in which that axis crossed 0.8 in that direction.
  static inline bool IsPadRight = false, IsPadLeft = false, IsPadUp = false, IsPadDown = false;
  static inline float _fHorXPrev = 0, _fHorYPrev = 0;
  static constexpr float s_fGyroMovingOff = 0.1f;
  static constexpr float s_fBaseDistMaxOffset = 0.05f;
  static constexpr float s_fGyroFollowDist = 0.12f;
  static constexpr float s_fGyroBaseOffset = 0;
  // Layout units per second of a flick that counts as drop or use.
  static constexpr float kFlickSpeed = 2000;

  static void SetUp();
  static void Refresh();
  static float GetAxis(std::string_view name);
  static bool IsActionDrop();
  static bool IsActionJumpDown();
  static bool IsActionJump();
  static bool IsActionJumpUp();
  static bool IsActionAttack();
  static bool IsActionUse();

 private:
  static Input* Pad();
  static bool Phone(const Input& in);
};
