/*
 * Checks how numbers, dates and timestamps are written and read back. The general formats depend
 * on the culture passed in, so those tests run over a shared list of cultures and expect a decimal
 * comma or the culture's own date order. The timestamp format takes no culture and must come out
 * the same whichever one is current. Both parsers answer with an optional value: the tests require
 * the fields of a good text to survive the round trip, and a bad text to give no value at all.
 */
#include "platform/CultureFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::CivilDate;
using platform::LocalDateTime;

namespace {

const std::vector<std::string> cultures = {"en", "fr", "de", "it", "pt-BR", "ru", "es"};

// Holds for the list above only: a tag such as "en-US" would wrongly count as a comma culture, so
// a culture added there must be "en" or write a decimal comma.
bool usesComma(const std::string& culture) { return culture != "en"; }

TEST(GeneralNumber, SevenSignificantDigitsWithTheCulturesSeparator) {
  const struct {
    // Expected texts are in English form. Seven significant digits turn a third into 0.3333333,
    // and 12345678 into 12345680: the last digit is rounded away and its place filled with a zero.
    // Whole values carry no separator, and 0.000125 must not switch to an exponent.
    float value;
    const char* english;
  } cases[] = {
      {1.5f, "1.5"},          {2.0f, "2"},          {9.0f, "9"},          {0.0f, "0"},
      {0.1f, "0.1"},          {1.35f, "1.35"},      {-2.5f, "-2.5"},      {1.0f / 3.0f, "0.3333333"},
      {1234567.0f, "1234567"}, {12345678.0f, "12345680"}, {8.9999f, "8.9999"}, {0.000125f, "0.000125"},
  };
  for (const auto& culture : cultures) {
    for (const auto& c : cases) {
      std::string expected = c.english;
      // Only the separator differs between cultures, so the expected text is derived from the
      // English one: "-2.5" becomes "-2,5". No thousands separator is expected, as 1234567 shows.
      if (usesComma(culture))
        for (char& ch : expected)
          if (ch == '.') ch = ',';
      EXPECT_EQ(platform::formatGeneralNumber(c.value, culture), expected) << culture << " " << c.english;
    }
  }
}

// A malformed or empty culture name must neither fail nor lose the number; it falls back to the
// decimal point.
TEST(GeneralNumber, AnUnknownCultureStillWritesTheNumber) {
  EXPECT_EQ(platform::formatGeneralNumber(1.5f, "not a culture!"), "1.5");
  EXPECT_EQ(platform::formatGeneralNumber(1.5f, ""), "1.5");
}

// Leaves the nanoseconds and the UTC offset at their defaults; tests that need them set them
// afterwards.
LocalDateTime at(int y, int mo, int d, int h, int mi, int s) {
  LocalDateTime t;
  t.date = CivilDate{y, mo, d};
  t.hour = h;
  t.minute = mi;
  t.second = s;
  return t;
}

TEST(GeneralDateTime, ReadsBackTheSameDateAndTimeInEveryCulture) {
  // The moments sit on the edges of the formats: midnight and noon, which a 12-hour clock both
  // writes as 12, a leap day, the last second of a day, and years in other centuries that a
  // two-digit year could not bring back.
  const std::vector<LocalDateTime> moments = {at(2026, 12, 22, 10, 0, 0), at(2027, 1, 1, 0, 0, 5),
                                              at(2024, 2, 29, 23, 59, 59), at(1999, 7, 4, 13, 30, 0),
                                              at(2100, 11, 3, 12, 0, 0)};
  for (const auto& culture : cultures) {
    for (const auto& moment : moments) {
      const std::string text = platform::formatGeneralDateTime(moment, culture);
      const auto back = platform::parseGeneralDateTime(text, culture);
      // ASSERT rather than EXPECT, because the lines below dereference the result.
      ASSERT_TRUE(back) << culture << ": " << text;
      EXPECT_EQ(back->date, moment.date) << culture << ": " << text;
      // The time is compared as seconds of the day, so one check covers all three fields: 13:30:00
      // is 48600 on both sides.
      EXPECT_EQ(back->hour * 3600 + back->minute * 60 + back->second,
                moment.hour * 3600 + moment.minute * 60 + moment.second)
          << culture << ": " << text;
      EXPECT_NE(text.find(std::to_string(moment.date.year)), std::string::npos) << "year in full: " << text;
    }
  }
}

TEST(GeneralDateTime, IsTheShortDateASpaceAndTheLongTime) {
  EXPECT_EQ(platform::formatGeneralDateTime(at(2026, 12, 22, 10, 0, 0), "de"), "22.12.2026 10:00:00");
  EXPECT_EQ(platform::formatGeneralDateTime(at(2026, 3, 5, 17, 4, 9), "ru"), "05.03.2026 17:04:09");
  const std::string english = platform::formatGeneralDateTime(at(2026, 12, 22, 17, 4, 9), "en-US");
  // Searching backwards from position 0 can only match at the start, so this is a "starts with"
  // test. The PM marker is looked for separately, which leaves open what kind of space stands
  // before it.
  EXPECT_EQ(english.rfind("12/22/2026 5:04:09", 0), 0u) << english;
  EXPECT_NE(english.find("PM"), std::string::npos) << english;
}

TEST(GeneralDateTime, TextThatIsNoDateInTheCultureGivesNoValue) {
  const struct {
    const char* culture;
    const char* text;
  } cases[] = {
      {"en", ""},
      {"en", "hello"},
      {"de", "22.12.2026"},                    // no time
      {"de", "22.12.2026 10:0"},               // cut off
      {"de", "22/12/2026 10:00:00"},           // another culture's separators
      {"de", "22.13.2026 10:00:00"},           // month 13
      {"de", "32.12.2026 10:00:00"},           // day 32
      {"de", "22.12.2026 25:00:00"},           // hour 25
      {"fr", "22/12/99999999999999999999 10:00:00"},
      {"ru", "22.12.2026 10:00:00 и ещё"},     // trailing text
      {"en", "\xFF\xFE\xFD"},                  // not UTF-8
  };
  for (const auto& c : cases)
    EXPECT_FALSE(platform::parseGeneralDateTime(c.text, c.culture)) << c.culture << ": " << c.text;
}

TEST(Timestamp, SevenFractionDigitsAndTheOffsetInEveryCulture) {
  LocalDateTime t = at(2026, 12, 22, 10, 5, 9);
  // The format has seven fraction digits, so the last two of the nine are cut off: 123456789 gives
  // .1234567, where rounding would give .1234568.
  t.nanosecond = 123'456'789;
  t.utcOffsetSeconds = 3600;
  for (const auto& culture : cultures) {
    // The timestamp function takes no culture, so the current one is changed to show that it has
    // no influence.
    platform::setCurrentCulture(culture);
    EXPECT_EQ(platform::formatTimestamp(t), "2026-12-22T10:05:09.1234567+01:00");
  }
  platform::setCurrentCulture("en-US");
  // The sign belongs to the whole offset: -19800 seconds is written -05:30, hours and minutes both
  // taken from the absolute value.
  t.utcOffsetSeconds = -(5 * 3600 + 30 * 60);
  t.nanosecond = 0;
  EXPECT_EQ(platform::formatTimestamp(t), "2026-12-22T10:05:09.0000000-05:30");
  t.utcOffsetSeconds = 0;
  EXPECT_EQ(platform::formatTimestamp(t), "2026-12-22T10:05:09.0000000+00:00");
}

TEST(Timestamp, ReadsBackTheFieldsAndTheMoment) {
  using namespace std::chrono;
  LocalDateTime t = at(2024, 2, 29, 23, 59, 59);
  // A multiple of 100 ns, so seven fraction digits hold it exactly and the round trip loses
  // nothing.
  t.nanosecond = 999'999'900;
  t.utcOffsetSeconds = -3 * 3600;
  const auto back = platform::parseTimestamp(platform::formatTimestamp(t));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->date, t.date);
  EXPECT_EQ(back->hour, 23);
  EXPECT_EQ(back->second, 59);
  EXPECT_EQ(back->nanosecond, 999'999'900);
  EXPECT_EQ(back->utcOffsetSeconds, -3 * 3600);
  // The instant is the local time minus the offset: 23:59:59 at -03:00 is 02:59:59 UTC on the next
  // day, which is March 1 because February 29 is the last day of that month in 2024.
  EXPECT_EQ(platform::instantOf(*back),
            platform::Instant{sys_days{year{2024} / March / 1} + hours{2} + minutes{59} + seconds{59} + nanoseconds{999'999'900}});
  // The same moment written in another zone is the same instant.
  const auto utc = platform::parseTimestamp("2024-03-01T02:59:59.9999999Z");
  ASSERT_TRUE(utc);
  EXPECT_EQ(platform::instantOf(*utc), platform::instantOf(*back));
  // A shorter fraction is scaled by its place and not read as a count of nanoseconds: .5 is
  // 500,000,000. The fraction may also be missing altogether, as the last check shows.
  const auto shortFraction = platform::parseTimestamp("2026-12-22T10:00:00.5+01:00");
  ASSERT_TRUE(shortFraction);
  EXPECT_EQ(shortFraction->nanosecond, 500'000'000);
  EXPECT_TRUE(platform::parseTimestamp("2026-12-22T10:00:00+01:00"));
}

TEST(Timestamp, AnythingElseGivesNoValue) {
  // Near misses of the timestamp form. Fields are checked against the calendar and the clock as
  // well as for their digits, so February 29 is refused in 2026 though it is accepted above for
  // 2024. Nine fraction digits reach down to a nanosecond; a tenth is refused, not dropped.
  const char* cases[] = {
      "",
      "2026-12-22",
      "2026-12-22T10:00:00.1234567",            // no offset
      "2026-12-22T10:00:00.1234567+01",         // cut-off offset
      "2026-13-01T00:00:00.0000000+00:00",      // month 13
      "2026-00-01T00:00:00.0000000+00:00",
      "2026-02-29T00:00:00.0000000+00:00",      // not a leap year
      "2026-12-22T24:00:00.0000000+00:00",
      "2026-12-22T10:60:00.0000000+00:00",
      "2026/12/22T10:00:00.0000000+01:00",      // wrong separators
      "2026-12-22 10:00:00.0000000+01:00",
      "2026-12-22T10:00:00.+01:00",             // empty fraction
      "2026-12-22T10:00:00.1234567890+01:00",   // ten fraction digits
      "2026-12-22T10:00:00.0000000+15:00",      // no such offset
      "2026-12-22T10:00:00.0000000+01:00x",     // trailing text
      "99999999999-12-22T10:00:00.0000000+01:00",
      "22.12.2026 10:00:00",                    // the culture text is not a timestamp
  };
  for (const char* text : cases) EXPECT_FALSE(platform::parseTimestamp(text)) << text;
}

}  // namespace
