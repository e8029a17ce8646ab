#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/LevelRecords.h"
#include "core/LevelTally.h"
#include "core/TimeTrial.h"
#include "engine/GameObject.h"
#include "engine/text/Language.h"
#include "engine/text/Translate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/UiForm.h"
#include "engine/ui/UiCanvas.h"
#include "front_end/AssistScreen.h"
#include "front_end/ControlsScreen.h"
#include "front_end/MenuControlManager.h"
#include "scenes/EndingScene.h"
#include "scenes/LevelSkeleton.h"
#include "player/TrialClock.h"
#include "scenes/PracticeRunScene.h"
#include "scenes/RaceParts.h"
#include "scenes/RecordsScenes.h"
#include "scenes/Replay.h"
#include "scenes/RunArchive.h"
#include "tests/front_end/FrontEndWorld.h"
#include "tests/support/TempFolder.h"

// Every screen built in every language and in the pseudo-language (accented, a third longer): each
// text must stay inside the button, panel or chip it stands on, clear of the buttons beside it, and
// a text that wraps or shrinks inside its own box. The layout is 1280 x 720 units at any window
// size, so one check covers the smallest window too.
namespace {

const UiRect kScreen{0, 0, 1280, 720};

// The face a label stands on: the nearest button, or framed picture (panel, chip), above it.
const Transform* FaceOf(const Transform& t) {
  for (const Transform* p = t.parent(); p; p = p->parent()) {
    const GameObject& g = p->gameObject();
    if (g.GetComponent<UiCanvas>()) return nullptr;
    if (g.GetComponent<Button>()) return p;
    if (const Picture* pic = g.GetComponent<Picture>(); pic && pic->border[0] > 0) return p;
  }
  return nullptr;
}

bool Under(const Transform& t, const Transform* ancestor) {
  for (const Transform* p = &t; p; p = p->parent())
    if (p == ancestor) return true;
  return false;
}

std::string PathOf(const Transform& t) {
  std::string path;
  for (const Transform* p = &t; p; p = p->parent()) path = "/" + p->gameObject().name + path;
  return path;
}

bool Inside(const UiRect& inner, const UiRect& outer) {
  constexpr float kSlack = 0.5f;  // rounding to whole pixels
  return inner.x0 >= outer.x0 - kSlack && inner.y0 >= outer.y0 - kSlack && inner.x1 <= outer.x1 + kSlack &&
         inner.y1 <= outer.y1 + kSlack;
}

std::vector<std::string> Overflows(World& world) {
  std::vector<std::string> faults;
  const std::vector<Button*> buttons = world.FindObjectsOfType<Button>(true);
  for (const Label* label : world.FindObjectsOfType<Label>(true)) {
    if (label->text().empty() || !label->gameObject().GetComponentInParent<UiCanvas>()) continue;
    const UiFrame frame = Widget::FrameOf(label->transform());
    const UiRect text = label->TextRect(frame), box = frame.Rect();
    const std::string what = "'" + label->text() + "' at " + PathOf(label->transform());
    const Transform* face = FaceOf(label->transform());
    // Straight on the screen only the sides count: the ending's roll starts below it.
    const UiRect faceRect = face ? Widget::FrameOf(*face).Rect() : UiRect{kScreen.x0, -1e9f, kScreen.x1, 1e9f};
    // A tag that hangs outside its button on purpose (the "+100" under a video button) is left alone.
    const UiRect pivot{frame.origin.x, frame.origin.y, frame.origin.x, frame.origin.y};
    if (!Inside(pivot, faceRect)) continue;
    if (!Inside(text, faceRect)) faults.push_back(what + " leaves " + (face ? PathOf(*face) : "the screen"));
    if ((label->wrap || label->shrinkToFit) && !Inside(text, box)) faults.push_back(what + " leaves its own box");
    for (const Button* b : buttons) {
      const Transform& bt = b->transform();
      if (Under(label->transform(), &bt) || FaceOf(bt) != face) continue;
      if (text.Overlaps(Widget::FrameOf(bt).Rect())) faults.push_back(what + " runs into " + PathOf(bt));
    }
  }
  // A form's panel stays on the screen: a form grown past its edges cuts off its heading or buttons.
  for (const Picture* pic : world.FindObjectsOfType<Picture>(true)) {
    const Transform* form = pic->transform().parent();
    if (pic->border[0] <= 0 || !form || !form->gameObject().GetComponent<UiForm>()) continue;
    if (!Inside(Widget::FrameOf(pic->transform()).Rect(), kScreen))
      faults.push_back("the panel " + PathOf(pic->transform()) + " leaves the screen");
  }
  return faults;
}

struct Screen {
  const char* name;
  std::function<void(FrontEndWorld&)> build;
};

void OpenControls(FrontEndWorld& w) {
  FrontEndScenes::MenuParts parts = FrontEndScenes::BuildMainMenu(w.world);
  w.Frames(1);
  parts.controls->Open();
  // The longest thing the status line says.
  parts.controls->Rebind({ControlAction::Fire, ControlBindings::kPadColumn});
  w.Frames(1);
}

LevelSkeleton::Parts Level(FrontEndWorld& w) {
  LevelSkeleton::Options options;
  options.level = 48;
  LevelSkeleton::Parts parts = LevelSkeleton::Build(w.world, options);
  w.Frames(1);
  return parts;
}

const Screen kScreens[] = {
    {"main menu",
     [](FrontEndWorld& w) {
       FrontEndScenes::MenuParts parts = FrontEndScenes::BuildMainMenu(w.world);
       w.Frames(1);
       parts.menu->ShowFormQuitGame();
       w.Frames(1);
     }},
    {"settings",
     [](FrontEndWorld& w) {
       FrontEndScenes::MenuParts parts = FrontEndScenes::BuildMainMenu(w.world);
       w.Frames(1);
       parts.menu->ShowFormSetting();
       w.Frames(1);
     }},
    {"controls", OpenControls},
    {"assist",
     [](FrontEndWorld& w) {
       FrontEndScenes::MenuParts parts = FrontEndScenes::BuildMainMenu(w.world);
       w.Frames(1);
       parts.assist->Open();
       w.Frames(1);
     }},
    {"level selection",
     [](FrontEndWorld& w) {
       FrontEndScenes::BuildLevelSelection(w.world);
       w.Frames(1);
     }},
    {"records",
     [](FrontEndWorld& w) {
       RecordsScenes::BuildRecords(w.world);
       w.Frames(1);
     }},
    // A kept run's export button, the line saying where it went, and a level won only with assists.
    {"records with a kept run",
     [](FrontEndWorld& w) {
       TempFolder runs, exported;
       RunArchive::SetPlayerFolder(runs.path());
       setenv("BRICKLEAP_EXPORT_DIR", exported.path().c_str(), 1);
       Replay run;
       run.scene = "3";
       run.Stamp();
       run.frames.resize(5);
       LevelRecords::Put(3, 4567, 100, 1);
       LevelRecords::Put(4, 1000, 99999, 99, true);
       ASSERT_TRUE(RunArchive::Player().Save(3, 4567, run));
       RecordsScenes::BuildRecords(w.world);
       w.Frames(1);
       for (Button* b : w.world.FindObjectsOfType<Button>())
         if (b->gameObject().name == std::string("Button ") + _("EXPORT")) b->OnSubmit();
       w.Frames(1);
       EXPECT_FALSE(std::filesystem::is_empty(exported.path())) << "the export line was never shown";
       unsetenv("BRICKLEAP_EXPORT_DIR");
       RunArchive::SetPlayerFolder("");
     }},
    {"achievements",
     [](FrontEndWorld& w) {
       RecordsScenes::BuildAchievements(w.world);
       w.Frames(1);
     }},
    // The display, the curtain, and the pause, shop and game-over forms, built with the level.
    {"level", [](FrontEndWorld& w) { Level(w); }},
    // The time trial's clock, at the flag of a level never won before.
    {"time trial",
     [](FrontEndWorld& w) {
       LevelSkeleton::Parts parts = Level(w);
       TimeTrial::Set(true);
       GameObject* hero = w.world.CreateObject("Hero");
       RaceParts::Parts race = RaceParts::Add(w.world, 48, *hero, *parts.display);
       TimeTrial::Set(false);
       ASSERT_NE(race.clock, nullptr);
       race.clock->Finish(599999);
       w.Frames(1);
     }},
    {"tally",
     [](FrontEndWorld& w) {
       LevelSkeleton::Parts parts = Level(w);
       parts.tally->Show(48, 5999.0f, 99999, 9999999, 3, true);
       w.Frames(1);
     }},
    // Its curtain, display and pause form.
    {"practice run",
     [](FrontEndWorld& w) {
       PracticeRunScene::Build(w.world);
       w.Frames(1);
     }},
    {"ending",
     [](FrontEndWorld& w) {
       EndingScene::Build(w.world);
       w.Frames(1);
     }},
};

class LayoutTest : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    Language::Speak(GetParam());
  }
  void TearDown() override { Language::Restart(); }
};

TEST_P(LayoutTest, EveryTextStaysInItsBox) {
  // A missing catalogue would leave English on every screen and prove nothing.
  if (std::string(GetParam()) != "en") {
    ASSERT_STRNE(Tr("SETTINGS"), "SETTINGS") << "no catalogue for " << GetParam();
  }
  for (const Screen& screen : kScreens) {
    FrontEndWorld w;
    screen.build(w);
    for (const std::string& fault : Overflows(w.world)) ADD_FAILURE() << screen.name << ": " << fault;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, LayoutTest, testing::Values("en", "de", "es", "fr", "pseudo"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
