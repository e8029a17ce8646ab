#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/store/SqliteSettingsStore.h"

// A save file as found on disk: opened (or set aside as damaged), read and written once.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  static const fs::path dir = fs::temp_directory_path() / ("brickleap-fuzz-store-" + std::to_string(getpid()));
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  const std::string path = (dir / "progress.db").string();
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  if (auto store = SqliteSettingsStore::Open(path)) {
    store->GetInt("CoinTotal");
    store->GetString("remote_settings_url");
    store->SetInt("CoinTotal", 1);
  }
  return 0;
}
