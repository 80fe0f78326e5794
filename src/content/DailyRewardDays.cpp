/*
 * Reads the reward cycle from JSON: a field table checks each day alone, then the list as a whole
 * is checked for its length and its number of placeholder shard days. The load function supplies
 * the file's text to the same reader.
 */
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
  using Days = std::vector<DailyRewardRecord>;
  return readContentObject<Days>(file, text, errors, [&](const JsonValue& root, RecordReader& r) {
    // Taken before the first check, so that the length test below can tell whether this object has
    // already given an error.
    const std::size_t start = r.errorCount();
    r.onlyKnown(root, "", {"days"});
    Days days;
    r.readList(root, "", "days", std::size_t(dailyReward::cycleDays), true, dayFields, days);
    // The length is judged only if nothing failed before it: 19 good days report "needs 20 days,
    // has 19", while a list with a faulty entry reports just that entry.
    if (r.errorCount() == start && days.size() != std::size_t(dailyReward::cycleDays))
      r.error("days", "needs " + std::to_string(dailyReward::cycleDays) + " days, has " + std::to_string(days.size()));
    // Unlike the length, this is counted even after other errors, over whatever days were read.
    const auto placeholders = std::count_if(days.begin(), days.end(), [](const DailyRewardRecord& d) {
      return d.rewardType == dailyReward::skinShards;
    });
    // The cycle draws four kinds; a fifth placeholder would have none to stand for.
    if (placeholders > dailyReward::drawnShardDays)
      r.error("days", "at most " + std::to_string(dailyReward::drawnShardDays) + " \"" + dailyReward::skinShards +
                          "\" days, has " + std::to_string(placeholders));
    return days;
  });
}

std::optional<std::vector<DailyRewardRecord>> loadDailyRewardDays(const std::filesystem::path& file,
                                                                  std::vector<std::string>& errors) {
  return readContentFileWith(file, errors, readDailyRewardDays);
}

}  // namespace pinrise::content
