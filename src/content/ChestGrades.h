#pragma once
// The chest grades as content: `assets/data/chests.json` holds one record per grade of
// `names::chestGrades`, each becoming an object template that
// carries its ChestInfo. Reading checks every field and names each problem with the file, the
// field and the reason; a picture that cannot be loaded only draws as a placeholder.
//
//   "bronze": {"chestName": "Bronze chest", "chestSpriteOpen": "sprites/chests/chest_bronze_open.svg",
//              "chestSpriteClosed": "...", "coinsMin": 100, "coinsMax": 250, "gemsMin": 2,
//              "gemsMax": 5, "skinShards": 5, "uniqueRewardAmount": 3}

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "economy/ChestInfo.h"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace pinrise {
class ChestOpener;
}

namespace pinrise::content {

// A grade as its file gives it; its template's ChestInfo carries it as it is.
using ChestGrade = ChestGradeRecord;

// Every grade in the order of `names::chestGrades`, or nothing when the file has any problem; each problem is
// appended to `errors` as "FILE: FIELD: REASON".
std::optional<std::vector<ChestGrade>> readChestGrades(const std::filesystem::path& file, const std::string& text,
                                                       std::vector<std::string>& errors);
std::optional<std::vector<ChestGrade>> loadChestGrades(const std::filesystem::path& file,
                                                       std::vector<std::string>& errors);

// One template per grade, named after it, for the scene being built.
struct ChestGradeTemplates {
  platform::GameObject *bronze = nullptr, *silver = nullptr, *golden = nullptr, *platinum = nullptr, *ad = nullptr;
};
ChestGradeTemplates makeChestGradeTemplates(platform::Engine& engine, const std::vector<ChestGrade>& grades);

// Reads data/chests.json from the engine's assets and gives `opener` its grade templates; each
// problem of the file goes to the debug log, and then the opener gets no grades.
void configureChestGrades(platform::Engine& engine, ChestOpener& opener);

}  // namespace pinrise::content
