#include "front_end/OneStartManager.h"

#include "ads_remote/BaseCode.h"
#include "core/ControlManager.h"
#include "core/EncryptManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/store/SettingsStore.h"
#include "engine/web/Connectivity.h"
#include "engine/web/Ping.h"

OneStartManager::OneStartManager() = default;
// Constructor and destructor are defined here because the header only declares Ping, and
// unique_ptr needs the complete type to delete it.
OneStartManager::~OneStartManager() = default;

std::string OneStartManager::MainMenuScene() { return DECODED("MainMenu"); }

std::string OneStartManager::pingAddress() {
  return SettingsStore::Current().GetString(kPingAddressKey, BRICKLEAP_PING_ADDRESS);
}

void OneStartManager::ResetRun() {
  s_instance.Reset(nullptr);
  s_testStarted = false;
  s_testDone = false;
  internetConnectBool = false;
  CheckDoneDataconect = false;
}

void OneStartManager::Awake() {
  if (OneStartManager* first = s_instance.get(); first && first != this) {
    duplicate_ = true;  // it still sends the player on, then goes
    return;
  }
  s_instance.Reset(this);
}

void OneStartManager::Start() {
  const std::string menu = MainMenuScene();
  if (!world().LoadScene(menu)) Log::Error(DECODED("OneStartManager: no main-menu scene to open"));
  if (duplicate_) {
    world().Destroy(&gameObject());
    return;
  }
  world().DontDestroyOnLoad(&gameObject());
  IdUAds = BaseCode::AdGameId();
  CheckDoneDataconect = false;

  // Once per run: connectivity that comes back later waits for the next launch.
  if (s_testStarted) return;
  s_testStarted = true;
  if (Connectivity::Reachability() == NetworkReachability::NotReachable) {
    Offline();
    return;
  }
  const std::string address = pingAddress();
  if (address.empty()) {
    Log::Info(DECODED("OneStartManager: no address to ping is set; playing offline"));
    Offline();
    return;
  }
  // The frame clock decides when the wait is over (see Frame); the probe's own limit is only there to
  // free a connection that hangs should frames stop coming, so a slow machine is not ruled offline early.
  ping = std::make_unique<Ping>(address, waitingTime + kProbeSpare);
  pingStartTime = world().time().unscaledTime;
}

void OneStartManager::Frame(float) {
  if (!ping) return;
  // The answer is looked at before the clock, so one found in the same frame as the 5-second limit
  // still counts as online. A ping that ends unanswered goes offline without waiting out the
  // limit.
  if (ping->isDone() && ping->answered()) {
    Online();
  } else if (ping->isDone() || world().time().unscaledTime - pingStartTime >= waitingTime) {
    Offline();
  }
}

void OneStartManager::Online() {
  ping.reset();
  s_testDone = true;
  internetConnectBool = true;
  // Lets Play open the practice run while its saved flag is on.
  CheckDoneDataconect = true;
  Log::Info(DECODED("OneStartManager: the internet answers"));
}

void OneStartManager::Offline() {
  // Dropping the ping makes Frame return at once from now on, so the result is recorded only once.
  ping.reset();
  s_testDone = true;
  internetConnectBool = false;
  ControlManager::SetFakeGame(0);
}
