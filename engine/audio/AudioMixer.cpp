/*
 * Starts, stops and tracks a world's voices on top of a VoiceMixer, which does the sounding. Each
 * core voice has a Slot beside it with the main thread's view: who plays what, and whether it
 * still counts as playing. Start fills a slot and hands out an id, the other calls find the slot
 * again through SlotOf, and CollectEnded marks the slots whose voices have run out. With a device
 * open, its callback moves the voices; otherwise the frame clock does, or whoever calls Render.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundBank.h"
#include "engine/platform/HelperThreads.h"

namespace {
AudioOutput g_defaultOutput = AudioOutput::Recorder;
// A voice id holds its slot in the low 8 bits and the slot's generation in the 24 above: slot 5 in
// generation 3 is 3 * 256 + 5 = 773.
constexpr int kSlotBits = 8;
}  // namespace

// Holds the device's lock for a scope. A null device is fine: no audio thread runs then.
class AudioMixer::Guard {
 public:
  explicit Guard(AudioDevice* device) : device_(device) {
    if (device_) device_->Lock();
  }
  ~Guard() {
    if (device_) device_->Unlock();
  }
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;

 private:
  AudioDevice* device_;
};

void AudioMixer::SetDefaultOutput(AudioOutput output) { g_defaultOutput = output; }
AudioOutput AudioMixer::DefaultOutput() { return g_defaultOutput; }

AudioMixer::AudioMixer(World& world) : AudioMixer(world, g_defaultOutput) {}

AudioMixer::AudioMixer(World& world, AudioOutput output) : WorldSystem(world) {
  if (output == AudioOutput::Recorder) {
    recorder_ = std::make_unique<AudioRecorder>();
    return;
  }
  device_ = std::make_unique<AudioDevice>(core_);
  if (device_->Open()) {
    Log::Info("audio: " + device_->driver() + " device open");
    core_.setMakesClips(false);
    SoundBank::Shared().MakeAllSoon();
  } else {
    Log::Info("audio: no sound device (" + device_->error() + "), playing silently");
    // From here on a non-null device_ means an open one, which the rest of the class relies on.
    // With recorder_ null as well, Record does nothing and the frame clock moves the voices.
    device_.reset();
  }
}

AudioMixer::~AudioMixer() {
  // Destroying a thread that is still joinable ends the program. This waits for music still being
  // made.
  for (Maker& m : makers_) m.thread.join();
}

AudioOutput AudioMixer::output() const { return device_ ? AudioOutput::Device : AudioOutput::Recorder; }

void AudioMixer::setMasterVolume(float volume) {
  Guard lock(device_.get());
  core_.setMasterVolume(std::max(volume, 0.0f));
}

AudioMixer::VoiceId AudioMixer::Play(const AudioClip* clip, float volume, bool loop, std::string_view who,
                                     uint64_t owner) {
  return Start(clip, volume, loop, false, who, owner);
}

AudioMixer::VoiceId AudioMixer::PlayOneShot(const AudioClip* clip, float volume, std::string_view who, uint64_t owner) {
  return Start(clip, volume, false, true, who, owner);
}

// Makes the samples ready first, then takes a slot and starts the voice under the lock, and last
// fills in the main thread's Slot. Making them outside the lock keeps a slow clip from holding up
// the audio callback.
AudioMixer::VoiceId AudioMixer::Start(const AudioClip* clip, float volume, bool loop, bool oneShot,
                                      std::string_view who, uint64_t owner) {
  if (!clip) return 0;
  volume = std::max(volume, 0.0f);
  // The last two pieces are kept made: a level's tune comes back at once after the star's or the water's.
  if (clip->music() && clip != recentMusic_[0]) recentMusic_ = {clip, recentMusic_[0]};
  // Made here or on a helper, never on the device's thread, where the time would be heard as a gap. A
  // minute of music takes a while: its voice waits silent for it rather than the frame.
  if (device_ && !clip->ready()) {
    if (clip->music() && HelperThreads() > 0) {
      // Joins helpers that have finished. The flag is the last thing a helper sets, so the join
      // hardly waits.
      makers_.erase(std::remove_if(makers_.begin(), makers_.end(),
                                   [](Maker& m) {
                                     if (!m.done->load()) return false;
                                     m.thread.join();
                                     return true;
                                   }),
                    makers_.end());
      // Shared by the thread and its Maker entry, so the flag stays valid while entries move about
      // in the vector.
      auto done = std::make_shared<std::atomic<bool>>(false);
      makers_.push_back({std::thread([clip, done] {
                           clip->samples();
                           done->store(true);
                         }),
                         done});
    } else {
      clip->samples();
    }
  }
  int slot;
  {
    // One lock over both steps, so the callback cannot run between an old voice being killed and
    // the new one starting.
    Guard lock(device_.get());
    slot = TakeSlot();
    core_.Start(slot, clip, volume, loop);
  }
  Slot& s = slots_[slot];
  // Generations run from 1 to 2^24 - 1 and then start over at 1. Skipping 0 keeps slot 0 from ever
  // producing the id 0, which means no voice.
  s.generation = s.generation + 1 >= (1u << (32 - kSlotBits)) ? 1 : s.generation + 1;
  s.playing = clip->frames() > 0;
  s.loop = loop;
  s.oneShot = oneShot;
  s.owner = owner;
  s.order = ++order_;
  s.clip = clip;
  s.volume = volume;
  s.who.assign(who);
  Record(oneShot ? AudioEvent::Kind::OneShot : AudioEvent::Kind::Play, s);
  // An empty clip is over as soon as it starts: the record gets its play and its end, and the
  // returned id does not count as playing.
  if (!s.playing) Record(AudioEvent::Kind::End, s);
  return (s.generation << kSlotBits) | static_cast<uint32_t>(slot);
}

void AudioMixer::ReleaseIdleMusic() {
  SoundBank::Shared().ReleaseMusic([this](const AudioClip* clip) {
    // True keeps the clip's samples. Taken is asked rather than playing, because a stopped voice
    // may still be fading out and reading them.
    if (clip == recentMusic_[0] || clip == recentMusic_[1]) return true;
    for (int i = 0; i < VoiceMixer::kVoices; ++i)
      if (core_.Taken(i) && slots_[i].clip == clip) return true;
    return false;
  });
}

// Called under the lock. A free voice if there is one, else the oldest one-shot, else the oldest sound
// that does not loop, else the oldest of all.
int AudioMixer::TakeSlot() {
  int free = core_.FirstFree();
  if (free >= 0) return free;
  int best = -1;
  int bestRank = 3;
  for (int i = 0; i < VoiceMixer::kVoices; ++i) {
    const Slot& s = slots_[i];
    // Lower ranks go first, and the lower order, the older sound, breaks ties. Among a loop of
    // order 3 and one-shots of orders 7 and 5, the one-shot of order 5 goes. Rank -1 is a voice
    // already stopped or ended that the core has not freed yet.
    int rank = !s.playing ? -1 : s.oneShot ? 0 : !s.loop ? 1 : 2;
    if (best < 0 || rank < bestRank || (rank == bestRank && s.order < slots_[best].order)) {
      best = i;
      bestRank = rank;
    }
  }
  if (slots_[best].playing) {
    slots_[best].playing = false;
    // Recorded before Start overwrites the slot, while it still names the sound that was cut off.
    Record(AudioEvent::Kind::Stop, slots_[best]);
  }
  core_.Kill(best);
  return best;
}

// Turns an id back into its slot, or -1 once the sound has ended or the slot has been reused: 773
// gives slot 5, and counts only while that slot is playing in generation 3. Callers may therefore
// keep old ids.
int AudioMixer::SlotOf(VoiceId voice) const {
  if (!voice) return -1;
  int slot = static_cast<int>(voice & ((1u << kSlotBits) - 1));
  if (slot >= VoiceMixer::kVoices) return -1;
  const Slot& s = slots_[slot];
  return s.playing && s.generation == voice >> kSlotBits ? slot : -1;
}

void AudioMixer::Stop(VoiceId voice) {
  int slot = SlotOf(voice);
  if (slot < 0) return;
  Guard lock(device_.get());
  StopSlot(slot, AudioEvent::Kind::Stop);
}

void AudioMixer::StopOwner(uint64_t owner) {
  // Owner 0 marks voices without an owner; they are not a group to be stopped together.
  if (!owner) return;
  Guard lock(device_.get());
  for (int i = 0; i < VoiceMixer::kVoices; ++i)
    if (slots_[i].playing && slots_[i].owner == owner) StopSlot(i, AudioEvent::Kind::Stop);
}

// Called under the lock. The slot stops counting as playing at once, though the core may hold the
// voice until its fade is over.
void AudioMixer::StopSlot(int slot, AudioEvent::Kind kind) {
  core_.Stop(slot);
  slots_[slot].playing = false;
  Record(kind, slots_[slot]);
}

void AudioMixer::SetVolume(VoiceId voice, float volume) {
  int slot = SlotOf(voice);
  if (slot < 0) return;
  volume = std::max(volume, 0.0f);
  slots_[slot].volume = volume;
  Guard lock(device_.get());
  core_.SetVolume(slot, volume);
}

bool AudioMixer::IsPlaying(VoiceId voice) const { return SlotOf(voice) >= 0; }

int AudioMixer::VoicesTaken() const {
  Guard lock(device_.get());
  int n = 0;
  for (int i = 0; i < VoiceMixer::kVoices; ++i) n += core_.Taken(i);
  return n;
}

void AudioMixer::Render(float* stereo, int frames) {
  if (device_) {
    // The device's callback is already moving the voices; rendering here too would take samples
    // away from it.
    std::fill(stereo, stereo + 2 * frames, 0.0f);
    return;
  }
  pulled_ = true;
  core_.Render(stereo, frames);
  CollectEnded();
}

void AudioMixer::BeforeFrame(float realDelta) {
  if (!device_ && !pulled_) {
    // Whole frames go to the voices and the rest is carried over, so rounding does not add up:
    // 0.0167 s is 736.47 frames, of which 736 are played and 0.47 waits for the next call.
    clock_ += static_cast<double>(realDelta) * AudioClip::kRate;
    int frames = static_cast<int>(clock_);
    clock_ -= frames;
    if (frames > 0) core_.Advance(frames);
  }
  CollectEnded();
}

// The point where a voice that ran out stops counting as playing. The lock is held to the end
// because ReleaseIdleMusic, too, needs the voices to stay put.
void AudioMixer::CollectEnded() {
  Guard lock(device_.get());
  for (int i = 0; i < VoiceMixer::kVoices; ++i) {
    Slot& s = slots_[i];
    if (s.playing && !core_.Sounding(i)) {
      s.playing = false;
      Record(AudioEvent::Kind::End, s);
    }
  }
  // Music stopped and faded out lets its samples go: only what is heard is kept.
  if (device_) ReleaseIdleMusic();
}

void AudioMixer::Record(AudioEvent::Kind kind, const Slot& slot) {
  // Events are kept only with a recorder. They are stamped with the world's clock, not with the
  // audio position.
  if (!recorder_) return;
  recorder_->Add(
      {kind, slot.who, slot.clip ? slot.clip->name() : std::string(), slot.volume, slot.loop, world_.time().time});
}
