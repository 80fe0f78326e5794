// The day's quest draw: it always ends, with five different names from the pools, "tutQ1" fifth
// before the quests lesson, and the same names for the same seed.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "progression/QuestManager.h"

namespace {

bool inAPool(const std::string& name) {
  for (const auto* pool : {&pinrise::commonQuests, &pinrise::rareQuests, &pinrise::epicQuests})
    if (std::find(pool->begin(), pool->end(), name) != pool->end()) return true;
  return false;
}

TEST(QuestDraw, EveryStepAndSeedEndsWithFiveDifferentNames) {
  for (int step = 0; step <= 6; ++step)
    for (uint64_t seed = 1; seed <= 400; ++seed) {
      platform::Random random(seed);
      const std::vector<std::string> names = pinrise::drawQuestNames(random, step);
      ASSERT_EQ(names.size(), 5u) << "step " << step << " seed " << seed;
      EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 5u) << "seed " << seed;
      for (std::size_t i = 0; i < names.size(); ++i)
        if (i == 4 && step < 4) EXPECT_EQ(names[i], "tutQ1");
        else EXPECT_TRUE(inAPool(names[i])) << names[i];
    }
}

TEST(QuestDraw, AUsedUpPoolGivesWayAndTheSameSeedDrawsTheSameDay) {
  // Common is rolled 60 times in 100: some seed fills four slots with it and rolls it a fifth time.
  int usedUp = 0;
  for (uint64_t seed = 1; seed <= 400; ++seed) {
    platform::Random a(seed), b(seed);
    const auto names = pinrise::drawQuestNames(a, 6);
    EXPECT_EQ(names, pinrise::drawQuestNames(b, 6));
    const auto commons = std::count_if(names.begin(), names.end(), [](const std::string& n) {
      return std::find(pinrise::commonQuests.begin(), pinrise::commonQuests.end(), n) != pinrise::commonQuests.end();
    });
    if (commons == 4) ++usedUp;
  }
  EXPECT_GT(usedUp, 0);
}

}  // namespace
