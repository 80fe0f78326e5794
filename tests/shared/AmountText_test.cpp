/*
 * Checks the two ways amounts become text: a short form with k and m for whole amounts, and a
 * general form for fractions that follows the current culture.
 */
#include "shared/AmountText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/CultureFormat.h"

namespace {

// Digits are cut, never rounded up: 1999 gives "1.9k" and 999999 stays "999.9k" without turning
// into a million. Negative amounts are written out in full, which also covers the lowest int32,
// whose positive counterpart does not fit the type.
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
  platform::setCurrentCulture("en-US");
  EXPECT_EQ(pinrise::generalNumber(1), "1");
  EXPECT_EQ(pinrise::generalNumber(9), "9");
  EXPECT_EQ(pinrise::generalNumber(1.5f), "1.5");
  EXPECT_EQ(pinrise::generalNumber(1.35f), "1.35");
  EXPECT_EQ(pinrise::generalNumber(0), "0");
}

TEST(AmountText, GeneralNumbersUseTheDecimalSeparatorOfTheCulture) {
  // The culture outlives the call that sets it, so the test ends by putting en-US back for
  // whatever runs next.
  platform::setCurrentCulture("fr-FR");
  EXPECT_EQ(pinrise::generalNumber(1.5f), "1,5");
  EXPECT_EQ(pinrise::generalNumber(2), "2");
  platform::setCurrentCulture("ru-RU");
  EXPECT_EQ(pinrise::generalNumber(0.25f), "0,25");
  platform::setCurrentCulture("en-US");
  EXPECT_EQ(pinrise::generalNumber(0.25f), "0.25");
  // Abbreviated amounts keep "." whatever the culture.
  platform::setCurrentCulture("de-DE");
  EXPECT_EQ(pinrise::abbreviateAmount(1500), "1.5k");
  platform::setCurrentCulture("en-US");
}

}  // namespace
