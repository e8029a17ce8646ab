/*
 * Changes the interface language and checks that the choice is shown, saved and read back.
 * Language holds its current choice in static state, so the tests call Language::Restart() to make
 * it read the settings store again, both to imitate a new start and to leave no choice behind. The
 * first test goes through the settings button and the rebuilt menu; the second works on Language
 * and a database file with no menu at all.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/store/SqliteSettingsStore.h"
#include "engine/text/Language.h"
#include "engine/text/Translate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "front_end/MenuControlManager.h"
#include "front_end/SettingsOptions.h"
#include "tests/front_end/FrontEndWorld.h"
#include "tests/support/TempFolder.h"

namespace {

std::string Caption(const Ref<Button>& b) {
  Label* l = b->gameObject().GetComponentInChildren<Label>(true);
  return l ? l->text() : "";
}

// Compares a label's whole text, and also searches labels that are not showing.
bool HasText(World& world, std::string_view text) {
  const auto labels = world.FindObjectsOfType<Label>(true);
  return std::any_of(labels.begin(), labels.end(), [&](const Label* l) { return l->text() == text; });
}

TEST(LanguageChoice, TheSettingsButtonStepsThroughEveryLanguageAndRebuildsTheMenuInIt) {
  FrontEndWorld t;
  Language::Restart();
  const std::string system = Language::Current();
  ASSERT_TRUE(t.world.LoadSceneNow(OneStartManager::MainMenuScene()));
  t.Frames(1);
  t.world.FindObjectOfType<MenuControlManager>()->ShowFormSetting();
  t.Frames(1);
  EXPECT_EQ(Caption(t.world.FindObjectOfType<SettingsOptions>()->btLanguage), Tr("SYSTEM"));

  struct Step {
    const char* saved;
    const char* caption;
    const char* settings;  // the form's heading in that language
  };
  // The rows follow the order in which the button steps, starting from the system's language. The
  // last row has no caption or heading of its own because the cycle is back where it began.
  const Step steps[] = {{"en", "English", "SETTINGS"},
                        {"de", "Deutsch", "EINSTELLUNGEN"},
                        {"es", "Español", "AJUSTES"},
                        {"fr", "Français", "OPTIONS"},
                        {"", nullptr, nullptr}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.saved);
    // Looked up anew on each round: the step before rebuilt the menu, so a pointer kept from then
    // would belong to the old one.
    t.world.FindObjectOfType<SettingsOptions>()->NextLanguage();
    t.Frames(2);  // the menu is built again
    EXPECT_EQ(SettingsStore::Current().GetString(Language::kSettingKey), step.saved);
    EXPECT_EQ(Language::Current(), *step.saved ? step.saved : system);
    auto* menu = t.world.FindObjectOfType<MenuControlManager>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->FormSetting->activeSelf()) << "the form is open again";
    auto* options = t.world.FindObjectOfType<SettingsOptions>();
    EXPECT_EQ(Caption(options->btLanguage), step.caption ? step.caption : Tr("SYSTEM"));
    if (step.settings) {
      EXPECT_TRUE(HasText(t.world, step.settings));
    }
  }
  // The rebuilt menu is the same visit: no second menu event.
  const auto events = t.Events();
  EXPECT_EQ(std::count(events.begin(), events.end(), "MainMenu"), 1);
  Language::Restart();
}

TEST(LanguageChoice, TheChoiceOutlivesARestartAndABadOneFallsBackToTheSystem) {
  TempFolder dir;
  const std::string file = dir.File("settings.db");
  // Install() hands back the store that was in use; it is kept so it can be put back at the end.
  auto previous = SettingsStore::Install(SqliteSettingsStore::Open(file));
  Language::Restart();
  const std::string system = Language::Current();
  Language::Choose("fr");
  // The next line opens the same file while this store is still installed, so the choice has to be
  // in the file by now.
  SettingsStore::Current().Flush();

  SettingsStore::Install(SqliteSettingsStore::Open(file));  // the next start
  Language::Restart();
  EXPECT_EQ(Language::Current(), "fr");
  EXPECT_STREQ(Tr("SETTINGS"), "OPTIONS");

  Language::Choose("xx");  // not offered: kept as it was
  EXPECT_EQ(Language::Current(), "fr");
  // Goes past Choose(), which has just refused the same value, so the check has to be made again
  // when the setting is read.
  SettingsStore::Current().SetString(Language::kSettingKey, "xx");  // a hand-edited save
  Language::Restart();
  EXPECT_EQ(Language::Current(), system);

  // The order matters: with the earlier store back first, Restart() reads from it and not from the
  // temporary file.
  SettingsStore::Install(std::move(previous));
  Language::Restart();
}

}  // namespace
