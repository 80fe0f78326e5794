/*
 * Carries the chest grades from their JSON file to the chest opener. The text is read into records
 * through a field table, each record becomes an object template with its ChestInfo, and the
 * templates are then handed to the opener slot by slot. The order of names::chestGrades ties these
 * steps together, because the slot tables are matched by index alone.
 */
#include "content/ChestGrades.h"

#include <algorithm>
#include <iterator>

#include "content/JsonFile.h"
#include "content/RecordReader.h"
#include "economy/ChestOpener.h"
#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "shared/GameNames.h"

namespace pinrise::content {

using platform::JsonValue;

namespace {

// The notBelow rows compare two fields of the same record: coins from 100 to 250 pass, while 250
// to 100 is reported.
const Field<ChestGrade> gradeFields[] = {
    Field<ChestGrade>::text("chestName", &ChestGrade::chestName),
    Field<ChestGrade>::text("chestSpriteOpen", &ChestGrade::chestSpriteOpen).notEmpty(),
    Field<ChestGrade>::text("chestSpriteClosed", &ChestGrade::chestSpriteClosed).notEmpty(),
    Field<ChestGrade>::whole("coinsMin", &ChestGrade::coinsMin, notNegative),
    Field<ChestGrade>::whole("coinsMax", &ChestGrade::coinsMax, notNegative),
    Field<ChestGrade>::whole("gemsMin", &ChestGrade::gemsMin, notNegative),
    Field<ChestGrade>::whole("gemsMax", &ChestGrade::gemsMax, notNegative),
    Field<ChestGrade>::notBelow("coinsMax", "coinsMin"),
    Field<ChestGrade>::notBelow("gemsMax", "gemsMin"),
    Field<ChestGrade>::whole("skinShards", &ChestGrade::skinShards, notNegative),
    Field<ChestGrade>::whole("uniqueRewardAmount", &ChestGrade::uniqueRewardAmount, notNegative),
};

// Where each grade's template goes, in the order of `names::chestGrades`.
constexpr platform::GameObject* ChestGradeTemplates::*madeSlots[] = {
    &ChestGradeTemplates::bronze, &ChestGradeTemplates::silver, &ChestGradeTemplates::golden,
    &ChestGradeTemplates::platinum, &ChestGradeTemplates::ad};
// Checks the count only; a new grade also needs its slot at the matching position.
static_assert(std::size(madeSlots) == names::chestGrades.size());

}  // namespace

std::optional<std::vector<ChestGrade>> readChestGrades(const std::filesystem::path& file, const std::string& text,
                                                       std::vector<std::string>& errors) {
  return readContentObject<std::vector<ChestGrade>>(file, text, errors, [&](const JsonValue& root, RecordReader& r) {
    std::vector<ChestGrade> grades;
    r.forEachNamed(root, "", names::chestGrades, "chest grade",
                   [&](const JsonValue& record, const std::string& at, const char* grade) {
                     ChestGrade g;
                     // The grade is the record's key in the file, not a field inside the record.
                     g.grade = grade;
                     r.read(record, at, gradeFields, g);
                     // A record is added even if some of its fields failed, as the errors decide
                     // later whether the list is used at all.
                     grades.push_back(std::move(g));
                   });
    return grades;
  });
}

std::optional<std::vector<ChestGrade>> loadChestGrades(const std::filesystem::path& file,
                                                       std::vector<std::string>& errors) {
  return readContentFileWith(file, errors, readChestGrades);
}

ChestGradeTemplates makeChestGradeTemplates(platform::Engine& engine, const std::vector<ChestGrade>& grades) {
  ChestGradeTemplates out;
  for (const ChestGrade& g : grades) {
    platform::GameObject& holder = engine.createTemplate(g.grade);
    auto& info = holder.addComponent<ChestInfo>();
    // The record keeps the picture paths as text; the sprites of the same names are loaded
    // separately below.
    info.record() = g;
    info.chestSpriteOpen = engine.assets().sprite(g.chestSpriteOpen);
    info.chestSpriteClosed = engine.assets().sprite(g.chestSpriteClosed);
    // A grade whose name is not in the list still gets a template, but no slot points to it.
    if (const auto grade = names::chestGradeIndex(g.grade)) out.*madeSlots[*grade] = &holder;
  }
  return out;
}

void configureChestGrades(platform::Engine& engine, ChestOpener& opener) {
  std::vector<std::string> errors;
  const auto grades = loadChestGrades(engine.assets().root() / "data" / "chests.json", errors);
  // Problems are written before the early return, which leaves the opener's slots as they were.
  for (const std::string& e : errors) engine.log().write(e);
  if (!grades) return;
  const ChestGradeTemplates t = makeChestGradeTemplates(engine, *grades);
  // One index serves both tables, so they must list the grades in the same order, and madeSlots
  // must be at least as long as chestGradeSlots.
  for (std::size_t i = 0; i < chestGradeSlots.size(); ++i) opener.*chestGradeSlots[i] = t.*madeSlots[i];
}

}  // namespace pinrise::content
