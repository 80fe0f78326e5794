/*
 * Checks two number-to-text helpers against fixed strings: whole amounts shortened to k and m
 * forms, and floats printed without padding zeros.
 */
#include "match/AmountText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// Extra digits are cut, not rounded: 1999 gives 1.9k, and 999999 stays 999.9k instead of reaching
// 1000.0k. Negative amounts keep all their digits, down to the smallest int32.
TEST(AmountText, AbbreviatesThousandsAndMillionsByCuttingToOneDecimal) {
  const struct {
    int32_t amount;
    const char* text;
  } cases[] = {
      {0, "0"},           {999, "999"},         {1000, "1.0k"},         {1099, "1.0k"},
      {1100, "1.1k"},     {1999, "1.9k"},       {8400, "8.4k"},         {12345, "12.3k"},
      {999999, "999.9k"}, {1000000, "1.0m"},    {1050000, "1.0m"},      {1234567, "1.2m"},
      {-5, "-5"},         {-123456, "-123456"}, {std::numeric_limits<int32_t>::max(), "2147.4m"},
      {std::numeric_limits<int32_t>::min(), "-2147483648"},
  };
  for (const auto& c : cases) EXPECT_EQ(pinrise::abbreviateAmount(c.amount), c.text) << c.amount;
}

TEST(AmountText, GeneralNumbersDropTrailingZerosAndTheDecimalPointOfWholeNumbers) {
  EXPECT_EQ(pinrise::generalNumber(1), "1");
  EXPECT_EQ(pinrise::generalNumber(9), "9");
  EXPECT_EQ(pinrise::generalNumber(1.5f), "1.5");
  EXPECT_EQ(pinrise::generalNumber(1.35f), "1.35");
  EXPECT_EQ(pinrise::generalNumber(0), "0");
}

}  // namespace
