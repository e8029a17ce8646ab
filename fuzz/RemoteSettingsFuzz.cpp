#include <cstdint>
#include <string>

#include "engine/World.h"
#include "engine/web/RemoteSettings.h"

// A downloaded settings document, then the typed reads the game makes of it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world(1);
  RemoteSettings& remote = world.Service<RemoteSettings>();
  if (!remote.Apply(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz")) return 0;
  remote.GetInt("AdCountTime", 90);
  remote.GetFloat("CountTimeAndroid", 20);
  remote.GetBool("ads");
  remote.GetString("MoreGameAndroid", "[]");
  return 0;
}
