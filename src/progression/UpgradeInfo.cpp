/*
 * Finds an upgrade's table entry by exact name and keeps its stored level within the range that
 * entry allows.
 */
#include "progression/UpgradeInfo.h"

#include <algorithm>

namespace pinrise {

const UpgradeKind* upgradeKind(std::string_view name) {
  for (const UpgradeKind& k : upgradeKinds)
    if (k.name == name) return &k;
  return nullptr;
}

int32_t storedUpgradeLevel(const profile::Profile& p, const UpgradeKind& kind) {
  return std::clamp(p.get(kind.level), 0, kind.highestLevel);
}

}  // namespace pinrise
