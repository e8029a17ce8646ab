/*
 * Fills the win form: Show converts the run's time once, lets LevelRecords::Put judge and store
 * the run, then writes the labels and switches the marks by the result. Labels and objects whose
 * reference is empty are passed over.
 */
#include "core/LevelTally.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/ControlManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/text/Translate.h"

namespace {
void SetText(const Ref<Label>& label, const std::string& text) {
  if (Label* l = label.get()) l->SetText(text);
}
void ShowIf(const Ref<GameObject>& object, bool on) {
  if (GameObject* g = object.get()) g->SetActive(on);
}
}  // namespace

std::string LevelTally::TimeText(int centiseconds) {
  centiseconds = std::max(0, centiseconds);
  char text[32];
  // 7205 gives 1 minute, 72 % 60 = 12 seconds and 5 hundredths, shown as 1:12.05; minutes are not
  // carried into hours.
  std::snprintf(text, sizeof text, "%d:%02d.%02d", centiseconds / 6000, centiseconds / 100 % 60, centiseconds % 100);
  return text;
}

int LevelTally::Centiseconds(float seconds) {
  // Holds the run between 0 and 99 minutes before rounding, so 83.456 seconds become 8346 and the
  // longest time is 594000.
  return static_cast<int>(std::lround(std::clamp(seconds, 0.0f, 99.0f * 60) * 100));
}

LevelRecords::NewRecords LevelTally::Show(int level, float seconds, int coins, int score, int secretsFound,
                                          bool assisted) {
  centiseconds = Centiseconds(seconds);
  const LevelRecords::NewRecords records = LevelRecords::Put(level, centiseconds, score, coins, assisted);
  // The level's name goes where the translation puts "{level}".
  SetText(lbTitle, Fill(_("{level} CLEAR!"), "level", ControlManager::MapName(level)));
  SetText(lbTime, TimeText(centiseconds));
  SetText(lbCoins, std::to_string(coins));
  SetText(lbScore, std::to_string(score));
  SetText(lbSecrets, std::to_string(std::min(secretsFound, secretsTotal)) + " / " + std::to_string(secretsTotal));
  // Each mark is set either way, so one left visible is hidden when its record was not beaten.
  ShowIf(newTime, records.time);
  ShowIf(newCoins, records.coins);
  ShowIf(newScore, records.score);
  ShowIf(assistedMark, assisted);
  ShowIf(form, true);
  return records;
}

bool LevelTally::shown() const {
  const GameObject* g = form.get();
  return g && g->activeSelf();
}
