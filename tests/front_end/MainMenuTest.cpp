/*
 * Checks the main menu: what it shows on opening, what its forms lock and save, and which events
 * its counters send. Tests of the fixture open the real scene and call the operations of
 * MenuControlManager directly, while the last test presses the built buttons to prove that they
 * reach those operations. The counter tests make a new FrontEndWorld for each case, because a play
 * is counted once per run and a shared run would hide the later cases. Volumes, coins and counters
 * are stored before the menu opens or the count is made.
 */
#include <gtest/gtest.h>

#include "core/AssistOptions.h"
#include "core/AudioControler.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/SceneRegistry.h"
#include "front_end/AssistScreen.h"
#include "front_end/MenuControlManager.h"
#include "front_end/MenuLeverManager.h"
#include "tests/front_end/FrontEndWorld.h"

namespace {

class MainMenuTest : public testing::Test {
 protected:
  // Uses EXPECT because an ASSERT cannot stand in a function that returns a value. A failed load
  // therefore does not stop the test, and the pointer may be null.
  MenuControlManager* Open() {
    EXPECT_TRUE(t.world.LoadSceneNow(OneStartManager::MainMenuScene()));
    t.Frames(1);
    return t.world.FindObjectOfType<MenuControlManager>();
  }
  FrontEndWorld t;
};

TEST_F(MainMenuTest, OpensWithMusicSavedVolumesCoinsAndTheMenuEvent) {
  ControlManager::SetVolumeMusic(0.3f);
  ControlManager::SetVolumeSound(0.8f);
  ControlManager::SetCoin(250);
  ControlManager::SetMuteMusic(true);  // left over from a level
  MenuControlManager* menu = Open();
  ASSERT_NE(menu, nullptr);
  EXPECT_FLOAT_EQ(menu->_sliderMusic->value(), 0.3f);
  EXPECT_FLOAT_EQ(menu->_sliderSound->value(), 0.8f);
  EXPECT_EQ(menu->lbCoin->text(), "250");
  EXPECT_TRUE(menu->btWatchGold->activeSelf());
  EXPECT_TRUE(t.Sent("MainMenu"));
  AudioSource* music = AudioControler::Instance()->audioBG.get();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->isPlaying());
  // The mute set above must not silence the menu: the music plays at the saved 0.3.
  EXPECT_FLOAT_EQ(music->volume(), 0.3f);
}

TEST(MainMenuCounters, TheFirstPlayOfARunCountsAndEveryQuarterHundredIsSent) {
  struct Case {
    int before;
    const char* event;  // null: none
  };
  // The event goes out when the new count is 25, 50 or 75: 24 before the click becomes 25 and is
  // sent. Going from 99 to 100 sends nothing.
  for (Case c : {Case{0, nullptr}, Case{24, "CountTimesPlayGame25"}, Case{49, "CountTimesPlayGame50"},
                 Case{74, "CountTimesPlayGame75"}, Case{99, nullptr}}) {
    SCOPED_TRACE(c.before);
    FrontEndWorld w;
    SettingsStore::Current().SetInt(Common::CountTimesPlayGame, c.before);
    ASSERT_TRUE(w.world.LoadSceneNow(OneStartManager::MainMenuScene()));
    w.Frames(1);
    auto* menu = w.world.FindObjectOfType<MenuControlManager>();
    menu->PlayClick();
    menu->PlayClick();  // the second Play of the run does not count
    EXPECT_EQ(GameData::CountTimesPlayGame(), c.before + 1);
    EXPECT_EQ(SettingsStore::Current().GetInt(Common::CountTimesPlayGame, 0), c.before + 1);
    int sent = 0;
    // rfind with position 0 matches only at the start of the name. Counting by prefix also catches
    // an event sent twice or with the wrong number.
    for (const std::string& e : w.Events()) sent += e.rfind("CountTimesPlayGame", 0) == 0;
    EXPECT_EQ(sent, c.event ? 1 : 0);
    if (c.event) {
      EXPECT_TRUE(w.Sent(c.event));
    }
  }
}

TEST_F(MainMenuTest, PlayOpensLevelSelectionEvenOnlineWithThePracticeFlag) {
  // Online together with the practice flag is the one state that could lead Play elsewhere; it
  // must still open level selection.
  OneStartManager::internetConnectBool = true;
  ControlManager::SetFakeGame(1);
  Open()->PlayClick();
  t.Frames(1);
  EXPECT_EQ(t.world.sceneName(), ControlManager::LevelSelectionScene());
}

TEST_F(MainMenuTest, TheMusicSliderIsHeardAtOnceAndBothAreSavedWhenTheFormCloses) {
  MenuControlManager* menu = Open();
  menu->ShowFormSetting();
  EXPECT_TRUE(menu->FormSetting->activeSelf());
  EXPECT_FALSE(menu->boxPlay->interactable());
  // Setting the value runs the same change handling as a drag, so the music's volume follows with
  // no frame in between.
  menu->_sliderMusic->SetValue(0.9f);  // as a drag does
  menu->_sliderSound->SetValue(0.1f);
  EXPECT_FLOAT_EQ(AudioControler::Instance()->audioBG->volume(), 0.9f);
  // Still the value from before the drag; 0.9 and 0.1 reach the store only through
  // InvisibleFormSetting().
  EXPECT_FLOAT_EQ(ControlManager::GetSavedVolumeMusic(), 0.5f);  // nothing saved while the form is open
  EXPECT_FLOAT_EQ(ControlManager::GetSavedVolumeSound(), 0.5f);
  menu->InvisibleFormSetting();
  EXPECT_FALSE(menu->FormSetting->activeSelf());
  EXPECT_TRUE(menu->boxPlay->interactable());
  EXPECT_FLOAT_EQ(ControlManager::GetSavedVolumeMusic(), 0.9f);
  EXPECT_FLOAT_EQ(ControlManager::GetSavedVolumeSound(), 0.1f);
}

TEST_F(MainMenuTest, TheQuitFormAsksFirst) {
  MenuControlManager* menu = Open();
  menu->ShowFormQuitGame();
  // The buttons behind the form are locked while it is open, and closing it must unlock them
  // without asking to quit.
  EXPECT_FALSE(menu->boxSetting->interactable());
  menu->InvisibleFormQuit();
  EXPECT_TRUE(menu->boxSetting->interactable());
  EXPECT_FALSE(t.world.quitRequested());
  // Only raises a request that the world keeps, so the test process goes on and can read it.
  menu->QuitGame();
  EXPECT_TRUE(t.world.quitRequested());
}

TEST(MainMenuCounters, TheDailyCounterCountsWholeDaysSinceTheLastVisit) {
  const int64_t day = 24 * 60 * 60;
  const int64_t start = 1714566600;
  struct Case {
    int countBefore;
    int64_t since;  // seconds from the stamp to this visit; < 0: no stamp yet
    int countAfter;
    const char* event;
  };
  // Only whole days count: one second short of a day adds nothing, and two days and 100 s turn 5
  // into 7. The event is sent at 7 and 21 but not at 28. In the last case the negative value is no
  // time at all but selects a stamp that cannot be read, which leaves the count at 3.
  for (Case c : {Case{1, -1, 1, nullptr}, Case{1, day - 1, 1, nullptr}, Case{1, day, 2, nullptr},
                 Case{5, 2 * day + 100, 7, "TimesHoldGame7"}, Case{27, 1 * day, 28, nullptr},
                 Case{20, 1 * day, 21, "TimesHoldGame21"}, Case{3, -day * 3, 3, nullptr}}) {
    SCOPED_TRACE(c.countAfter);
    FrontEndWorld w;
    int64_t now = start;
    // The clock reads now through a reference, so adding to it moves the game's date at once.
    DateTime::SetClock([&now] { return now; });
    SettingsStore& store = SettingsStore::Current();
    store.SetInt(Common::DAILY_COUNT, c.countBefore);
    // The stamp is written while the clock stands at start, and only then does the clock advance,
    // so the visit falls exactly since seconds after it.
    if (c.since >= 0) {
      GameData::setLastDayDaily();
      now += c.since;
    } else if (c.since < -1) {
      store.SetString(Common::LAST_DAY_GET_DAILY, "not a date");
    }
    MenuControlManager::CountDays();
    EXPECT_EQ(GameData::getDailyCount(), c.countAfter);
    // A visit leaves a stamp even where there was none, otherwise the next one would have nothing
    // to count from.
    EXPECT_TRUE(store.HasKey(Common::LAST_DAY_GET_DAILY));
    // A visit that counts moves the stamp to the present moment, so the spare 100 s of the two-day
    // case are not carried over to the next count.
    if (c.countAfter != c.countBefore) {
      EXPECT_EQ(GameData::getLastDayDaily(), DateTime::Now().ToText());
    }
    int sent = 0;
    for (const std::string& e : w.Events()) sent += e.rfind("TimesHoldGame", 0) == 0;
    EXPECT_EQ(sent, c.event ? 1 : 0);
    if (c.event) {
      EXPECT_TRUE(w.Sent(c.event));
    }
  }
}

}  // namespace

namespace {

// The built scenes' buttons reach the controllers' operations.
TEST(FrontEndButtons, MenuAndSelectionButtonsAreWired) {
  FrontEndWorld t;
  FrontEndScenes::MenuParts menu;
  // The builder hands its parts out through the reference, which gives the test the buttons
  // themselves without searching for them by name.
  SceneRegistry::RegisterScene("MenuUnderTest", 941, [&menu](World& w) {
    menu = FrontEndScenes::BuildMainMenu(w);
    return true;
  });
  ASSERT_TRUE(t.world.LoadSceneNow("MenuUnderTest"));
  t.Frames(1);
  menu.settings->onClick();
  EXPECT_TRUE(menu.menu->FormSetting->activeSelf());
  // The Assist form opens over it, keeps each change at once and goes back to it.
  menu.openAssist->onClick();
  EXPECT_FALSE(menu.menu->FormSetting->activeSelf());
  ASSERT_TRUE(menu.assist->form->activeSelf());
  auto caption = [](const Ref<Button>& b) { return b->gameObject().GetComponentInChildren<Label>(true)->text(); };
  EXPECT_EQ(caption(menu.assist->btSpeed), "100 %");
  // One press takes the speed from 100 to 80. The hearts button is left alone, so its OFF shows
  // that the switches do not affect one another.
  menu.assist->btSpeed->onClick();
  menu.assist->btPits->onClick();
  EXPECT_EQ(caption(menu.assist->btSpeed), "80 %");
  EXPECT_EQ(caption(menu.assist->btPits), "ON");
  EXPECT_EQ(caption(menu.assist->btHearts), "OFF");
  EXPECT_EQ(AssistOptions::SpeedPercent(), 80);
  EXPECT_TRUE(AssistOptions::SafePits());
  menu.assistDone->onClick();
  EXPECT_FALSE(menu.assist->form->activeSelf());
  EXPECT_TRUE(menu.menu->FormSetting->activeSelf());
  menu.settingsDone->onClick();
  EXPECT_FALSE(menu.menu->FormSetting->activeSelf());
  menu.quit->onClick();
  EXPECT_TRUE(menu.menu->FormQuit->activeSelf());
  menu.quitNo->onClick();
  EXPECT_FALSE(menu.menu->FormQuit->activeSelf());
  menu.play->onClick();
  t.Frames(1);
  EXPECT_EQ(t.world.sceneName(), ControlManager::LevelSelectionScene());

  auto* screen = t.world.FindObjectOfType<MenuLeverManager>();
  ASSERT_NE(screen, nullptr);
  Button* next = nullptr;
  // Both arrows have the same name, so the loop runs on past the first match and keeps the last
  // one.
  for (Button* b : t.world.FindObjectsOfType<Button>())
    if (b->gameObject().name == "Button ui_icon_arrow") next = b;  // the second arrow is Next
  ASSERT_NE(next, nullptr);
  next->onClick();
  EXPECT_EQ(screen->countItemscroll, 1);
  screen->boxHome->onClick();
  t.Frames(1);
  EXPECT_EQ(t.world.sceneName(), OneStartManager::MainMenuScene());
}

}  // namespace
