/*
 * Picks a language id at start and steps through the ids in a ring. Each change runs as a task
 * that waits for localization, selects the locale, stores the id and then redraws the flag from
 * the stored value. While one change runs, further requests are dropped.
 */
#include "menu/LanguageManager.h"

#include <array>

#include "platform/Engine.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "profile/Profile.h"

namespace pinrise {
namespace {

// Stored when no language has been chosen yet.
constexpr int noLanguageChosen = 10;

}  // namespace

int LanguageManager::languageIdForSystemLanguage(std::string_view language) {
  // The position is the id, in the same order as the flags in RefreshFlag: "de" gives 2, "ja"
  // gives 0.
  static constexpr std::array<std::string_view, 7> codes = {"en", "fr", "de", "it", "pt", "ru", "es"};
  for (std::size_t id = 0; id < codes.size(); ++id)
    if (language == codes[id]) return static_cast<int>(id);
  return 0;
}

void LanguageManager::onStart() {
  languageId = profile::Profile(engine()).readClamped(profile::ranged::languageId);
  if (languageId == noLanguageChosen) languageId = languageIdForSystemLanguage(engine().localization().systemLanguage());
  ChangeLanguage(languageId);
}

void LanguageManager::NextLanguage() {
  languageId = languageId + 1 >= uniqueLanguages ? 0 : languageId + 1;
  ChangeLanguage(languageId);
}

void LanguageManager::PreviousLanguage() {
  // With seven languages, stepping back from 0 wraps to 6.
  languageId = languageId == 0 ? uniqueLanguages - 1 : languageId - 1;
  ChangeLanguage(languageId);
}

void LanguageManager::ChangeLanguage(int id) {
  if (settingLanguage) return;
  startTask(SetLanguage(id));
}

platform::Task LanguageManager::SetLanguage(int localeId) {
  settingLanguage = true;
  platform::Localization& localization = engine().localization();
  co_await platform::waitUntil([&localization] { return localization.isInitialized(); });
  localization.selectLocale(localeId);
  // Must come before RefreshFlag, which reads the id back from the profile.
  profile::Profile(engine().prefs()).set(profile::keys::languageId, localeId);
  RefreshFlag();
  settingLanguage = false;
}

void LanguageManager::RefreshFlag() {
  const int id = profile::Profile(engine()).readClamped(profile::ranged::languageIdForFlag);
  const std::array<const platform::Sprite*, 7> flags = {&flag_eng, &flag_fr, &flag_de, &flag_it,
                                                        &flag_ptbr, &flag_ru, &flag_es};
  if (id < 0 || id >= static_cast<int>(flags.size())) {
    log().write("(RefreshFlag) INCORRECT LANGUAGE ID!");
    return;
  }
  if (flagRef) flagRef->sprite = *flags[static_cast<std::size_t>(id)];
}

}  // namespace pinrise
