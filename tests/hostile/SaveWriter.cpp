#include <cstdio>
#include <string>

#include "engine/store/SqliteSettingsStore.h"

// Saves without end, as the game does, and prints each number once the store has taken it to disk, so
// a process that kills this one knows what was committed before the kill.
int main(int argc, char** argv) {
  if (argc != 2) return 2;
  auto store = SqliteSettingsStore::Open(argv[1]);
  if (!store) return 1;
  for (int n = store->GetInt("counter") + 1;; ++n) {
    store->SetString("note" + std::to_string(n % 40), std::string(static_cast<size_t>(n % 500), 'x'));
    store->SetInt("counter", n);
    if (store->UnsavedCount() != 0) return 1;
    std::printf("%d\n", n);
    std::fflush(stdout);
  }
}
