#pragma once
// Points a label's string-table binding at another entry: skin names, the skins screen's titles
// and its unlock texts.

#include <string>

#include "platform/Component.h"
#include "platform/LocalizedText.h"
#include "platform/Object.h"

namespace pinrise {

class ChangeSkinString final : public platform::Behaviour<ChangeSkinString> {
 public:
  platform::Ref<platform::LocalizedText> localeStringEvent;

  void ChangeLocaleStringKey(const std::string& tableKey);
};

}  // namespace pinrise
