#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

class Ping;

// The first scene's keeper: it sends the player on to the main menu at once and, while the menu
// shows, finds out once per run whether the internet answers. It stays across scene loads; a second
// one (the start-up scene opened again) removes itself, and the test is never repeated.
class OneStartManager : public Component {
 public:
  static constexpr float waitingTime = 5.0f;   // the longest wait for the ping's answer
  static constexpr float kProbeSpare = 60.0f;  // seconds the probe may outlast the wait
  // Where the ping goes: the saved text under this key, else the build's setting. Empty: no ping,
  // the run is offline.
  static constexpr const char* kPingAddressKey = "ping_address";

  static inline std::string IdUAds;                // the ad service's game identifier
  static inline bool CheckDoneDataconect = false;  // the internet answered this run; read by the menu's Play
  static inline bool internetConnectBool = false;  // true once the ping was answered

  static std::string MainMenuScene();
  static std::string pingAddress();
  // Whether this run's test has ended (online or offline).
  static bool testDone() { return s_testDone; }
  // A fresh run for tests: no test made yet, no keeper.
  static void ResetRun();

  std::unique_ptr<Ping> ping;
  double pingStartTime = 0;  // real seconds, so a paused game does not stretch the wait

  OneStartManager();
  ~OneStartManager() override;

 protected:
  void Awake() override;
  void Start() override;
  void Frame(float dt) override;

 private:
  void Online();
  void Offline();

  bool duplicate_ = false;
  static inline Ref<OneStartManager> s_instance;
  static inline bool s_testStarted = false;
  static inline bool s_testDone = false;
};
