/*
 * Turns requests for music and effects into playback: a method picks a source and a clip, takes
 * the volume from ControlManager and starts the source. The effect methods all go through
 * PlayEffect and differ just in the source and clip they hand it. SetUpDefaults makes the sources
 * and fills the clips, so it has to come before the first sound; a missing source turns a request
 * into nothing. The volume is read when a play starts, so a mute set later doesn't change what is
 * already sounding.
 */
#include "core/AudioControler.h"

#include "core/ControlManager.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"

void AudioControler::PlayAudioBG(StateAudio eStateAudio) {
  AudioSource* music = audioBG.get();
  if (!music) return;
  // MusicMenu gives entry 0; a state with another value falls to entry 1, the play music.
  size_t entry = eStateAudio == StateAudio::MusicMenu ? 0 : 1;
  // If the list is too short, the source keeps its present clip and plays that: with one clip
  // listed, MusicPlay asks for entry 1, 1 < 1 fails and setClip is skipped.
  if (entry < listAudioBG.size()) music->setClip(listAudioBG[entry]);
  music->setVolume(ControlManager::GetVolumeMusic());
  music->Play();
}

// The clip goes to the source as given; ControlManager's PlayMusic turns a null clip away before
// it calls this.
void AudioControler::PlayAudioBG(const AudioClip* _clip) {
  AudioSource* music = audioBG.get();
  if (!music) return;
  music->setClip(_clip);
  music->setVolume(ControlManager::GetVolumeMusic());
  music->Play();
}

void AudioControler::StopAudioBG() {
  if (AudioSource* music = audioBG.get(); music && music->isPlaying()) music->Stop();
}

void AudioControler::PlayEffect(AudioSource* source, const AudioClip* clip) {
  if (!source || !clip) return;  // an unset clip plays nothing
  source->setVolume(ControlManager::GetVolumeSound());
  source->setClip(clip);
  source->Play();
}

void AudioControler::AudioJump() { PlayEffect(audioPlayer.get(), auJump); }
void AudioControler::PlaySoundPlayerDie() { PlayEffect(audioItem.get(), auPlayerDie); }
void AudioControler::PlaySoundPlayerZoomBig() { PlayEffect(audioBox.get(), auPlayerToBig); }
void AudioControler::PlaySoundPlayerEatmushroom() { PlayEffect(audioItem.get(), auPlayerEatGreenmush); }
void AudioControler::PlaySoundPlayerZoomSmall() { PlayEffect(audioBox.get(), auPlayerTosmall); }
void AudioControler::PlaySoundPlayerToDown() { PlayEffect(audioItem.get(), auPlayerTodown); }
void AudioControler::PlaySoundFlagDrop() { PlayEffect(audioItem.get(), auFlagDrop); }
void AudioControler::PlaySoundLeverClear() { PlayEffect(audioItem.get(), auLeverClear); }
void AudioControler::AudioTrundlessDie() { PlayEffect(audioEnemy.get(), auTrundlessdie); }
void AudioControler::AudioTrundlessDieBullet() { PlayEffect(audioEnemy.get(), auTrundlessdieBullet); }
void AudioControler::PlaySoundBox() { PlayEffect(audioBox.get(), auBox); }
void AudioControler::PlaySoundBoxEatcoin() { PlayEffect(audioBox.get(), auBoxEatCoin); }
void AudioControler::PlaySoundBoxEatRedMushroom() { PlayEffect(audioItem.get(), auBoxEatRedMushroom); }

void AudioControler::SetUpDefaults() {
  auto source = [this](const char* name, bool loop) {
    GameObject* child = world().CreateObject(name, &transform());
    AudioSource* s = child->AddComponent<AudioSource>();
    s->name = name;
    s->loop = loop;
    return s;
  };
  audioBG = source("audioBG", true);
  audioPlayer = source("audioPlayer", false);
  audioEnemy = source("audioEnemy", false);
  audioBox = source("audioBox", false);
  audioItem = source("audioItem", false);

  // The order matters: PlayAudioBG picks by position, menu at 0 and play at 1.
  listAudioBG = {SoundBank::Get("menu"), SoundBank::Get("overworld")};
  auJump = SoundBank::Get("jump");
  auPlayerDie = SoundBank::Get("die");
  auPlayerToBig = SoundBank::Get("grow");
  auPlayerEatGreenmush = SoundBank::Get("powerup");
  auPlayerTosmall = SoundBank::Get("shrink");
  auPlayerTodown = SoundBank::Get("pipe");
  auFlagDrop = SoundBank::Get("flag");
  auLeverClear = SoundBank::Get("clear");
  auTrundlessdie = SoundBank::Get("stomp");
  auTrundlessdieBullet = SoundBank::Get("hit");
  auBox = SoundBank::Get("bump");
  auBoxEatCoin = SoundBank::Get("coin");
  auBoxEatRedMushroom = SoundBank::Get("item_appear");
}
