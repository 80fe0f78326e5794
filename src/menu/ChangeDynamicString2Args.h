#pragma once
// The achievements title: a localized text with two numbers, claimed tiers and their total.

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/LocalizedString.h"
#include "platform/Object.h"
#include "platform/Text.h"

namespace pinrise {

class ChangeDynamicString2Args final : public platform::Behaviour<ChangeDynamicString2Args> {
 public:
  platform::LocalizedString localeString;
  platform::Ref<platform::Text> stringText;
  // The arguments the text starts with whenever the component is enabled.
  int32_t clearedAchievements = 0;
  int32_t totalAchievements = 0;

  void SetAchievements(int32_t clearedAch, int32_t totalAch);

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void UpdateText(const std::string& value);
};

}  // namespace pinrise
