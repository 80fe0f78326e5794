/*
 * Switches a label to another entry of the localization table, doing nothing while no binding is
 * set.
 */
#include "progression/ChangeSkinString.h"

#include "platform/Localization.h"

namespace pinrise {

void ChangeSkinString::ChangeLocaleStringKey(const std::string& tableKey) {
  if (localeStringEvent) localeStringEvent->setEntry(std::string(platform::localizationTableName), tableKey);
}

}  // namespace pinrise
