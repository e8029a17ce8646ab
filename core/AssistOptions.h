#pragma once

// The assists of the settings: a slower game, a hero the pits cannot take, and more hearts to start
// with. Kept in the settings store; all off by default. A level won with any of them on is marked as
// assisted and never becomes a best time.
class AssistOptions {
 public:
  static constexpr int kSpeeds[] = {100, 80, 60};
  static constexpr int kPlainHearts = 3, kAssistHearts = 5;

  // 100, 80 or 60; anything else a save holds reads as 100.
  static int SpeedPercent();
  static void SetSpeedPercent(int percent);
  // The next speed of the list after `percent`, round again after the last.
  static int NextSpeed(int percent);

  static bool SafePits();
  static void SetSafePits(bool on);

  // Switching them on tops the hearts up to kAssistHearts at once.
  static bool ExtraHearts();
  static void SetExtraHearts(bool on);
  // The hearts a fresh start (or one after a game over) gives.
  static int StartingHearts() { return ExtraHearts() ? kAssistHearts : kPlainHearts; }

  static bool Any() { return SpeedPercent() != 100 || SafePits() || ExtraHearts(); }
};
