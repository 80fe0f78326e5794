/*
 * Enabling subscribes the label to the localized text, and new numbers reach it through a refresh.
 */
#include "menu/ChangeDynamicString2Args.h"

#include "platform/Engine.h"

namespace pinrise {

void ChangeDynamicString2Args::onEnable() {
  // Numbers given to SetAchievements are not kept in the fields, so enabling again starts from the
  // field values.
  localeString.arguments = {std::to_string(clearedAchievements), std::to_string(totalAchievements)};
  localeString.subscribe(engine().localization(), [this](const std::string& value) { UpdateText(value); });
}

void ChangeDynamicString2Args::onDisable() { localeString.unsubscribe(); }

void ChangeDynamicString2Args::SetAchievements(int32_t clearedAch, int32_t totalAch) {
  localeString.arguments = {std::to_string(clearedAch), std::to_string(totalAch)};
  localeString.refresh();
}

void ChangeDynamicString2Args::UpdateText(const std::string& value) {
  if (stringText) stringText->setText(value);
}

}  // namespace pinrise
