/*
 * Builds two menu screens, a paged table of each level's best run and a single page of
 * achievements, and registers both as scenes. Frame lays the shared ground: music, scenery,
 * heading, panel, home button and, for a paged screen, the arrows. Page then adds containers to
 * the panel and lists them in the screen's pages, which is what the screen has to turn through.
 * Values are read from the records while building, so an open screen doesn't follow later changes.
 * Exporting is the one action that runs afterwards, from a button's callback.
 */
#include "scenes/RecordsScenes.h"

#include <filesystem>
#include <string>

#include "core/AudioControler.h"
#include "core/Common.h"
#include "core/LevelRecords.h"
#include "core/LevelTally.h"
#include "engine/text/Translate.h"
#include "engine/GameObject.h"
#include "engine/SceneRegistry.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/text/Translate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/UiForm.h"
#include "engine/ui/UiKit.h"
#include "engine/ui/Widget.h"
#include "front_end/Achievements.h"
#include "front_end/RecordsScreen.h"
#include "engine/platform/FileExport.h"
#include "engine/text/Translate.h"
#include "scenes/LevelPen.h"
#include "scenes/RunArchive.h"
#include "scenes/ScreenParts.h"

namespace {
constexpr Vector2 kTopLeft{0, 0}, kTop{0.5f, 0}, kMiddle{0.5f, 0.5f}, kLeft{0, 0.5f}, kRight{1, 0.5f};
constexpr Color kDim{150, 130, 110, 255};
using SP = ScreenParts;
using Style = UiKit::Style;

// Fits the text to a 240 by 34 box, then aligns it left so that cells of one column share an edge.
// Callers needing more room set size afterwards.
Label* Cell(Transform* parent, const std::string& text, float x, float y, float size = 3, Color c = UiKit::kWhite) {
  Label* l = UiKit::Fit(UiKit::Text(parent, text, kTopLeft, {x, y}, size, c), {240, 34});
  l->align = Label::Align::Left;
  return l;
}

// The sky and ground of the menus, music, the heading, and the home button and arrows of a paged screen.
RecordsScreen* Frame(World& world, const char* heading, bool paged, Transform*& board) {
  auto* sound = world.CreateObject("AudioControler")->AddComponent<AudioControler>();
  sound->SetUpDefaults();
  sound->PlayAudioBG(StateAudio::MusicMenu);
  const LevelPen pen = LevelPen::Scenery(world, "Scenery");
  pen.Piece("hill", {-460, -232}, -20);
  pen.Piece("cloud", {420, 260}, -19);
  pen.GroundAcross(-296);

  GameObject* root = UiKit::Root(world, heading, 10);
  Transform* t = &root->transform();
  auto* screen = root->AddComponent<RecordsScreen>();
  Label* title = UiKit::Fit(UiKit::Text(t, heading, kTop, {0, 24}, 8, UiKit::kGold), {1000, 60});
  title->outlineColor = {90, 40, 20, 255};
  Picture* panel = UiKit::Panel(t, kMiddle, {0, 40}, {1060, 540});
  // Handed back through the reference because the pages must become children of the panel, while
  // the return value is the screen.
  board = &panel->transform();

  Button* home = UiKit::IconButton(t, "ui_icon_home", kTopLeft, {24, 18}, 88, Style::Blue);
  SP::OnClick(home, SP::Call(screen, &RecordsScreen::Home));
  auto* keys = root->AddComponent<UiForm>();
  keys->firstFocus = home;
  // The back action does the same as the home button.
  keys->onBack = SP::Call(screen, &RecordsScreen::Home);
  if (!paged) return screen;
  Button* previous = UiKit::IconButton(t, "ui_icon_arrow", kLeft, {12, 40}, 76, Style::Gold);
  // Both arrows use the same picture, so the left one is mirrored. The picture is looked for on
  // the button's first child, and without one there the arrow simply stays unflipped.
  if (auto* arrow = previous->transform().GetChild(0)->gameObject().GetComponent<Picture>()) arrow->flipX = true;
  Button* next = UiKit::IconButton(t, "ui_icon_arrow", kRight, {-12, 40}, 76, Style::Gold);
  SP::OnClick(previous, SP::Call(screen, &RecordsScreen::Previous));
  SP::OnClick(next, SP::Call(screen, &RecordsScreen::Next));
  // On a paged screen the focus starts on the next arrow instead of the home button.
  keys->firstFocus = next;
  return screen;
}

// A level's best run, handed to the player as a file to keep or share; the line says where it went.
void ExportBestRun(int level, const Ref<Label>& said) {
  // "where" has two meanings after Offer: the destination on success, the system's reason on
  // failure.
  std::string where, shown;
  const auto path = RunArchive::Player().BestRunPath(level);
  if (!path) {
    shown = _("NO RUN OF THIS LEVEL IS KEPT");
  } else if (FileExport::Offer(*path, "brickleap-" + std::filesystem::path(*path).filename().string(), where)) {
    Log::Info("the best run of level " + std::to_string(level) + " was exported to " + where);
    shown = Fill(_("SAVED AS {file}"), "file", where);
  } else {
    // The reason is the system's, in English: the log keeps it.
    Log::Error("the best run of level " + std::to_string(level) + " could not be exported: " + where);
    shown = _("THE RUN COULD NOT BE EXPORTED");
  }
  // The label is reached through a Ref and tested, since it may be gone by the time the export is
  // done.
  if (Label* l = said.get()) l->SetText(shown);
}

// Pages are appended in call order, so callers must make them from index 0 upward for the list to
// match the names, which count from 1.
Transform* Page(RecordsScreen* screen, Transform* board, int index) {
  GameObject* page = SP::Child(board, "Page " + std::to_string(index + 1));
  page->AddComponent<Widget>()->fillParent = true;
  screen->pages.emplace_back(page);
  return &page->transform();
}
}  // namespace

RecordsScreen* RecordsScenes::BuildRecords(World& world) {
  Transform* board = nullptr;
  RecordsScreen* screen = Frame(world, _("RECORDS"), true, board);
  // Under the panel: where an exported run went.
  Label* said = UiKit::Text(board->parent(), "", {0.5f, 1}, {0, -14}, 3);
  said->size = {1200, 30};
  said->shrinkToFit = true;
  const Ref<Label> saidRef(said);
  const RunArchive runs = RunArchive::Player();
  // Rounds up so a part-filled last page is counted: 25 levels at 10 a page give (25 + 9) / 10 =
  // 3.
  const int pages = (Common::kLastLevel + kLevelsPerPage - 1) / kLevelsPerPage;
  for (int page = 0; page < pages; ++page) {
    Transform* p = Page(screen, board, page);
    const float x[] = {60, 330, 600, 840};
    // N_ only marks the words for translation; the lookup happens at _() below, in the language
    // set when the screen is built.
    const char* heads[] = {N_("LEVEL"), N_("BEST TIME"), N_("SCORE"), N_("COINS")};
    for (int c = 0; c < 4; ++c) SP::Ink(Cell(p, _(heads[c]), x[c], 28, 4));
    for (int i = 0; i < kLevelsPerPage; ++i) {
      // Levels count from 1 while page and i count from 0, so the first row of the second page
      // follows directly on the last row of the first.
      const int level = page * kLevelsPerPage + i + 1;
      if (level > Common::kLastLevel) break;
      const float y = 84.0f + 36.0f * static_cast<float>(i);
      const LevelRecords::Best best = LevelRecords::Get(level);
      // A best time of zero means no timed win, and then score and coins show dashes as well.
      const bool won = best.centiseconds > 0;
      SP::Ink(Cell(p, std::to_string(level), x[0], y));
      // A level won only with assists has no best time, and says why.
      const std::string noTime = LevelRecords::WonAssisted(level) ? _("ASSISTED") : "--";
      Label* time = Cell(p, won ? LevelTally::TimeText(best.centiseconds) : noTime, x[1], y);
      Label* score = Cell(p, won ? std::to_string(best.score) : "--", x[2], y);
      Label* coins = Cell(p, won ? std::to_string(best.coins) : "--", x[3], y);
      for (Label* l : {time, score, coins}) {
        SP::Ink(l);
        // Set after Ink so that the dim colour has the last word.
        if (!won) l->color = kDim;
      }
      // The level's best run as a file, to keep or to send to someone who watches it.
      if (runs.BestRunPath(level)) {
        Button* share = UiKit::TextButton(p, _("EXPORT"), kTopLeft, {900, y - 1}, {130, 32}, Style::Blue);
        if (Label* caption = share->gameObject().GetComponentInChildren<Label>()) {
          caption->fontSize = 2.5f;
          caption->shrinkToFit = true;
          caption->size = {120, 26};
        }
        // Captures the level and the Ref by value, because the click comes long after this loop
        // has ended.
        SP::OnClick(share, [level, saidRef] { ExportBestRun(level, saidRef); });
      }
    }
  }
  return screen;
}

RecordsScreen* RecordsScenes::BuildAchievements(World& world) {
  Transform* board = nullptr;
  RecordsScreen* screen = Frame(world, _("ACHIEVEMENTS"), false, board);
  Transform* p = Page(screen, board, 0);
  const auto& all = Achievements::All();
  const int won = Achievements::EarnedCount();
  // The earned count alone chooses the singular or plural form. The numbers are filled in after
  // translation, so a translator may reorder the placeholders.
  SP::Ink(UiKit::Text(
      p,
      Fill(Fill(TrN("{earned} OF {total} EARNED", "{earned} OF {total} EARNED", static_cast<unsigned long>(won)),
                "earned", std::to_string(won)),
           "total", std::to_string(all.size())),
      kTop, {0, 24}, 4));
  for (size_t i = 0; i < all.size(); ++i) {
    const Achievements::Entry& a = all[i];
    const bool earned = a.earned();
    // Two columns, filled row by row: entry 3 lands at x = 40 + 500 = 540 and y = 90 + 108 = 198.
    const float x = 40.0f + 500.0f * static_cast<float>(i % 2), y = 90.0f + 108.0f * static_cast<float>(i / 2);
    Picture* icon = UiKit::Image(p, a.icon, kTopLeft, {x, y}, {72, 72});
    if (!earned) icon->color = {90, 90, 90, 140};  // still to earn: greyed
    Label* title = Cell(p, _(a.title), x + 92, y + 4, 4, earned ? UiKit::kGold : kDim);
    // Widens the cell's default 240 to suit titles; the detail line below gets the same width.
    title->size = {400, 40};
    if (earned) title->outlineColor = {90, 40, 20, 255};
    else SP::Ink(title)->color = kDim;
    Label* detail = SP::Ink(Cell(p, _(a.detail), x + 92, y + 46, 3));
    detail->size = {400, 30};
  }
  return screen;
}

// The scene names come from RecordsScreen and the indices from this class. The builders' returned
// screens aren't needed here, so the lambdas just report success.
void RecordsScenes::Register() {
  SceneRegistry::RegisterScene(RecordsScreen::kRecordsScene, kRecordsIndex, [](World& world) {
    BuildRecords(world);
    return true;
  });
  SceneRegistry::RegisterScene(RecordsScreen::kAchievementsScene, kAchievementsIndex, [](World& world) {
    BuildAchievements(world);
    return true;
  });
}
