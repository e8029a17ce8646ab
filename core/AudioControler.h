#pragma once
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/Ref.h"

class AudioClip;
class AudioSource;

enum class StateAudio { MusicMenu = 0, MusicPlay = 1 };

// Plays the game's music and effects on five sources: music, and four for effects grouped by who
// makes the sound, so that sounds of different makers overlap and a new one of the same maker cuts
// the last. Every play reads the volume as heard at that moment (the saved setting, or 0 while muted).
class AudioControler : public MonoSingleton<AudioControler> {
 public:
  Ref<AudioSource> audioBG;      // music
  Ref<AudioSource> audioPlayer;  // hero movement
  Ref<AudioSource> audioEnemy;   // enemy defeats
  Ref<AudioSource> audioBox;     // blocks, coins, growing and shrinking
  Ref<AudioSource> audioItem;    // deaths, pipes, the flag, level clear, items and pickups

  std::vector<const AudioClip*> listAudioBG;  // 0: menu music, 1: play music

  const AudioClip* auJump = nullptr;
  const AudioClip* auPlayerDie = nullptr;
  const AudioClip* auPlayerToBig = nullptr;
  const AudioClip* auPlayerEatGreenmush = nullptr;
  const AudioClip* auPlayerTosmall = nullptr;
  const AudioClip* auPlayerTodown = nullptr;
  const AudioClip* auFlagDrop = nullptr;
  const AudioClip* auLeverClear = nullptr;
  const AudioClip* auTrundlessdie = nullptr;
  const AudioClip* auTrundlessdieBullet = nullptr;
  const AudioClip* auBox = nullptr;
  const AudioClip* auBoxEatCoin = nullptr;
  const AudioClip* auBoxEatRedMushroom = nullptr;

  // Music.
  void PlayAudioBG(StateAudio eStateAudio);
  void PlayAudioBG(const AudioClip* _clip);
  void StopAudioBG();

  // Effects.
  void AudioJump();
  void PlaySoundPlayerDie();
  void PlaySoundPlayerZoomBig();
  void PlaySoundPlayerEatmushroom();
  void PlaySoundPlayerZoomSmall();
  void PlaySoundPlayerToDown();
  void PlaySoundFlagDrop();
  void PlaySoundLeverClear();
  void AudioTrundlessDie();
  void AudioTrundlessDieBullet();
  void PlaySoundBox();
  void PlaySoundBoxEatcoin();
  void PlaySoundBoxEatRedMushroom();

  // Makes the five sources on children of this object and gives every clip its sound from the bank
  // (a scene that wants other clips sets the fields afterwards).
  void SetUpDefaults();

 private:
  static void PlayEffect(AudioSource* source, const AudioClip* clip);
};
