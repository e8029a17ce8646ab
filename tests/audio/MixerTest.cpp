#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/VoiceMixer.h"

namespace {
// With one value throughout, an output sample shows the gain whatever the playing position is.
AudioClip Constant(const char* name, float value, size_t frames = 4000) {
  return AudioClip(name, std::vector<float>(frames, value));
}

AudioClip Ramp(const char* name, size_t frames) {
  std::vector<float> s(frames);
  // The value shows the playing position: sample 500 is 0.25. It repeats every 1000 samples and
  // stays below 0.5, so two voices at full volume add up without clamping.
  for (size_t i = 0; i < frames; ++i) s[i] = static_cast<float>(i % 1000) / 2000.0f;
  return AudioClip(name, s);
}

std::vector<float> Pull(AudioMixer& mixer, int frames) {
  // Frames are interleaved, left then right: frame i is at 2 * i and 2 * i + 1. Rendering also
  // moves the voices on, so successive pulls continue where the last one stopped.
  std::vector<float> out(2 * static_cast<size_t>(frames));
  mixer.Render(out.data(), frames);
  return out;
}

AudioSource* MakeSource(World& w, const char* object, const AudioClip* clip, float volume = 1) {
  auto* s = w.CreateObject(object)->AddComponent<AudioSource>();
  s->setClip(clip);
  s->setVolume(volume);
  return s;
}

// Enough frames for a cut voice to fade out completely, with a few to spare.
constexpr int kPastFade = VoiceMixer::kFadeFrames + 8;
}  // namespace

TEST(VoiceMixer, VolumeScalesSamplesVoicesAddAndTheSumIsClamped) {
  AudioClip ramp = Ramp("ramp", 3000);
  VoiceMixer m;
  m.Start(0, &ramp, 0.5f, false);
  m.Start(1, &ramp, 0.25f, false);
  std::vector<float> out(2 * 400);
  m.Render(out.data(), 400);
  for (int i = 0; i < 400; i += 37) {
    EXPECT_NEAR(out[2 * i], ramp.Sample(i) * 0.75f, 1e-6f) << i;
    EXPECT_EQ(out[2 * i], out[2 * i + 1]);
  }
  m.setMasterVolume(0.5f);
  m.Render(out.data(), 400);
  // The first render used 400 frames, so index 100 here is sample 500. The gain is (0.5 + 0.25) *
  // 0.5 = 0.375, giving 0.25 * 0.375 = 0.09375.
  EXPECT_NEAR(out[2 * 100], ramp.Sample(500) * 0.375f, 1e-6f);

  AudioClip loud = Constant("loud", 0.8f);
  VoiceMixer sum;
  sum.Start(0, &loud, 1, false);
  sum.Start(1, &loud, 1, false);
  sum.Render(out.data(), 10);
  // 0.8 + 0.8 = 1.6 is cut to 1.
  EXPECT_EQ(out[0], 1.0f);
}

TEST(AudioSource, ANewClipCutsTheLastWhileTwoSourcesOverlap) {
  AudioClip a = Constant("a", 0.25f), b = Constant("b", -0.125f), c = Constant("c", 0.5f);
  World w;  // after its clips: the world stops their voices as it goes
  AudioMixer& mixer = w.Service<AudioMixer>();
  AudioSource* box = MakeSource(w, "audioBox", &a);
  AudioSource* enemy = MakeSource(w, "audioEnemy", &b);
  box->Play();
  enemy->Play();
  EXPECT_NEAR(Pull(mixer, 10)[0], 0.125f, 1e-4f);

  box->setClip(&c);
  EXPECT_FALSE(box->isPlaying());  // a different clip stops the old one at once
  box->Play();
  EXPECT_TRUE(box->isPlaying());
  std::vector<float> after = Pull(mixer, kPastFade + 10);
  EXPECT_NEAR(after[2 * (kPastFade + 5)], 0.5f - 0.125f, 1e-4f);
  EXPECT_EQ(mixer.VoicesTaken(), 2);

  AudioRecorder& rec = *mixer.recorder();
  EXPECT_EQ(rec.CountPlays("a", "audioBox"), 1);
  EXPECT_EQ(rec.CountPlays("c", "audioBox"), 1);
  EXPECT_EQ(rec.CountStops("audioBox"), 1) << rec.Describe();
  EXPECT_EQ(rec.CountStops("audioEnemy"), 0);
}

TEST(AudioSource, PlayRestartsFromTheStartAndVolumeFollowsAPlayingClip) {
  AudioClip ramp = Ramp("ramp", 3000);
  World w;  // after its clips: the world stops their voices as it goes
  AudioMixer& mixer = w.Service<AudioMixer>();
  AudioSource* music = MakeSource(w, "audioBG", &ramp, 1);
  music->Play();
  Pull(mixer, 600);
  music->Play();  // the same clip again: from its first sample, the old voice fading out beside it
  std::vector<float> out = Pull(mixer, kPastFade + 100);
  EXPECT_NEAR(out[2 * (kPastFade + 50)], ramp.Sample(kPastFade + 50), 1e-4f);

  music->setVolume(0.4f);
  out = Pull(mixer, VoiceMixer::kRampFrames + 100);
  int at = VoiceMixer::kRampFrames + 50;
  int played = kPastFade + 100 + at;
  EXPECT_NEAR(out[2 * at], ramp.Sample(played) * 0.4f, 1e-4f);
  music->setVolume(7);
  EXPECT_EQ(music->volume(), 1.0f);
}

TEST(AudioSource, OneShotsOverlapEachOtherAndThePlayingClip) {
  World w;
  AudioMixer& mixer = w.Service<AudioMixer>();
  AudioClip ramp = Ramp("ramp", 3000), hum = Constant("hum", 0.1f);
  AudioSource* player = MakeSource(w, "audioPlayer", &hum, 0.5f);
  player->Play();
  player->PlayOneShot(&ramp, 1);
  Pull(mixer, 10);
  player->PlayOneShot(&ramp, 2);  // scaled by the source's volume: 0.5 * 2
  std::vector<float> out = Pull(mixer, 100);
  for (int i : {0, 40, 99})
    EXPECT_NEAR(out[2 * i], 0.05f + 0.5f * ramp.Sample(10 + i) + 1.0f * ramp.Sample(i), 1e-4f) << i;
  EXPECT_EQ(mixer.recorder()->CountPlays("ramp", "audioPlayer"), 2);

  player->Play();                     // the clip starts again; the one-shots go on
  EXPECT_EQ(mixer.VoicesTaken(), 4);  // two one-shots, the old hum fading, the new hum
  player->Stop();
  Pull(mixer, kPastFade);
  EXPECT_EQ(mixer.VoicesTaken(), 0);
}

TEST(AudioSource, IsPlayingTurnsFalseWhenAClipEndsButNotWhenItLoops) {
  AudioClip tenth = Constant("tenth", 0.2f, AudioClip::kRate / 10);
  World w;  // after its clips: the world stops their voices as it goes
  AudioMixer& mixer = w.Service<AudioMixer>();
  AudioSource* once = MakeSource(w, "once", &tenth);
  AudioSource* looping = MakeSource(w, "looping", &tenth);
  looping->loop = true;
  once->Play();
  looping->Play();
  for (int i = 0; i < 5; ++i) w.Tick(1.0f / 60);
  EXPECT_TRUE(once->isPlaying());
  for (int i = 0; i < 2; ++i) w.Tick(1.0f / 60);
  EXPECT_FALSE(once->isPlaying());
  for (int i = 0; i < 60; ++i) w.Tick(1.0f / 60);
  EXPECT_TRUE(looping->isPlaying());
  const AudioEvent& last = mixer.recorder()->events().back();
  EXPECT_EQ(last.kind, AudioEvent::Kind::End);
  EXPECT_EQ(last.source, "once");
  EXPECT_NEAR(last.time, 5.0 / 60, 1e-6);  // seen as frame 6 begins, on frame 5's clock
}

TEST(AudioSource, SwitchedOffOrDestroyedSourcesFallSilent) {
  World w;
  AudioMixer& mixer = w.Service<AudioMixer>();
  // One second long, so the voices cannot run out by themselves before the count below; they must
  // have been silenced.
  AudioClip a = Constant("a", 0.3f, AudioClip::kRate);
  AudioSource* item = MakeSource(w, "audioItem", &a);
  AudioSource* box = MakeSource(w, "audioBox", &a);
  item->loop = true;
  item->Play();
  box->PlayOneShot(&a);
  item->gameObject().SetActive(false);
  EXPECT_FALSE(item->isPlaying());
  item->Play();  // a switched-off source stays silent
  EXPECT_FALSE(item->isPlaying());
  w.Destroy(&box->gameObject());
  w.Tick(1.0f / 60);
  Pull(mixer, kPastFade);
  EXPECT_EQ(mixer.VoicesTaken(), 0);

  item->gameObject().SetActive(true);
  item->Play();
  EXPECT_TRUE(item->isPlaying());
  item->setEnabled(false);
  EXPECT_FALSE(item->isPlaying());
}

TEST(AudioRecorder, KeepsSourceClipVolumeAndGameTime) {
  AudioClip stomp = Constant("stomp", 0.1f);
  World w;  // after its clips: the world stops their voices as it goes
  AudioMixer& mixer = w.Service<AudioMixer>();
  AudioSource* enemy = MakeSource(w, "Sounds", &stomp, 0.8f);
  enemy->name = "audioEnemy";
  AudioSource* unnamed = MakeSource(w, "Cannon", &stomp, 0.3f);
  for (int i = 0; i < 30; ++i) w.Tick(1.0f / 60);
  enemy->Play();
  unnamed->PlayOneShot(&stomp, 0.5f);
  mixer.PlayOneShot(&stomp, 0.6f);
  const AudioEvent* e = mixer.recorder()->LastPlay("stomp", "audioEnemy");
  ASSERT_NE(e, nullptr);
  EXPECT_FLOAT_EQ(e->volume, 0.8f);
  EXPECT_DOUBLE_EQ(e->time, w.time().time);
  EXPECT_EQ(e->kind, AudioEvent::Kind::Play);
  const AudioEvent* shot = mixer.recorder()->LastPlay("stomp", "Cannon");
  ASSERT_NE(shot, nullptr);
  EXPECT_FLOAT_EQ(shot->volume, 0.15f);
  EXPECT_EQ(shot->kind, AudioEvent::Kind::OneShot);
  EXPECT_EQ(mixer.recorder()->CountPlays("stomp"), 3);
  EXPECT_EQ(mixer.recorder()->CountPlays("stomp", "shared"), 1);
}

TEST(AudioMixer, WhenEveryVoiceIsTakenTheOldestOneShotGivesWayNotTheMusic) {
  World w;
  AudioMixer& mixer = w.Service<AudioMixer>();
  AudioClip a = Constant("a", 0.01f, AudioClip::kRate);
  AudioMixer::VoiceId music = mixer.Play(&a, 1, true, "audioBG");
  std::vector<AudioMixer::VoiceId> shots;
  // With the music this asks for kVoices + 3 voices, so three shots must give way: 0, 1 and 2. The
  // music is older than any of them but keeps its voice.
  for (int i = 0; i < VoiceMixer::kVoices + 2; ++i) shots.push_back(mixer.PlayOneShot(&a, 1));
  EXPECT_EQ(mixer.VoicesTaken(), VoiceMixer::kVoices);
  EXPECT_TRUE(mixer.IsPlaying(music));
  EXPECT_FALSE(mixer.IsPlaying(shots[0]));
  EXPECT_FALSE(mixer.IsPlaying(shots[2]));
  EXPECT_TRUE(mixer.IsPlaying(shots[3]));
  EXPECT_TRUE(mixer.IsPlaying(shots.back()));
  EXPECT_EQ(mixer.Play(nullptr, 1, false, "x"), 0u);  // an unset clip plays nothing
}

TEST(AudioMixer, TheDeviceOutputPlaysOrFallsBackSilentlyAndMixesNothingForTheDummyDriver) {
  World w;
  Log::ClearCaptured();
  AudioMixer mixer(w, AudioOutput::Device);
  ASSERT_TRUE(Log::Contains("audio: ")) << "one line says what became of the device";
  EXPECT_EQ(mixer.recorder(), nullptr);
  int made = 0;
  AudioClip blip("blip", AudioClip::kRate / 20, [&made] {
    ++made;
    return std::vector<float>(AudioClip::kRate / 20, 0.2f);
  });
  AudioMixer::VoiceId id = mixer.Play(&blip, 1, false, "test");
  EXPECT_TRUE(mixer.IsPlaying(id));
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  if (driver && std::string_view(driver) == "dummy") {
    // No one hears the dummy driver: nothing is synthesised and the frame clock times the clip.
    EXPECT_EQ(mixer.output(), AudioOutput::Recorder);
    EXPECT_EQ(made, 0);
  } else if (mixer.output() == AudioOutput::Device) {
    EXPECT_EQ(made, 1) << "made before the device's thread needs it";
  }
  // The device's thread, or the frame clock when no device opened, plays it to its end.
  for (int i = 0; i < 400 && mixer.IsPlaying(id); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    mixer.BeforeFrame(1.0f / 60);
  }
  EXPECT_FALSE(mixer.IsPlaying(id));
}

// A minute of music is made off the frame: its voice counts as playing at once and waits, silent,
// until the samples are there. Music no voice holds lets its samples go, but for the piece played
// before, so only what is heard or about to come back is kept. SDL's disk driver stands in for a
// sound card.
TEST(AudioMixer, MusicIsMadeOffTheFrameAndLetGoOnceNothingPlaysIt) {
  const std::string file = testing::TempDir() + "mixer_disk.raw";
  const char* before = std::getenv("SDL_AUDIODRIVER");
  const std::string previous = before ? before : "";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  {
    World w;
    AudioMixer mixer(w, AudioOutput::Device);
    if (mixer.output() != AudioOutput::Device) {
      if (before) setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
      GTEST_SKIP() << "no disk audio driver";
    }
    const AudioClip* castle = SoundBank::Get("castle");
    const AudioClip* cave = SoundBank::Get("underground");
    const AudioClip* water = SoundBank::Get("water");
    ASSERT_TRUE(castle && cave && water);
    ASSERT_FALSE(castle->made());
    auto waitFor = [&](const std::function<bool()>& done) {
      for (int i = 0; i < 3000 && !done(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        mixer.BeforeFrame(1.0f / 60);
      }
      return done();
    };
    AudioMixer::VoiceId voice = 0;
    for (const AudioClip* piece : {castle, cave, water}) {
      SCOPED_TRACE(piece->name());
      mixer.Stop(voice);
      voice = mixer.Play(piece, 1, true, "music");
      EXPECT_TRUE(mixer.IsPlaying(voice));
      EXPECT_TRUE(waitFor([&] { return piece->ready(); }));
      EXPECT_TRUE(mixer.IsPlaying(voice));
    }
    // The piece before is kept for a quick return (a level's tune after the star's); older ones go.
    EXPECT_TRUE(waitFor([&] { return !castle->made(); })) << "the castle's music was kept";
    EXPECT_TRUE(cave->made());
    EXPECT_TRUE(water->made());
    // Effects are made when played, as before.
    const AudioClip* jump = SoundBank::Get("jump");
    mixer.PlayOneShot(jump, 1);
    EXPECT_TRUE(jump->made());
  }
  if (before) setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");
  std::remove(file.c_str());
}
