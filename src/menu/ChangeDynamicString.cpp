/*
 * Enabling subscribes the label to the localized text, and a changed argument reaches it through a
 * refresh.
 */
#include "menu/ChangeDynamicString.h"

#include "platform/Engine.h"

namespace pinrise {

void ChangeDynamicString::onEnable() {
  localeString.arguments = {text};
  localeString.subscribe(engine().localization(), [this](const std::string& value) { UpdateText(value); });
}

void ChangeDynamicString::onDisable() { localeString.unsubscribe(); }

void ChangeDynamicString::SetString(const std::string& value) {
  // Before the first enable the list may still be empty, so slot 0 is made.
  if (localeString.arguments.empty()) localeString.arguments.resize(1);
  localeString.arguments[0] = value;
  localeString.refresh();
}

void ChangeDynamicString::UpdateText(const std::string& value) {
  if (stringText) stringText->setText(value);
}

}  // namespace pinrise
