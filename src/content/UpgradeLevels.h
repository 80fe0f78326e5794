#pragma once
// The level records of the five upgrades, from assets/data/upgrades.json: for each upgrade, one
// record per level from 0, each a price (`upgradeCost`) and the number the match plays with at
// that level (`newValue`). A file with any problem gives no levels at all.
//
// Beyond each field's range the file must keep what the game relies on: every level of an
// upgrade, level 0 at the number a match uses before any purchase (or one purchase would change
// the other upgrades' effects too), numbers that never fall from one level to the next, the lives
// at 3, 4 and 5 (the frames the match's HUD has), and the first double-coins level free, since
// the upgrades lesson cannot be left before it is bought and a first match may earn nothing.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "progression/UpgradeInfo.h"

namespace pinrise::content {

struct UpgradeLevels {
  const UpgradeKind* kind = nullptr;
  std::vector<UpgradeLevelRecord> levels;
};

// In the order of `upgradeKinds`; nothing when the text has any problem, each one appended to
// `errors` as "FILE: FIELD: REASON".
std::optional<std::vector<UpgradeLevels>> readUpgradeLevels(const std::filesystem::path& file, const std::string& text,
                                                            std::vector<std::string>& errors);
std::optional<std::vector<UpgradeLevels>> loadUpgradeLevels(const std::filesystem::path& file,
                                                            std::vector<std::string>& errors);

}  // namespace pinrise::content
