#include "content/ChestGrades.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "content/JsonFile.h"
#include "economy/ChestInfo.h"
#include "economy/ChestOpener.h"
#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "shared/GameNames.h"

namespace pinrise::content {

using platform::JsonValue;

namespace {

constexpr std::string_view fields[] = {"chestName", "chestSpriteOpen", "chestSpriteClosed", "coinsMin",  "coinsMax",
                                       "gemsMin",   "gemsMax",         "skinShards",        "uniqueRewardAmount"};

class GradeReader {
 public:
  GradeReader(std::string file, std::vector<std::string>& errors) : file_(std::move(file)), errors_(errors) {}

  void error(const std::string& field, const std::string& reason) { errors_.push_back(file_ + ": " + field + ": " + reason); }

  const JsonValue* need(const JsonValue& record, const std::string& grade, std::string_view key, JsonValue::Kind kind) {
    const JsonValue* v = record.find(key);
    const std::string at = grade + "." + std::string(key);
    if (!v) {
      error(at, "missing");
      return nullptr;
    }
    if (v->kind() != kind) {
      error(at, std::string("expected ") + JsonValue::kindName(kind) + ", found " + JsonValue::kindName(v->kind()));
      return nullptr;
    }
    return v;
  }

  void text(const JsonValue& record, const std::string& grade, std::string_view key, std::string& out, bool nonEmpty) {
    const JsonValue* v = need(record, grade, key, JsonValue::Kind::String);
    if (!v) return;
    if (nonEmpty && v->asString().empty()) {
      error(grade + "." + std::string(key), "must not be empty");
      return;
    }
    out = v->asString();
  }

  // A whole number of 0 or more that fits 32 bits.
  bool count(const JsonValue& record, const std::string& grade, std::string_view key, int32_t& out) {
    const JsonValue* v = need(record, grade, key, JsonValue::Kind::Number);
    if (!v) return false;
    const std::string at = grade + "." + std::string(key);
    const double n = v->asNumber();
    if (!v->isInt()) {
      std::ostringstream shown;
      shown << n;
      error(at, "expected a whole number that fits 32 bits, found " + shown.str());
      return false;
    }
    if (n < 0) {
      error(at, "must not be negative, is " + std::to_string(static_cast<int64_t>(n)));
      return false;
    }
    out = static_cast<int32_t>(n);
    return true;
  }

  void bounds(const std::string& grade, std::string_view maxKey, bool bothRead, int32_t low, int32_t high,
              std::string_view minKey) {
    if (bothRead && high < low)
      error(grade + "." + std::string(maxKey), "must not be below " + std::string(minKey) + " (" +
                                                   std::to_string(low) + "), is " + std::to_string(high));
  }

 private:
  std::string file_;
  std::vector<std::string>& errors_;
};

}  // namespace

std::optional<std::vector<ChestGrade>> readChestGrades(const std::filesystem::path& file, const std::string& text,
                                                       std::vector<std::string>& errors) {
  const std::size_t before = errors.size();
  const std::string name = file.generic_string();
  const std::optional<JsonValue> parsed = readJsonObject(name, text, errors);
  if (!parsed) return std::nullopt;
  const JsonValue& root = *parsed;
  GradeReader r(name, errors);
  for (const auto& [key, value] : root.members()) {
    bool known = false;
    for (const char* grade : names::chestGrades) known = known || key == grade;
    if (!known) r.error(key, "unknown chest grade");
  }

  std::vector<ChestGrade> grades;
  for (const char* gradeName : names::chestGrades) {
    const std::string grade = gradeName;
    const JsonValue* record = root.find(grade);
    if (!record) {
      r.error(grade, "missing");
      continue;
    }
    if (!record->isObject()) {
      r.error(grade, std::string("expected object, found ") + JsonValue::kindName(record->kind()));
      continue;
    }
    for (const auto& [key, value] : record->members()) {
      bool known = false;
      for (std::string_view f : fields) known = known || key == f;
      if (!known) r.error(grade + "." + key, "unknown field");
    }
    ChestGrade g;
    g.grade = grade;
    r.text(*record, grade, "chestName", g.chestName, false);
    r.text(*record, grade, "chestSpriteOpen", g.chestSpriteOpen, true);
    r.text(*record, grade, "chestSpriteClosed", g.chestSpriteClosed, true);
    const bool coins = r.count(*record, grade, "coinsMin", g.coinsMin) & r.count(*record, grade, "coinsMax", g.coinsMax);
    const bool gems = r.count(*record, grade, "gemsMin", g.gemsMin) & r.count(*record, grade, "gemsMax", g.gemsMax);
    r.bounds(grade, "coinsMax", coins, g.coinsMin, g.coinsMax, "coinsMin");
    r.bounds(grade, "gemsMax", gems, g.gemsMin, g.gemsMax, "gemsMin");
    r.count(*record, grade, "skinShards", g.skinShards);
    r.count(*record, grade, "uniqueRewardAmount", g.uniqueRewardAmount);
    grades.push_back(std::move(g));
  }
  if (errors.size() != before) return std::nullopt;
  return grades;
}

std::optional<std::vector<ChestGrade>> loadChestGrades(const std::filesystem::path& file,
                                                       std::vector<std::string>& errors) {
  const std::optional<std::string> text = readContentFile(file, errors);
  if (!text) return std::nullopt;
  return readChestGrades(file, *text, errors);
}

ChestGradeTemplates makeChestGradeTemplates(platform::Engine& engine, const std::vector<ChestGrade>& grades) {
  ChestGradeTemplates out;
  for (const ChestGrade& g : grades) {
    platform::GameObject& holder = engine.createTemplate(g.grade);
    auto& info = holder.addComponent<ChestInfo>();
    info.chestName = g.chestName;
    info.chestSpriteOpen = engine.assets().sprite(g.chestSpriteOpen);
    info.chestSpriteClosed = engine.assets().sprite(g.chestSpriteClosed);
    info.coinsMin = g.coinsMin;
    info.coinsMax = g.coinsMax;
    info.gemsMin = g.gemsMin;
    info.gemsMax = g.gemsMax;
    info.skinShards = g.skinShards;
    info.uniqueRewardAmount = g.uniqueRewardAmount;
    platform::GameObject*& slot = g.grade == names::bronze   ? out.bronze
                                  : g.grade == names::silver ? out.silver
                                  : g.grade == names::golden ? out.golden
                                  : g.grade == names::platinum ? out.platinum
                                                          : out.ad;
    slot = &holder;
  }
  return out;
}

void configureChestGrades(platform::Engine& engine, ChestOpener& opener) {
  std::vector<std::string> errors;
  const auto grades = loadChestGrades(engine.assets().root() / "data" / "chests.json", errors);
  for (const std::string& e : errors) engine.log().write(e);
  if (!grades) return;
  const ChestGradeTemplates t = makeChestGradeTemplates(engine, *grades);
  opener.bronzeChest = t.bronze;
  opener.silverChest = t.silver;
  opener.goldenChest = t.golden;
  opener.platinumChest = t.platinum;
  opener.adChest = t.ad;
}

}  // namespace pinrise::content
