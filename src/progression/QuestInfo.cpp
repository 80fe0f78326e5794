/*
 * Finds the counter that measures a quest type, or null for an unknown type.
 */
#include "progression/QuestInfo.h"

namespace pinrise {

const QuestKind* questKind(std::string_view questType) {
  for (const QuestKind& k : questKinds)
    if (k.questType == questType) return &k;
  return nullptr;
}

}  // namespace pinrise
