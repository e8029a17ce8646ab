#pragma once
#include "core/MonoSingleton.h"

// The controller of the level being played. This part holds the saved progress every scene reads and
// writes through static accessors (each one a key of the current settings store, written at once)
// and the process-wide values of the run.
class ControlManager : public MonoSingleton<ControlManager> {
 public:
  // ---- Saved progress (may be called from any scene, also with no level loaded) ----

  static int GetCoin();
  static void SetCoin(int coinup);  // adds coinup to the saved total

  static int GetHeart();
  static void SetHeart(int _heart);  // adds _heart; below zero starts again from 3
  static void ResetHeart();          // score to 0, hearts to 3

  static int GetLevel(int level);  // 1 when unlocked; level 1 is unlocked from the start
  static void SetUnlookLevel(int level);

  static int GetHightLeveL();
  static void SetHightLeveL(int value);
  static int GetHightScore();
  static void SetHightScore(int score);

  static int GetStar();
  static void SetStar(int value);
  static int GetFlower();
  static void SetFlower(int value);
  static int GetRedMushroom();
  static void SetRedMushroom(int value);
  static int GetX2();
  static void SetX2(int value);
  static int GetIsGun();
  static void SetIsGun(int value);
  static int GetIsStateSmall();  // 1 when the hero carries big size
  static void SetIsStateSmall(int value);

  static int GetKillEnemy();
  static void SetKillEnemy();  // adds 1
  static int GetKillBoss();
  static void SetKillBoss();  // adds 1
  static int GetBoxHiden();
  static void SetBoxHident();  // adds 1

  static int GetFakeGame();
  static void SetFakeGame(int _value);

  // Volumes as they are heard: 0 while muted, else the saved setting.
  static float GetVolumeMusic();
  static float GetVolumeSound();
  // The saved settings (what the settings form shows and writes), whatever the mute.
  static float GetSavedVolumeMusic();
  static float GetSavedVolumeSound();
  static void SetVolumeMusic(float _volume);
  static void SetVolumeSound(float _volume);

  // The level-start and game-over mutes silence the volumes for this run only and never touch the
  // saved settings, so a run that ends while muted leaves the player's volumes as they were.
  static void SetMuteMusic(bool muted) { s_muteMusic = muted; }
  static void SetMuteSound(bool muted) { s_muteSound = muted; }
  static bool IsMuteMusic() { return s_muteMusic; }
  static bool IsMuteSound() { return s_muteSound; }

  // ---- Values of the run (process-wide, not saved) ----

  static inline int Score = 0;

 private:
  static inline bool s_muteMusic = false;
  static inline bool s_muteSound = false;
};
