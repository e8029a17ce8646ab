#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Ref.h"
#include "engine/ads/AdService.h"

class GameObject;

// The ad service on machines without one: it "plays" a short full-screen video of our own (drawn by
// AdVideoCard) so a desktop player sees every branch a phone player would. After Initialize the
// placements are ready after a short load; while a video plays and for a moment after it, nothing is
// ready. The mode comes from the saved setting "ads_mode" (the --ads flag overrides it): on, off (no
// ad service at all) or fail (everything loads, every show fails). All timing is on the real clock,
// so a paused game (time scale 0) still sees its ad to the end.
class LocalAdProvider : public AdService {
 public:
  enum class Mode { On, Off, Fail };
  static constexpr const char* kModeKey = "ads_mode";
  static constexpr const char* kHostPlacement = "host";  // the host application's own interstitial
  static constexpr float kLoadSeconds = 1.5f;            // from Initialize to ready
  static constexpr float kCooldownSeconds = 3.0f;        // not ready again for this long after a show
  static constexpr float kVideoSeconds = 8.0f;
  static constexpr float kSkipAfterSeconds = 3.0f;

  // What is on screen while a video plays.
  struct Video {
    std::string placement;
    float elapsed = 0;
    float duration = kVideoSeconds;
    float skipAfter = kSkipAfterSeconds;
    float remaining() const { return duration > elapsed ? duration - elapsed : 0; }
    bool canSkip() const { return elapsed >= skipAfter; }
  };

  explicit LocalAdProvider(World& world);

  bool isSupported() const override { return mode_ != Mode::Off; }
  bool isInitialized() const override { return initialized_; }
  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsReady(std::string_view placement = {}) const override;
  void Show(std::string_view placement = {}, ResultCallback onResult = {}) override;

  // The host application's interstitial: the same card, no result. False when ads are off or a
  // video is already playing.
  bool ShowHostInterstitial();

  bool isShowing() const { return video_.has_value(); }
  const Video* video() const { return video_ ? &*video_ : nullptr; }
  // Ends the video as skipped, once skipping is offered; false before that.
  bool Skip();

  Mode mode() const { return mode_; }
  void SetMode(Mode mode) { mode_ = mode; }
  static std::optional<Mode> ParseMode(std::string_view text);
  const std::string& gameId() const { return gameId_; }

  void BeforeFrame(float realDelta) override;

 private:
  void StartVideo(std::string_view placement, ResultCallback onResult);
  void EndVideo(ShowResult result);
  void Deliver(ResultCallback callback, ShowResult result);
  void TellInput(bool covered);
  void EnsureCard();

  Mode mode_ = Mode::On;
  bool initialized_ = false;
  std::string gameId_;
  float busyFor_ = 0;  // seconds until the placements are ready
  std::optional<Video> video_;
  ResultCallback onResult_;
  struct Due {
    ResultCallback callback;
    ShowResult result;
  };
  std::vector<Due> due_;  // delivered at the start of the next frame
  Ref<GameObject> card_;
};
