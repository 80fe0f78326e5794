/*
 * Checks that equal seeds repeat the same draws, that integer ranges leave out their upper bound
 * while float ranges stay within both, and what empty or inverted bounds give.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(Random, SameSeedSameDrawsAndReseedingRestarts) {
  platform::Random a(42), b(42), c(43);
  std::vector<int32_t> da, db, dc;
  for (int i = 0; i < 100; ++i) {
    da.push_back(a.range(0, 1000));
    db.push_back(b.range(0, 1000));
    dc.push_back(c.range(0, 1000));
  }
  EXPECT_EQ(da, db);
  EXPECT_NE(da, dc);
  a.setSeed(42);
  EXPECT_EQ(a.range(0, 1000), da[0]);
}

TEST(Random, IntRangeIsHalfOpenAndEven) {
  platform::Random r(7);
  std::map<int32_t, int> seen;
  // 60,000 draws over six values give about 10,000 each with a standard deviation near 91, so the
  // tolerance of 500 is wide.
  for (int i = 0; i < 60000; ++i) ++seen[r.range(1, 7)];
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_EQ(seen.begin()->first, 1);
  EXPECT_EQ(seen.rbegin()->first, 6);
  for (auto [value, count] : seen) EXPECT_NEAR(count, 10000, 500) << value;
  // Empty and inverted ranges give their lower bound; the extremes of int32 do not overflow.
  EXPECT_EQ(r.range(5, 5), 5);
  EXPECT_EQ(r.range(5, 2), 5);
  for (int i = 0; i < 1000; ++i) {
    const int32_t v = r.range(INT32_MIN, INT32_MAX);
    EXPECT_LT(v, INT32_MAX);
  }
}

TEST(Random, FloatRangeIsClosed) {
  platform::Random r(9);
  float lo = 2, hi = 0;
  for (int i = 0; i < 200000; ++i) {
    const float v = r.range(0.0f, 1.0f);
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  // About 20 of the 200,000 draws should fall this close to each end.
  EXPECT_LT(lo, 0.0001f);
  EXPECT_GT(hi, 0.9999f);
  EXPECT_EQ(r.range(3.5f, 3.5f), 3.5f);
  // Inverted float bounds still give a value between them.
  const float swapped = r.range(10.0f, -10.0f);
  EXPECT_TRUE(swapped >= -10.0f && swapped <= 10.0f);
}

}  // namespace
