#pragma once
#include <cstdint>

enum class Clock { Game, Real };

// The clocks of one world. Game time is real time times the time scale and the game speed; steps are
// cut from it.
struct GameTime {
  double time = 0;          // game clock, seconds
  double unscaledTime = 0;  // real clock, seconds
  double fixedTime = 0;     // game clock at the last step
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float gameSpeed = 1;  // the player's choice, beside the game's own time scale
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 0.25f;  // a stall never replays more than this much game time
  int64_t frameCount = 0;
  int64_t stepCount = 0;
  double Now(Clock c) const { return c == Clock::Game ? time : unscaledTime; }
};
