#pragma once
// Binds the Text label on the same object to a string-table entry: while enabled, the label shows
// the entry in the current locale and follows every locale change.
//
//   label.gameObject().addComponent<platform::LocalizedText>("Paused");

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/LocalizedString.h"

namespace platform {

class LocalizedText final : public Behaviour<LocalizedText> {
 public:
  LocalizedText() = default;
  explicit LocalizedText(std::string key, std::vector<std::string> arguments = {});
  LocalizedText(const LocalizedText&) = default;

  LocalizedString string;

  // Points the binding at another entry and shows it at once.
  void setEntry(std::string table, std::string key);
  void setArguments(std::vector<std::string> arguments);
  void refresh() { string.refresh(); }

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace platform
