#pragma once
// Puts a localized text with one changing argument (a level number, chests left, a countdown) on
// a label, and keeps it in the current language.

#include <string>

#include "platform/Component.h"
#include "platform/LocalizedString.h"
#include "platform/Object.h"
#include "platform/Text.h"

namespace pinrise {

class ChangeDynamicString final : public platform::Behaviour<ChangeDynamicString> {
 public:
  platform::LocalizedString localeString;
  platform::Ref<platform::Text> stringText;
  // Argument 0 whenever the component is enabled; SetString leaves it alone.
  std::string text;

  void SetString(const std::string& text);

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void UpdateText(const std::string& value);
};

}  // namespace pinrise
