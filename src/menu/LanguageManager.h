#pragma once
// The language choice on the settings screen: the device's language on first start, the stored
// choice afterwards; two arrows step through the seven languages and a flag shows the current one.

#include <string_view>

#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Sprite.h"

namespace pinrise {

class LanguageManager final : public platform::Behaviour<LanguageManager> {
 public:
  platform::Ref<platform::Image> flagRef;
  platform::Sprite flag_eng, flag_fr, flag_de, flag_it, flag_ptbr, flag_ru, flag_es;

  int languageId = 0;
  int uniqueLanguages = 7;
  bool settingLanguage = false;

  void NextLanguage();
  void PreviousLanguage();
  void ChangeLanguage(int languageId);

  // The id chosen on first start for a system language code ("de", "pt"): 0 for any language
  // the game does not have.
  static int languageIdForSystemLanguage(std::string_view language);

 protected:
  void onStart() override;

 private:
  void RefreshFlag();
  platform::Task SetLanguage(int localeId);
};

}  // namespace pinrise
