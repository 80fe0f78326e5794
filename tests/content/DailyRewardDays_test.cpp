// The daily reward cycle as content: the shipped file, and each kind of bad file refused with its
// field and reason.

#include "content/DailyRewardDays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using pinrise::content::loadDailyRewardDays;
using pinrise::content::readDailyRewardDays;

// Three steps up from the test data directory is the repository root. A trailing slash in the
// macro would use up one of those steps, as parent_path then strips just the slash.
const std::filesystem::path repo =
    std::filesystem::path(PINRISE_TEST_DATA).parent_path().parent_path().parent_path();

// The days are pasted in as raw JSON with a comma before each but the first, so a test can pass an
// object that lacks a field.
std::string daysFile(std::vector<std::string> days) {
  std::string out = "{\"days\": [";
  for (std::size_t i = 0; i < days.size(); ++i) out += (i ? "," : "") + days[i];
  return out + "]}";
}

std::string day(const std::string& type, int amount) {
  return "{\"rewardType\": \"" + type + "\", \"rewardAmount\": " + std::to_string(amount) + "}";
}

// Twenty coin days with `changed` put over the first ones.
std::string cycleWith(std::vector<std::string> changed) {
  std::vector<std::string> days(20, day("coins", 100));
  // The copy overwrites and does not grow the list, so `changed` may hold at most 20 days. The
  // count stays at 20, which keeps the length rule out of the cases about a single day.
  std::copy(changed.begin(), changed.end(), days.begin());
  return daysFile(days);
}

TEST(DailyRewardDays, TheShippedCycleHasTwentyDaysAndBiggerSeventhDays) {
  std::vector<std::string> errors;
  const auto days = loadDailyRewardDays(repo / "assets" / "data" / "dailyrewards.json", errors);
  ASSERT_TRUE(days) << (errors.empty() ? "" : errors.front());
  ASSERT_EQ(days->size(), 20u);
  EXPECT_EQ((*days)[19].rewardType, "chests");
  EXPECT_EQ((*days)[19].rewardAmount, 2);
  // Four is also the most the reader accepts: the case with five such days below is refused with
  // "at most 4".
  EXPECT_EQ(std::count_if(days->begin(), days->end(), [](auto& d) { return d.rewardType == "skinShards"; }), 4);
}

TEST(DailyRewardDays, ABadFileIsRefusedWithItsFieldAndReason) {
  struct Case {
    const char* name;
    std::string text;
    std::string error;
  };
  const std::string five = day("skinShards", 10);
  // Each error is the start of the expected message, so a row may give just the field. The chests
  // case puts its bad day second to show that the index follows the day.
  const Case cases[] = {
      {"unknown type", cycleWith({day("stars", 5)}), "days[0].rewardType"},
      {"no amount", cycleWith({"{\"rewardType\": \"gems\"}"}), "days[0].rewardAmount: missing"},
      {"chests without a chest", cycleWith({day("coins", 1), day("chests", 0)}), "days[1].rewardAmount"},
      {"negative amount", cycleWith({day("gems", -5)}), "days[0].rewardAmount"},
      {"five placeholders", cycleWith({five, five, five, five, five}), "days: at most 4"},
      {"nineteen days", daysFile(std::vector<std::string>(19, day("coins", 1))), "days: needs 20 days, has 19"},
      {"twenty-one days", daysFile(std::vector<std::string>(21, day("coins", 1))), "days"},
      {"unknown element", "{\"days\": [], \"weeks\": 3}", "weeks: unknown element"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    EXPECT_FALSE(readDailyRewardDays("rewards.json", c.text, errors)) << c.name;
    // One bad file can break several rules, such as the last case, whose list of days is empty
    // too, so any of the errors may match. Finding the text at position 0 with rfind is a
    // starts-with test, and the name passed to the reader leads each message.
    const bool found = std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
      return e.rfind("rewards.json: " + c.error, 0) == 0;
    });
    EXPECT_TRUE(found) << c.name << ": " << (errors.empty() ? "no error" : errors.front());
  }
}

}  // namespace
