#pragma once
#include <vector>

// What a player can earn in play, read from the saved progress and the level records: nothing is
// stored for an achievement itself, so one earned in an older save shows at once.
class Achievements {
 public:
  struct Entry {
    const char* title;  // English: translated where shown
    const char* detail;
    const char* icon;  // a picture of the UI art
    bool (*earned)();
  };
  static const std::vector<Entry>& All();
  static int EarnedCount();
};
