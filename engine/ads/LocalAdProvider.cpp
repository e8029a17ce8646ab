/*
 * Plays pretend ads on a timer, with a saved mode that can turn them off or make them fail. Show
 * and ShowHostInterstitial start a video, and BeforeFrame advances it until it finishes, unless
 * Skip ends it sooner. Both endings go through EndVideo, which starts the cooldown and queues the
 * result. Callbacks wait in due_ and are called only from BeforeFrame, so game code is never
 * entered from inside Show or Skip.
 */
#include "engine/ads/LocalAdProvider.h"

#include <SDL.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ads/AdVideoCard.h"
#include "engine/input/Input.h"
#include "engine/store/SettingsStore.h"

LocalAdProvider::LocalAdProvider(World& world) : AdService(world) {
  std::string saved = SettingsStore::Current().GetString(kModeKey, "on");
  if (auto m = ParseMode(saved)) {
    mode_ = *m;
  } else {
    Log::Error("ads: the saved mode '" + saved + "' is not on, off or fail; ads stay on");
  }
}

std::optional<LocalAdProvider::Mode> LocalAdProvider::ParseMode(std::string_view text) {
  if (text == "on") return Mode::On;
  if (text == "off") return Mode::Off;
  if (text == "fail") return Mode::Fail;
  return std::nullopt;
}

void LocalAdProvider::Initialize(const std::string& gameId, bool testMode) {
  if (mode_ == Mode::Off) {
    Log::Info("ads: off on this machine; not initialised");
    return;
  }
  if (!IsValidGameId(gameId)) {
    Log::Error("ads: the game identifier '" + gameId + "' is not 7 digits; not initialised");
    return;
  }
  // A repeated call keeps the first identifier and does not restart the loading time.
  if (initialized_) return;
  initialized_ = true;
  gameId_ = gameId;
  busyFor_ = kLoadSeconds;
  Log::Info("ads: local provider initialised for game " + gameId + (testMode ? " (test mode)" : ""));
}

bool LocalAdProvider::IsReady(std::string_view placement) const {
  // Loading and the cooldown share busyFor_, so either one makes every placement unavailable, as
  // does a video already playing.
  if (!initialized_ || mode_ == Mode::Off || video_ || busyFor_ > 0) return false;
  return placement.empty() || placement == kDefaultPlacement || placement == kRewardedPlacement;
}

void LocalAdProvider::Show(std::string_view placement, ResultCallback onResult) {
  if (!IsReady(placement)) {
    Log::Error("ads: placement '" + std::string(placement) + "' is not ready");
    // A refused show still reports Failed through the queue, so a caller waiting for its result is
    // not left hanging.
    Deliver(std::move(onResult), ShowResult::Failed);
    return;
  }
  if (mode_ == Mode::Fail) {
    Log::Info("ads: failing the show of '" + std::string(placement) + "' as asked");
    busyFor_ = kCooldownSeconds;
    Deliver(std::move(onResult), ShowResult::Failed);
    return;
  }
  StartVideo(placement.empty() ? kDefaultPlacement : placement, std::move(onResult));
}

bool LocalAdProvider::ShowHostInterstitial() {
  // The host's ad needs no Initialize and ignores the cooldown and the fail mode; only the off
  // mode or a running video stops it.
  if (mode_ == Mode::Off || video_) {
    Log::Info(mode_ == Mode::Off ? "ads: off; the host interstitial is not shown"
                                 : "ads: a video is playing; the host interstitial is not shown");
    return false;
  }
  StartVideo(kHostPlacement, {});
  return true;
}

bool LocalAdProvider::Skip() {
  if (!video_ || !video_->canSkip()) return false;
  EndVideo(ShowResult::Skipped);
  return true;
}

void LocalAdProvider::StartVideo(std::string_view placement, ResultCallback onResult) {
  video_ = Video{.placement = std::string(placement)};
  onResult_ = std::move(onResult);
  EnsureCard();
  TellInput(true);
}

void LocalAdProvider::EndVideo(ShowResult result) {
  video_.reset();
  busyFor_ = kCooldownSeconds;
  Deliver(std::move(onResult_), result);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly.
  onResult_ = {};
  TellInput(false);
}

void LocalAdProvider::Deliver(ResultCallback callback, ShowResult result) {
  // An empty callback is dropped here, so BeforeFrame can call each queued entry without checking.
  if (callback) due_.push_back({std::move(callback), result});
}

// A phone sends the game to the background while an ad covers it; doing the same here lets go of
// every key and touch the player was holding when the video started.
void LocalAdProvider::TellInput(bool covered) {
  Input* input = world_.FindService<Input>();
  if (!input) return;
  SDL_Event e{};
  e.type = covered ? SDL_APP_DIDENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
  input->HandleEvent(e);
}

void LocalAdProvider::EnsureCard() {
  if (card_) return;
  GameObject* object = world_.CreateObject("Ad video");
  // The object is made persistent so that scene changes do not take the card away, and later
  // videos reuse it.
  world_.DontDestroyOnLoad(object);
  object->AddComponent<AdVideoCard>();
  card_.Reset(object);
}

void LocalAdProvider::BeforeFrame(float realDelta) {
  // Results of the last frame first, so a callback never runs inside the call that caused it.
  auto due = std::move(due_);
  due_.clear();
  for (auto& d : due) d.callback(d.result);

  if (video_) {
    // Counts real time, so an ad keeps running while the game is paused with a time scale of 0. A
    // video that finishes here has its result delivered in the next frame, since due_ was already
    // emptied above.
    video_->elapsed += realDelta;
    if (video_->elapsed >= video_->duration) EndVideo(ShowResult::Finished);
  } else if (busyFor_ > 0) {
    busyFor_ -= realDelta;
  }
}
