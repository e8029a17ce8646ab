#pragma once

// A player's best run of each level, kept in the settings store: the shortest time, the highest
// score and the most coins. Only a won level makes a record, and only one won without assists: an
// assisted win leaves the records as they were and marks the level as won with assists.
class LevelRecords {
 public:
  struct Best {
    int centiseconds = 0;  // 0: never won
    int score = 0;
    int coins = 0;
  };
  // Which parts of a run beat the level's records (all of them for a first win).
  struct NewRecords {
    bool time = false, score = false, coins = false;
  };

  static Best Get(int level);
  // Keeps the better of the stored record and this run, part by part.
  static NewRecords Put(int level, int centiseconds, int score, int coins, bool assisted = false);
  // When the best time's run caught the flag (0: not known), kept with that run so a time trial can
  // tell at the flag how the run stands.
  static int BestFlag(int level);
  static void PutBestFlag(int level, int centiseconds);
  // Whether the level was ever won with assists on.
  static bool WonAssisted(int level);
};
