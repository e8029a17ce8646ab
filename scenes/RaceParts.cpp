/*
 * Gives the hero a track recorder and, when time trial is on, builds the timer chip on the
 * display, primes it with the level's stored bests and loads a ghost from the best track if there
 * is one.
 */
#include "scenes/RaceParts.h"

#include "core/GhostShelf.h"
#include "core/LevelRecords.h"
#include "core/TimeTrial.h"
#include "engine/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/UiKit.h"
#include "engine/text/Translate.h"
#include "player/GhostHero.h"
#include "player/HeroTrackRecorder.h"
#include "player/SmartPlatformController.h"
#include "player/TrialClock.h"
#include "scenes/ScreenParts.h"

namespace {
using SP = ScreenParts;
constexpr Vector2 kTopLeft{0, 0};

TrialClock* AddClock(int level, GameObject& hero, GameObject& display) {
  auto* chip = SP::Child(&display.transform(), "TrialClock")->AddComponent<Picture>();
  chip->SetSprite("ui_chip");
  chip->SetBorder(4);
  chip->Place(kTopLeft, {24, 92}, {236, 64});
  UiKit::Fit(UiKit::Text(&chip->transform(), _("TIME TRIAL"), {0.5f, 0}, {0, 7}, 2.5f, UiKit::kGold), {220, 24});
  Label* run = UiKit::Text(&chip->transform(), "0:00.00", {0.5f, 1}, {0, -7}, 4);
  run->size.x = 220;
  run->shrinkToFit = true;
  // Hangs on the display rather than the chip, so it can be hidden while the timer shows. The chip
  // ends at 92 + 64 = 156, and this line starts at 162, just under it.
  Label* diff = UiKit::Text(&display.transform(), "", kTopLeft, {24, 162}, 4);
  diff->size = {236, 40};
  diff->shrinkToFit = true;
  diff->gameObject().SetActive(false);
  auto* clock = chip->gameObject().AddComponent<TrialClock>();
  clock->lbRun = run;
  clock->lbDiff = diff;
  clock->hero = hero.GetComponent<SmartPlatformController>();
  clock->bestCentiseconds = LevelRecords::Get(level).centiseconds;
  clock->bestFlagCentiseconds = LevelRecords::BestFlag(level);
  return clock;
}
}  // namespace

RaceParts::Parts RaceParts::Add(World& world, int level, GameObject& hero, GameObject& display) {
  Parts parts;
  hero.AddComponent<HeroTrackRecorder>();
  // The recorder is already added by now, so ordinary runs are tracked too; they return with both
  // pointers null.
  if (!TimeTrial::On()) return parts;
  parts.clock = AddClock(level, hero, display);
  // With no stored track the ghost stays null while the clock is set, so callers must test the two
  // separately.
  if (auto path = GhostShelf::BestTrackPath(level)) parts.ghost = GhostHero::FromFile(world, *path);
  return parts;
}
