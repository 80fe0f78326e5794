/*
 * Feeds a LocalizedString's deliveries into the label, subscribing on enable and unsubscribing on
 * disable; the setters change the string first, then refresh it.
 */
#include "platform/LocalizedText.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

namespace platform {

LocalizedText::LocalizedText(std::string key, std::vector<std::string> arguments) : string(std::move(key)) {
  string.arguments = std::move(arguments);
}

void LocalizedText::setEntry(std::string table, std::string key) {
  string.setEntry(std::move(table), std::move(key));
  string.refresh();
}

void LocalizedText::setArguments(std::vector<std::string> arguments) {
  string.arguments = std::move(arguments);
  string.refresh();
}

void LocalizedText::onEnable() {
  string.subscribe(engine().localization(), [this](const std::string& value) {
    // The label is looked up at each delivery, so a Text added later is found and a missing one is
    // skipped.
    if (auto* label = gameObject().getComponent<Text>()) label->setText(value);
  });
}

void LocalizedText::onDisable() { string.unsubscribe(); }

}  // namespace platform
