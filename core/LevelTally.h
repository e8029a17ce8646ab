#pragma once
#include <string>

#include "core/LevelRecords.h"
#include "engine/Component.h"
#include "engine/Ref.h"

class GameObject;
class Label;

// The short tally at a won level's end: the time it took, the coins and score, the hidden blocks
// found of the level's total, each marked when it beats the level's record (which it then becomes).
class LevelTally : public Component {
 public:
  Ref<GameObject> form;  // hidden until the level is won
  Ref<Label> lbTitle, lbTime, lbCoins, lbScore, lbSecrets;
  Ref<GameObject> newTime, newCoins, newScore;  // the record marks
  Ref<GameObject> assistedMark;                 // shown for a run made with assists, which sets no record
  int secretsTotal = 0;                         // hidden blocks the level holds, counted when it is built
  int centiseconds = 0;                         // the time shown, as the records took it

  // "1:23.45" for 8345 hundredths of a second.
  static std::string TimeText(int centiseconds);

  // The run's time in hundredths, as the records keep it.
  static int Centiseconds(float seconds);

  LevelRecords::NewRecords Show(int level, float seconds, int coins, int score, int secretsFound, bool assisted);
  bool shown() const;
};
