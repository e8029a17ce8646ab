#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/AudioControler.h"
#include "core/ControlManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "tests/support/FreshSavedProgress.h"

namespace {

// A sound controller with its five sources and one short clip per field, named after the field.
class Sound : public testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    world_.MakeCurrent();
    GameObject* g = world_.CreateObject("AudioControler");
    sound_ = g->AddComponent<AudioControler>();
    auto source = [&](const char* name) {
      auto* s = world_.CreateObject(name, &g->transform())->AddComponent<AudioSource>();
      return s;
    };
    sound_->audioBG = source("audioBG");
    sound_->audioPlayer = source("audioPlayer");
    sound_->audioEnemy = source("audioEnemy");
    sound_->audioBox = source("audioBox");
    sound_->audioItem = source("audioItem");
    // Each clip is 44100 samples of a constant 0.1, long enough to be still playing after a tick
    // of a sixtieth of a second. "water" belongs to no controller field; it is for the music call
    // that takes a clip directly.
    for (const char* name : {"menu", "play", "auJump", "auPlayerDie", "auPlayerToBig", "auPlayerEatGreenmush",
                             "auPlayerTosmall", "auPlayerTodown", "auFlagDrop", "auLeverClear", "auTrundlessdie",
                             "auTrundlessdieBullet", "auBox", "auBoxEatCoin", "auBoxEatRedMushroom", "water"})
      clips_.push_back(std::make_unique<AudioClip>(name, std::vector<float>(44100, 0.1f)));
    // A name that is not in the list gives null, which the controller treats as an unset clip and
    // does not play.
    auto clip = [&](const char* name) -> const AudioClip* {
      for (auto& c : clips_)
        if (c->name() == name) return c.get();
      return nullptr;
    };
    // The order matters: the first entry answers to MusicMenu and the second to MusicPlay.
    sound_->listAudioBG = {clip("menu"), clip("play")};
    sound_->auJump = clip("auJump");
    sound_->auPlayerDie = clip("auPlayerDie");
    sound_->auPlayerToBig = clip("auPlayerToBig");
    sound_->auPlayerEatGreenmush = clip("auPlayerEatGreenmush");
    sound_->auPlayerTosmall = clip("auPlayerTosmall");
    sound_->auPlayerTodown = clip("auPlayerTodown");
    sound_->auFlagDrop = clip("auFlagDrop");
    sound_->auLeverClear = clip("auLeverClear");
    sound_->auTrundlessdie = clip("auTrundlessdie");
    sound_->auTrundlessdieBullet = clip("auTrundlessdieBullet");
    sound_->auBox = clip("auBox");
    sound_->auBoxEatCoin = clip("auBoxEatCoin");
    sound_->auBoxEatRedMushroom = clip("auBoxEatRedMushroom");
    water_ = clip("water");
    // Two different values, so that using the music volume for an effect, or the reverse, shows up
    // as a wrong number.
    ControlManager::SetVolumeMusic(0.7f);
    ControlManager::SetVolumeSound(0.4f);
  }
  AudioRecorder& record() { return *world_.Service<AudioMixer>().recorder(); }

  // Members are destroyed in reverse order of declaration, so this must stay above world_. The
  // unique_ptr elements keep the clips at fixed addresses while the vector grows, and the
  // controller holds plain pointers to them.
  std::vector<std::unique_ptr<AudioClip>> clips_;  // outlive the world that plays them
  World world_;
  FreshSavedProgress progress_;
  AudioControler* sound_ = nullptr;
  const AudioClip* water_ = nullptr;
};

struct EffectCase {
  // A plain function pointer, so the lambdas in the table must not capture anything.
  void (*play)(AudioControler&);
  const char* clip;
  const char* source;
};

TEST_F(Sound, EveryEffectPlaysItsClipOnItsSourceAtTheVolumeHeardAtThatMoment) {
  // The source cannot be told from the method's name: dying plays on audioItem, while growing and
  // shrinking play on audioBox. It matters because a new sound cuts the one before it on the same
  // source, so moving an effect changes what it interrupts.
  const EffectCase cases[] = {
      {[](AudioControler& a) { a.AudioJump(); }, "auJump", "audioPlayer"},
      {[](AudioControler& a) { a.PlaySoundPlayerDie(); }, "auPlayerDie", "audioItem"},
      {[](AudioControler& a) { a.PlaySoundPlayerZoomBig(); }, "auPlayerToBig", "audioBox"},
      {[](AudioControler& a) { a.PlaySoundPlayerEatmushroom(); }, "auPlayerEatGreenmush", "audioItem"},
      {[](AudioControler& a) { a.PlaySoundPlayerZoomSmall(); }, "auPlayerTosmall", "audioBox"},
      {[](AudioControler& a) { a.PlaySoundPlayerToDown(); }, "auPlayerTodown", "audioItem"},
      {[](AudioControler& a) { a.PlaySoundFlagDrop(); }, "auFlagDrop", "audioItem"},
      {[](AudioControler& a) { a.PlaySoundLeverClear(); }, "auLeverClear", "audioItem"},
      {[](AudioControler& a) { a.AudioTrundlessDie(); }, "auTrundlessdie", "audioEnemy"},
      {[](AudioControler& a) { a.AudioTrundlessDieBullet(); }, "auTrundlessdieBullet", "audioEnemy"},
      {[](AudioControler& a) { a.PlaySoundBox(); }, "auBox", "audioBox"},
      {[](AudioControler& a) { a.PlaySoundBoxEatcoin(); }, "auBoxEatCoin", "audioBox"},
      {[](AudioControler& a) { a.PlaySoundBoxEatRedMushroom(); }, "auBoxEatRedMushroom", "audioItem"},
  };
  for (const EffectCase& c : cases) {
    SCOPED_TRACE(c.clip);
    // Muted (a level intro): played, but silent.
    ControlManager::SetMuteSound(true);
    c.play(*sound_);
    // A muted effect is still started and recorded, with volume 0, so the play must be found here
    // and not be absent.
    const AudioEvent* muted = record().LastPlay(c.clip, c.source);
    ASSERT_NE(muted, nullptr) << record().Describe();
    EXPECT_EQ(muted->volume, 0.0f);
    // The next one after the unmute is heard at the saved volume, which the mute never touched.
    ControlManager::SetMuteSound(false);
    c.play(*sound_);
    EXPECT_FLOAT_EQ(record().LastPlay(c.clip, c.source)->volume, 0.4f);
    // One muted play and one heard. The count is exact because no two cases share a clip.
    EXPECT_EQ(record().CountPlays(c.clip), 2);
  }
  // Read after all the muting and unmuting, to show that the stored setting still has the
  // fixture's value.
  EXPECT_FLOAT_EQ(ControlManager::GetSavedVolumeSound(), 0.4f);
}

TEST_F(Sound, OneSourceCutsItsLastSoundWhileDifferentSourcesOverlap) {
  sound_->PlaySoundBox();
  world_.Tick(1.0f / 60);
  sound_->PlaySoundBox();  // a second bump restarts the knock on the same source
  EXPECT_EQ(record().CountPlays("auBox", "audioBox"), 2);
  EXPECT_TRUE(sound_->audioBox->isPlaying());

  sound_->AudioTrundlessDie();
  sound_->PlaySoundBoxEatcoin();  // the coin cuts the knock, not the stomp
  world_.Tick(1.0f / 60);
  // The stomp is on audioEnemy and so survives both the coin sound and the tick.
  EXPECT_TRUE(sound_->audioEnemy->isPlaying());
  EXPECT_TRUE(sound_->audioBox->isPlaying());
  EXPECT_EQ(sound_->audioBox->clip()->name(), "auBoxEatCoin");

  sound_->auBox = nullptr;  // an unset clip plays nothing and leaves the source alone
  sound_->PlaySoundBox();
  EXPECT_EQ(sound_->audioBox->clip()->name(), "auBoxEatCoin");
  // Still the two plays from the start of the test, so the call with the null clip recorded
  // nothing.
  EXPECT_EQ(record().CountPlays("auBox"), 2);
}

TEST_F(Sound, MusicRestartsFromTheTopAtTheSavedMusicVolumeOfTheMoment) {
  sound_->PlayAudioBG(StateAudio::MusicMenu);
  world_.Tick(0.5f);
  sound_->PlayAudioBG(StateAudio::MusicMenu);  // already playing: again from the beginning
  EXPECT_EQ(record().CountPlays("menu", "audioBG"), 2);
  EXPECT_FLOAT_EQ(record().LastPlay("menu")->volume, 0.7f);

  sound_->audioBG->setVolume(0);  // a pause sets the source directly ...
  // Changed while the source is silent. The 0.2 expected below shows that starting music reads the
  // setting again and does not keep the source's 0 or the earlier 0.7.
  ControlManager::SetVolumeMusic(0.2f);
  sound_->PlayAudioBG(StateAudio::MusicPlay);  // ... until the next music operation
  EXPECT_EQ(sound_->audioBG->clip()->name(), "play");
  EXPECT_FLOAT_EQ(sound_->audioBG->volume(), 0.2f);

  ControlManager::SetMuteMusic(true);
  // Muted music is started and keeps running at volume 0, and the source's clip still changes.
  sound_->PlayAudioBG(water_);
  EXPECT_EQ(sound_->audioBG->clip(), water_);
  EXPECT_EQ(sound_->audioBG->volume(), 0.0f);
  EXPECT_TRUE(sound_->audioBG->isPlaying());

  // Changing tracks earlier may have recorded stops too, so only the difference from here on is
  // checked.
  const int stops = record().CountStops("audioBG");
  sound_->StopAudioBG();
  EXPECT_FALSE(sound_->audioBG->isPlaying());
  EXPECT_EQ(record().CountStops("audioBG"), stops + 1);
  sound_->StopAudioBG();  // stopping what is not playing does nothing
  EXPECT_EQ(record().CountStops("audioBG"), stops + 1);
}

TEST_F(Sound, TheDefaultSetUpGivesEverySourceAndEveryClipFromTheSoundBank) {
  GameObject* g = world_.CreateObject("Defaults");
  auto* fresh = g->AddComponent<AudioControler>();
  fresh->SetUpDefaults();
  for (AudioSource* s : {fresh->audioBG.get(), fresh->audioPlayer.get(), fresh->audioEnemy.get(), fresh->audioBox.get(),
                         fresh->audioItem.get()})
    ASSERT_NE(s, nullptr);
  EXPECT_TRUE(fresh->audioBG->loop);
  ASSERT_EQ(fresh->listAudioBG.size(), 2u);
  for (const AudioClip* c :
       {fresh->listAudioBG[0], fresh->listAudioBG[1], fresh->auJump, fresh->auPlayerDie, fresh->auPlayerToBig,
        fresh->auPlayerEatGreenmush, fresh->auPlayerTosmall, fresh->auPlayerTodown, fresh->auFlagDrop,
        fresh->auLeverClear, fresh->auTrundlessdie, fresh->auTrundlessdieBullet, fresh->auBox, fresh->auBoxEatCoin,
        fresh->auBoxEatRedMushroom})
    EXPECT_NE(c, nullptr);
  EXPECT_TRUE(fresh->listAudioBG[0]->music());
  fresh->PlaySoundBoxEatcoin();
  EXPECT_NE(record().LastPlay("coin", "audioBox"), nullptr) << record().Describe();
}

}  // namespace
