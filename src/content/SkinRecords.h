#pragma once
// The skin catalogue as content: `assets/data/skins.json` holds the ball and the flipper skins,
// each record a number, a name (the owned lists' entry and the display name's string-table key)
// and either a price or the achievement tier key that unlocks it; "BLUE", owned from the start,
// has neither. Reading refuses the whole file on any problem, each as "FILE: FIELD: REASON".
//
//   "balls": [{"skinNumber": 1, "skinName": "BLUE"},
//             {"skinNumber": 2, "skinName": "CHROME", "currencyType": "gems", "skinPrice": 60}, ...,
//             {"skinNumber": 15, "skinName": "CHAMPION", "unlockCondition": "scoreboardTopTier"}],
//   "pins": [...]

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "progression/SkinInfo.h"

namespace pinrise {
class SkinManager;
}

namespace pinrise::content {

struct SkinCatalogue {
  // In skin-number order, 1 first; every record's `skinType` set to its kind.
  std::vector<SkinRecord> balls, pins;
};

std::optional<SkinCatalogue> readSkinCatalogue(const std::filesystem::path& file, const std::string& text,
                                               std::vector<std::string>& errors);
std::optional<SkinCatalogue> loadSkinCatalogue(const std::filesystem::path& file, std::vector<std::string>& errors);

// Where skin `number` of `kind` ("ball" or "pin") is drawn from: sprites/skins/ballN.svg, pinN.svg.
std::string skinPicture(const std::string& kind, int number);

// Gives the manager the 15 ball and 13 flipper pictures.
void configureSkinPictures(SkinManager& skins);

}  // namespace pinrise::content
