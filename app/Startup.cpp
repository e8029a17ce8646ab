#include "app/Startup.h"

#include <filesystem>
#include <system_error>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ads/AnalyticsSink.h"
#include "engine/ads/HostActivity.h"
#include "engine/ads/LocalAdProvider.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AwayMute.h"
#include "engine/input/Input.h"
#include "engine/platform/DataRoot.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/DisplayOptions.h"
#include "engine/web/RemoteSettings.h"
#include "front_end/SaveWatch.h"
#include "scenes/RunArchive.h"

namespace {
std::string g_dataDir;
constexpr const char* kRemoteUrlKey = "remote_settings_url";
}  // namespace

const std::string& Startup::dataDir() { return g_dataDir; }

bool Startup::Prepare(const CommandLine& cmd, std::string& error) {
  g_dataDir = cmd.dataDir.empty() ? SettingsStore::DefaultDataDir() : cmd.dataDir;
  std::error_code ec;
  std::filesystem::create_directories(g_dataDir, ec);
  if (ec) Log::Error("cannot make the data folder " + g_dataDir + ": " + ec.message());
  else Log::SetFile(g_dataDir + "/brickleap.log");
  // A store that cannot be opened falls back to memory with a log line; the game still starts.
  SettingsStore::OpenDefault(g_dataDir);
  // Won runs are kept beside the save.
  if (!g_dataDir.empty()) RunArchive::SetPlayerFolder(g_dataDir + "/runs");

  AudioMixer::SetDefaultOutput(cmd.headless ? AudioOutput::Recorder : AudioOutput::Device);
  if (!SpriteLibrary::LoadDirectory(DataPath("art"))) {
    error = "the art in " + DataPath("art") + " cannot be read";
    return false;
  }
  // Animation sets are optional data: a bad file is logged and the rest still loads.
  const std::string animFolder = DataPath("anim");
  if (std::filesystem::is_directory(animFolder, ec)) AnimationLibrary::LoadDirectory(animFolder);
  return true;
}

void Startup::Attach(World& world, const CommandLine& cmd) {
  Input& input = world.Service<Input>();
  if (auto kind = Input::ParseBuildKind(cmd.buildKind)) input.SetBuildKind(*kind);
  ControlBindings bindings;
  bindings.Load(SettingsStore::Current());
  input.SetBindings(bindings);
  world.Service<DisplayOptions>().Load(SettingsStore::Current());
  world.Service<AwayMute>();

  auto& ads = world.Service<LocalAdProvider>();
  if (auto mode = LocalAdProvider::ParseMode(cmd.ads)) ads.SetMode(*mode);
  world.Service<HostActivity>().analytics().Open(g_dataDir + "/" + AnalyticsSink::kFileName);
  SaveWatch::Attach(world);

  // Remote settings come from a configured address, else from the copy shipped with the game.
  auto& remote = world.Service<RemoteSettings>();
  RemoteSettings::Source source;
  // An address on the command line is for this run only (a local test server); it is not saved.
  source.url = cmd.remoteSettings.empty() ? SettingsStore::Current().GetString(kRemoteUrlKey, "") : cmd.remoteSettings;
  if (source.url.empty()) source.file = DataPath("remote_settings.json");
  source.cacheFile = g_dataDir + "/" + RemoteSettings::kCacheFileName;
  remote.Configure(source);
  remote.Fetch();
}
