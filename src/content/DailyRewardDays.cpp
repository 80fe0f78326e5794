#include "content/DailyRewardDays.h"

#include <algorithm>

#include "content/JsonFile.h"
#include "content/RecordReader.h"

namespace pinrise::content {

using platform::JsonValue;

namespace {

const Field<DailyRewardRecord> dayFields[] = {
    Field<DailyRewardRecord>::name("rewardType", &DailyRewardRecord::rewardType, dailyReward::rewardTypes),
    Field<DailyRewardRecord>::whole("rewardAmount", &DailyRewardRecord::rewardAmount,
                                    greaterThan(0, 1000000)),
};

}  // namespace

std::optional<std::vector<DailyRewardRecord>> readDailyRewardDays(const std::filesystem::path& file,
                                                                  const std::string& text,
                                                                  std::vector<std::string>& errors) {
  const std::size_t before = errors.size();
  const std::string name = file.generic_string();
  const std::optional<JsonValue> parsed = readJsonObject(name, text, errors);
  if (!parsed) return std::nullopt;
  RecordReader r(name, errors);
  r.onlyKnown(*parsed, "", {"days"});
  std::vector<DailyRewardRecord> days;
  r.readList(*parsed, "", "days", std::size_t(dailyReward::cycleDays), true, dayFields, days);
  if (errors.size() == before && days.size() != std::size_t(dailyReward::cycleDays))
    r.error("days", "needs " + std::to_string(dailyReward::cycleDays) + " days, has " + std::to_string(days.size()));
  const auto placeholders = std::count_if(days.begin(), days.end(), [](const DailyRewardRecord& d) {
    return d.rewardType == dailyReward::skinShards;
  });
  // The cycle draws four kinds; a fifth placeholder would have none to stand for.
  if (placeholders > dailyReward::drawnShardDays)
    r.error("days", "at most " + std::to_string(dailyReward::drawnShardDays) + " \"" + dailyReward::skinShards +
                        "\" days, has " + std::to_string(placeholders));
  if (errors.size() != before) return std::nullopt;
  return days;
}

std::optional<std::vector<DailyRewardRecord>> loadDailyRewardDays(const std::filesystem::path& file,
                                                                  std::vector<std::string>& errors) {
  return readContentFileWith(file, errors, readDailyRewardDays);
}

}  // namespace pinrise::content
