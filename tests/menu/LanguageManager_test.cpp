/*
 * Drives the settings screen's language row and three small label components on a real engine with
 * its localization service. For the row, the device language and stored id are set first, then
 * frames are stepped until the change finishes, and the manager's id, the selected locale, the
 * stored id and the flag are compared. These agree once a change is done, but can part while one
 * runs. The label components are set up while disabled or bound to an existing binding, and are
 * then read right after a locale change.
 */
#include "menu/LanguageManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "content/LanguageControls.h"
#include "menu/ChangeDynamicString.h"
#include "menu/ChangeDynamicString2Args.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/LocalizedText.h"
#include "platform/PreferenceStore.h"
#include "platform/Text.h"
#include "profile/Profile.h"
#include "progression/ChangeSkinString.h"
#include "support/Harness.h"

using pinrise::LanguageManager;
using testing_support::Harness;
namespace keys = pinrise::profile::keys;

namespace {

// The language row as the settings screen has it, on a device with the given language.
struct LanguageRow {
  // The device language and the stored id go in before the row is built, so that the manager finds
  // them when it starts.
  explicit LanguageRow(std::string systemLanguage, std::optional<int> stored = std::nullopt) {
    h.engine->localization().overrideSystemLanguage(systemLanguage);
    if (stored) profile().set(keys::languageId, *stored);
    auto& parent = h.engine->createObject("Settings");
    row = &pinrise::content::addLanguageControls(*h.engine, parent);
    manager = row->getComponent<LanguageManager>();
  }
  pinrise::profile::Profile profile() { return pinrise::profile::Profile(*h.prefs); }
  // Reads the raw entry, past the profile's range check, and gives -1 when nothing is stored,
  // which cannot be mistaken for language 0.
  int storedId() { return h.prefs->getInt(keys::languageId.key, -1); }
  int locale() { return h.engine->localization().selectedLocaleIndex(); }
  // Frames enough for the service to start and one change to finish.
  void settle() { h.step(3); }

  Harness h;
  platform::GameObject* row = nullptr;
  LanguageManager* manager = nullptr;
};

TEST(LanguageManager, FirstStartFollowsTheSystemLanguageAndAStoredChoiceWins) {
  const struct {
    const char* system;
    std::optional<int> stored;
    // The ids run en 0, fr 1, de 2, it 3, pt 4, ru 5, es 6, and a language without a translation,
    // such as ja, falls back to 0. A stored 10 stands for no choice yet, so es with 10 gives 6. A
    // stored 7 is the first id past the last language.
    int expected;
  } cases[] = {
      {"de", std::nullopt, 2}, {"ja", std::nullopt, 0}, {"fr", 0, 0},           {"pt", std::nullopt, 4},
      {"ru", std::nullopt, 5}, {"es", 10, 6},           {"it", std::nullopt, 3}, {"en", 5, 5},
      // A damaged choice counts as none.
      {"ru", 99, 5},           {"it", -3, 3},           {"de", 7, 2},
  };
  for (const auto& c : cases) {
    LanguageRow r(c.system, c.stored);
    r.settle();
    EXPECT_EQ(r.manager->languageId, c.expected) << c.system;
    EXPECT_EQ(r.locale(), c.expected) << c.system;
    // The language found is written back, so a damaged 99 on a Russian device is replaced by 5.
    EXPECT_EQ(r.storedId(), c.expected) << c.system;
    EXPECT_FALSE(r.manager->settingLanguage);
    // Listed in id order, because the expected id is used as the index.
    const platform::Sprite* flags[] = {&r.manager->flag_eng,  &r.manager->flag_fr, &r.manager->flag_de,
                                       &r.manager->flag_it,   &r.manager->flag_ptbr, &r.manager->flag_ru,
                                       &r.manager->flag_es};
    EXPECT_EQ(r.manager->flagRef->sprite, *flags[c.expected]) << c.system;
  }
}

TEST(LanguageManager, ArrowsWrapAroundTheSevenLanguages) {
  LanguageRow r("es");
  r.settle();
  ASSERT_EQ(r.locale(), 6);
  // From the last id, 6, the next is 0; the step back from 0 returns to 6.
  r.manager->NextLanguage();
  r.settle();
  EXPECT_EQ(r.locale(), 0);
  EXPECT_EQ(r.storedId(), 0);
  r.manager->PreviousLanguage();
  r.settle();
  EXPECT_EQ(r.locale(), 6);
  r.manager->PreviousLanguage();
  r.settle();
  EXPECT_EQ(r.locale(), 5);
  EXPECT_EQ(r.manager->flagRef->sprite, r.manager->flag_ru);
}

TEST(LanguageManager, ASecondPressDuringAChangeMovesOnlyTheId) {
  LanguageRow r("en");
  r.settle();
  // The first press moves the id from 0 to 1 and starts the change. No frame passes before the
  // second, which moves the id to 2 while locale and stored id finish at 1. The third press counts
  // on from the id, so it lands on 3 and language 2 is never shown.
  r.manager->NextLanguage();
  EXPECT_TRUE(r.manager->settingLanguage);
  r.manager->NextLanguage();  // dropped: the change to French still runs
  r.settle();
  EXPECT_EQ(r.locale(), 1);
  EXPECT_EQ(r.storedId(), 1);
  EXPECT_EQ(r.manager->languageId, 2);
  r.manager->NextLanguage();
  r.settle();
  EXPECT_EQ(r.locale(), 3);
}

TEST(LanguageManager, TheArrowButtonsStepTheLanguage) {
  LanguageRow r("en");
  r.settle();
  // Child 2 is the arrow forward and child 0 the arrow back.
  r.row->child(2)->getComponent<platform::Button>()->onClick.invoke();
  r.settle();
  EXPECT_EQ(r.locale(), 1);
  r.row->child(0)->getComponent<platform::Button>()->onClick.invoke();
  r.settle();
  EXPECT_EQ(r.locale(), 0);
}

TEST(LanguageManager, AStoredIdWithoutAFlagIsLoggedAndTheSystemLanguageShows) {
  LanguageRow r("fr", 9);
  r.settle();
  // The profile turns the bad 9 into 10, the value for no choice, before the manager uses it. That
  // is why the manager's own message about a wrong id must not appear.
  EXPECT_TRUE(r.h.log.saw("(profile) languageId OUT OF RANGE: 9, USING 10"));
  EXPECT_FALSE(r.h.log.saw("(RefreshFlag) INCORRECT LANGUAGE ID!"));
  EXPECT_EQ(r.manager->flagRef->sprite, r.manager->flag_fr);
  EXPECT_EQ(r.locale(), 1);
  EXPECT_EQ(r.storedId(), 1);
  EXPECT_FALSE(r.manager->settingLanguage);  // the next press still works
  r.manager->NextLanguage();
  r.settle();
  EXPECT_EQ(r.locale(), 2);
  EXPECT_EQ(r.storedId(), 2);
}

// A label with one of the small binding components, in a started engine.
struct BoundLabel {
  BoundLabel() {
    h.step();  // the service reads the game's table
    label = &h.engine->createObject("Label").addComponent<platform::Text>();
  }
  // No step follows in the tests that call this: the labels must have their new text as soon as
  // the locale is selected.
  void select(int locale) { h.engine->localization().selectLocale(locale); }
  Harness h;
  platform::Text* label = nullptr;
};

TEST(ChangeDynamicString, TheArgumentStaysThroughLanguageChangesUntilReEnabled) {
  BoundLabel b;
  auto& dynamic = b.label->gameObject().addComponent<pinrise::ChangeDynamicString>();
  // Disabled while the entry and label are filled in, because enabling is what first writes the
  // text.
  dynamic.setEnabled(false);
  dynamic.localeString.setEntry("LocalizationTable", "Chests_Left");
  dynamic.stringText = *b.label;
  dynamic.setEnabled(true);
  EXPECT_EQ(b.label->text(), "Chests left: ");
  dynamic.SetString("3");
  EXPECT_EQ(b.label->text(), "Chests left: 3");
  b.select(2);
  EXPECT_EQ(b.label->text(), "Truhen übrig: 3");
  // Switching off and on clears the argument, so a caller has to set it again after the label was
  // disabled.
  dynamic.setEnabled(false);
  dynamic.setEnabled(true);
  EXPECT_EQ(b.label->text(), "Truhen übrig: ");
  EXPECT_EQ(dynamic.text, "");
}

TEST(ChangeDynamicString2Args, ShowsClearedOfTotalInTheCurrentLanguage) {
  BoundLabel b;
  auto& title = b.label->gameObject().addComponent<pinrise::ChangeDynamicString2Args>();
  title.setEnabled(false);
  title.localeString.setEntry("LocalizationTable", "Achievements_Title");
  title.stringText = *b.label;
  title.setEnabled(true);
  // Both numbers are 0 until SetAchievements is called; after that they survive the locale change
  // below.
  EXPECT_EQ(b.label->text(), "Achievements 0/0");
  title.SetAchievements(4, 40);
  EXPECT_EQ(b.label->text(), "Achievements 4/40");
  b.select(5);
  EXPECT_EQ(b.label->text(), "Достижения 4/40");
}

TEST(ChangeSkinString, PointsTheLabelsBindingAtAnotherEntry) {
  BoundLabel b;
  auto& binding = b.label->gameObject().addComponent<platform::LocalizedText>("Skins_Select");
  auto& skin = b.label->gameObject().addComponent<pinrise::ChangeSkinString>();
  // The component holds no text itself: it changes the key of this binding, which then writes the
  // label.
  skin.localeStringEvent = binding;
  EXPECT_EQ(b.label->text(), "Select");
  skin.ChangeLocaleStringKey("Skins_Selected");
  EXPECT_EQ(b.label->text(), "Selected");
  b.select(3);
  EXPECT_EQ(b.label->text(), "Selezionato");
  // Italian is still selected, so the new key shows its Italian text straight away.
  skin.ChangeLocaleStringKey("BLUE");
  EXPECT_EQ(b.label->text(), "Blu");
}

}  // namespace
