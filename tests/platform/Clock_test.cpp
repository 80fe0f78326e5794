/*
 * Checks calendar arithmetic, time zone conversion and the clocks built on both. Dates map to day
 * counts from 1970-01-01, zones turn instants into local fields and back, and a clock joins an
 * instant with a zone to answer which day it is and when a day starts. Expected instants come from
 * the standard calendar or are written out by hand, so an error in the code under test cannot
 * cancel itself out. The hard cases are daylight changes, skipped or repeated local times, and the
 * ends of the 32-bit year and 64-bit nanosecond ranges.
 */
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

using namespace std::chrono_literals;
using std::chrono::sys_days;

// Instants are spelled through the standard calendar, so the expectations do not lean on the
// civil-day code under test.
Instant utc(int y, unsigned m, unsigned d, int h = 0, int mi = 0, int s = 0,
            std::chrono::nanoseconds extra = {}) {
  // The sum is in 64-bit nanoseconds, so the date has to lie between September 1677 and April
  // 2262.
  return Instant{sys_days{std::chrono::year{y} / m / d}} + std::chrono::hours{h} +
         std::chrono::minutes{mi} + std::chrono::seconds{s} + extra;
}

// Fields are stored as given, even when out of range, which the rollover test needs. The UTC
// offset and weekday keep their defaults, so a result of this function suits fromLocal but not a
// comparison with toLocal.
LocalDateTime wall(CivilDate date, int32_t h, int32_t mi, int32_t s = 0, int32_t ns = 0) {
  LocalDateTime local;
  local.date = date;
  local.hour = h;
  local.minute = mi;
  local.second = s;
  local.nanosecond = ns;
  return local;
}

// value() throws on an unknown id, so a missing zone fails the test instead of letting it go on
// with another one.
TimeZone zoneNamed(std::string_view id) { return TimeZone::named(id).value(); }

std::string show(Instant t) { return std::to_string(t.time_since_epoch().count()) + " ns"; }

constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();

// ---- civil dates ----

TEST(CivilDays, KnownDates) {
  struct Case {
    CivilDate date;
    int64_t days;
  };
  // Years run through 0 without a gap, so -4713 is 4714 BC. Day 106751 is the last one an Instant
  // reaches.
  const Case cases[] = {
      {{1970, 1, 1}, 0},       {{1969, 12, 31}, -1},        {{2000, 2, 29}, 11016},
      {{2000, 3, 1}, 11017},   {{1900, 3, 1}, -25508},      {{1600, 2, 29}, -135081},
      {{1, 1, 1}, -719162},    {{-4713, 11, 24}, -2440588},  // Julian day 0
      {{2262, 4, 11}, 106751}, {{9999, 12, 31}, 2932896},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.date.year) + "-" + std::to_string(c.date.month) + "-" +
                 std::to_string(c.date.day));
    EXPECT_EQ(daysFromCivil(c.date), c.days);
    EXPECT_EQ(civilFromDays(c.days), c.date);
  }
}

TEST(CivilDays, OutOfRangeMonthsAndDaysRollOver) {
  EXPECT_EQ(daysFromCivil({2024, 13, 1}), daysFromCivil({2025, 1, 1}));
  EXPECT_EQ(daysFromCivil({2024, 0, 31}), daysFromCivil({2023, 12, 31}));
  // Month 1 is January, so -23 lies 24 months before it: two whole years back, to January 2022.
  EXPECT_EQ(daysFromCivil({2024, -23, 1}), daysFromCivil({2022, 1, 1}));
  EXPECT_EQ(daysFromCivil({2023, 2, 29}), daysFromCivil({2023, 3, 1}));
  EXPECT_EQ(daysFromCivil({2024, 3, 0}), daysFromCivil({2024, 2, 29}));
}

TEST(CivilDays, AgreesWithStandardCalendarOverWideRange) {
  // Every day that an Instant can reach, then a sparse walk out to the standard calendar's
  // limit of 32767 years either way.
  std::vector<int64_t> days;
  for (int64_t d = -110'000; d <= 110'000; ++d) days.push_back(d);
  // 97 has no factor in common with the 146097 days of a 400-year cycle, so the samples drift
  // through months and leap years instead of hitting the same dates each cycle.
  for (int64_t d = -12'687'000; d <= 11'248'000; d += 97) days.push_back(d);
  for (const int64_t d : days) {
    const std::chrono::year_month_day expected{sys_days{std::chrono::days{d}}};
    const CivilDate date = civilFromDays(d);
    const CivilDate want{static_cast<int>(expected.year()),
                         static_cast<int32_t>(static_cast<unsigned>(expected.month())),
                         static_cast<int32_t>(static_cast<unsigned>(expected.day()))};
    // A plain check with one FAIL stops at the first wrong day; an expectation per day could print
    // over 400,000 failures.
    if (date != want || daysFromCivil(date) != d) {
      FAIL() << "day " << d << ": got " << date.year << "-" << date.month << "-" << date.day;
    }
  }
}

TEST(CivilDays, ExactAtEndsOfThe32BitYearRange) {
  // -2147483648 and 2147483644 divide by 4 but not by 100, so both years have a 29 February. Their
  // day counts are near 7.8e11, far beyond 32 bits.
  const CivilDate ends[] = {
      {kMin32, 1, 1}, {kMin32, 2, 29}, {kMax32 - 3, 2, 29}, {kMax32, 3, 1}, {kMax32, 12, 31}};
  for (const auto& date : ends) {
    SCOPED_TRACE(date.year);
    EXPECT_EQ(civilFromDays(daysFromCivil(date)), date);
  }
  EXPECT_EQ(addDays({kMin32, 2, 28}, 1), (CivilDate{kMin32, 2, 29}));
  EXPECT_EQ(addDays({kMax32, 3, 1}, -1), (CivilDate{kMax32, 2, 28}));
  // A 400-year cycle always holds the same number of days, wherever it lies.
  EXPECT_EQ(daysFromCivil({kMin32 + 400, 1, 1}) - daysFromCivil({kMin32, 1, 1}), 146097);
  EXPECT_EQ(daysFromCivil({kMax32, 12, 31}) - daysFromCivil({kMax32 - 400, 12, 31}), 146097);
  // 2147483647 is not a leap year.
  EXPECT_EQ(daysFromCivil({kMax32, 12, 31}) - daysFromCivil({kMax32, 1, 1}), 364);
}

TEST(CivilDays, AddDays) {
  struct Case {
    CivilDate from;
    int64_t days;
    CivilDate to;
  };
  // 2100 divides by 100 but not by 400, so 28 February is followed by 1 March there, unlike in
  // 2024.
  const Case cases[] = {
      {{2024, 2, 28}, 1, {2024, 2, 29}}, {{2024, 2, 28}, 2, {2024, 3, 1}},
      {{2100, 2, 28}, 1, {2100, 3, 1}},  {{2023, 12, 31}, 1, {2024, 1, 1}},
      {{2024, 3, 1}, -1, {2024, 2, 29}}, {{1970, 1, 1}, -719162, {1, 1, 1}},
      {{2024, 5, 17}, 0, {2024, 5, 17}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(addDays(c.from, c.days), c.to)
        << c.from.year << "-" << c.from.month << "-" << c.from.day << " + " << c.days;
  }
}

// ---- time zones ----

TEST(TimeZone, NamedAcceptsIanaIdsOnly) {
  EXPECT_EQ(zoneNamed("Europe/Berlin").id(), "Europe/Berlin");
  EXPECT_EQ(zoneNamed("US/Pacific").id(), "US/Pacific");  // aliases keep the name asked for
  // Only the viewed characters count, not what follows them in memory.
  const std::string_view prefix("Europe/BerlinXYZ", 13);
  EXPECT_EQ(zoneNamed(prefix).id(), "Europe/Berlin");

  // Etc/Unknown is a placeholder id and not a place, so it is refused like a misspelt one. The
  // trailing space shows that ids are not trimmed.
  for (const char* bad : {"Nowhere/Bogus", "", "Etc/Unknown", "Europe/Berlin "}) {
    EXPECT_FALSE(TimeZone::named(bad).has_value()) << '"' << bad << '"';
  }
}

TEST(TimeZone, FixedOffsets) {
  struct Case {
    int32_t offset;
    const char* id;
  };
  // The sign covers the whole offset: -12600 s is -(3 h 30 min), not -4 h plus 30 min. Seconds
  // appear in the id only when they are not zero.
  const Case cases[] = {{0, "UTC"},
                        {3600, "UTC+01:00"},
                        {-12600, "UTC-03:30"},
                        {20700, "UTC+05:45"},
                        {-(14 * 3600 + 30), "UTC-14:00:30"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const TimeZone zone = TimeZone::fixed(c.offset);
    EXPECT_EQ(zone.id(), c.id);
    for (const Instant t : {utc(1900, 1, 1), utc(2021, 3, 28, 1), utc(2250, 6, 1)}) {
      EXPECT_EQ(zone.offsetAt(t), c.offset);
    }
    // One nanosecond before the epoch must not be rounded to it.
    const Instant t = Instant{} - 1ns;
    const LocalDateTime local = zone.toLocal(t);
    EXPECT_EQ(local.utcOffsetSeconds, c.offset);
    EXPECT_EQ(local.nanosecond, 999'999'999);
    EXPECT_EQ(zone.fromLocal(local), t);
  }
  // 23:59:59.999999999 UTC less 3 h 30 min is 20:29:59.999999999 on the same date. The last field
  // is the weekday counted from Sunday as 0, so 3 is Wednesday.
  const LocalDateTime local = TimeZone::fixed(-12600).toLocal(Instant{} - 1ns);
  EXPECT_EQ(local, (LocalDateTime{{1969, 12, 31}, 20, 29, 59, 999'999'999, -12600, 3}));
}

TEST(TimeZone, ToLocalFarFromTheEpoch) {
  const TimeZone berlin = zoneNamed("Europe/Berlin");
  struct Case {
    Instant instant;
    LocalDateTime local;
  };
  // Each row is checked in both directions. The one for 2200 expects 7200 s, so the summer time
  // rule has to carry on far into the future.
  const Case cases[] = {
      // Local mean time: an offset of 53 min 28 s.
      {utc(1800, 1, 1, 0, 0, 0, 1ns), {{1800, 1, 1}, 0, 53, 28, 1, 3208, 3}},
      {utc(1969, 7, 20, 20, 17, 40, 123'456'789ns),
       {{1969, 7, 20}, 21, 17, 40, 123'456'789, 3600, 0}},
      {Instant{} - 1ns, {{1970, 1, 1}, 0, 59, 59, 999'999'999, 3600, 4}},
      {utc(2200, 7, 1, 12, 0, 0, 500ms), {{2200, 7, 1}, 14, 0, 0, 500'000'000, 7200, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(show(c.instant));
    EXPECT_EQ(berlin.toLocal(c.instant), c.local);
    EXPECT_EQ(berlin.offsetAt(c.instant), c.local.utcOffsetSeconds);
    EXPECT_EQ(berlin.fromLocal(c.local), c.instant);
  }
}

TEST(TimeZone, SpringForwardGapReadsWithOffsetBeforeIt) {
  // Berlin, 2021-03-28: at 02:00 CET the clocks jump to 03:00 CEST (01:00 UTC).
  const TimeZone berlin = zoneNamed("Europe/Berlin");
  const CivilDate day{2021, 3, 28};
  struct Case {
    LocalDateTime local;
    Instant instant;
  };
  // A skipped time is read with the +1 h offset in force before the jump: 02:30 becomes 01:30 UTC,
  // the same instant as 03:30 CEST. Two local times therefore share one instant.
  const Case cases[] = {
      {wall(day, 1, 59, 59, 999'999'999), utc(2021, 3, 28, 0, 59, 59, 999'999'999ns)},
      {wall(day, 2, 0), utc(2021, 3, 28, 1, 0)},    // skipped
      {wall(day, 2, 30), utc(2021, 3, 28, 1, 30)},  // skipped
      {wall(day, 3, 0), utc(2021, 3, 28, 1, 0)},
      {wall(day, 3, 30), utc(2021, 3, 28, 1, 30)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.local.hour) + ":" + std::to_string(c.local.minute));
    EXPECT_EQ(berlin.fromLocal(c.local), c.instant) << show(berlin.fromLocal(c.local));
  }
  // Going there and back does not restore a skipped time: 02:30 returns as 03:30 with the summer
  // offset.
  const LocalDateTime seen = berlin.toLocal(berlin.fromLocal(wall(day, 2, 30)));
  EXPECT_EQ(seen, (LocalDateTime{day, 3, 30, 0, 0, 7200, 0}));
}

TEST(TimeZone, AutumnOverlapGivesTheDaylightInstant) {
  // Berlin, 2021-10-31: at 03:00 CEST the clocks go back to 02:00 CET (01:00 UTC).
  const TimeZone berlin = zoneNamed("Europe/Berlin");
  const CivilDate day{2021, 10, 31};
  // From 02:00 up to 03:00 each time occurs twice, and fromLocal picks the first, at +2 h. Between
  // 02:59:59.999999999 and 03:00 the result thus jumps by more than an hour, from just before
  // 01:00 UTC to 02:00 UTC.
  EXPECT_EQ(berlin.fromLocal(wall(day, 1, 59)), utc(2021, 10, 30, 23, 59));
  EXPECT_EQ(berlin.fromLocal(wall(day, 2, 0)), utc(2021, 10, 31, 0, 0));
  EXPECT_EQ(berlin.fromLocal(wall(day, 2, 30)), utc(2021, 10, 31, 0, 30));
  EXPECT_EQ(berlin.fromLocal(wall(day, 2, 59, 59, 999'999'999)),
            utc(2021, 10, 31, 0, 59, 59, 999'999'999ns));
  EXPECT_EQ(berlin.fromLocal(wall(day, 3, 0)), utc(2021, 10, 31, 2, 0));
  // Both readings of 02:30 exist; the second one carries the standard offset.
  EXPECT_EQ(berlin.toLocal(utc(2021, 10, 31, 0, 30)).utcOffsetSeconds, 7200);
  EXPECT_EQ(berlin.toLocal(utc(2021, 10, 31, 1, 30)), (LocalDateTime{day, 2, 30, 0, 0, 3600, 0}));
}

TEST(TimeZone, FromLocalRollsFieldsOverAndSaturatesBeyondInstant) {
  const TimeZone berlin = zoneNamed("Europe/Berlin");
  // Hour 24 on the 27th is midnight of the 28th, which is 23:00 UTC at +1 h. Negative fields
  // borrow from the day before in the same way.
  EXPECT_EQ(berlin.fromLocal(wall({2021, 3, 27}, 24, 0)), utc(2021, 3, 27, 23));
  EXPECT_EQ(berlin.fromLocal(wall({2021, 3, 28}, 0, -1)), utc(2021, 3, 27, 22, 59));
  EXPECT_EQ(berlin.fromLocal(wall({2021, 3, 28}, 0, 0, 0, -1)),
            utc(2021, 3, 27, 22, 59, 59, 999'999'999ns));
  // Just past either end of Instant, and as far as a date reaches.
  EXPECT_EQ(berlin.fromLocal(wall({2262, 4, 12}, 2, 0)), Instant::max());
  EXPECT_EQ(berlin.fromLocal(wall({1677, 9, 20}, 0, 0)), Instant::min());
  // The largest year with the largest hour and minute is far too big for 64-bit nanoseconds, so
  // the result must be clamped, not wrapped round to some ordinary date.
  EXPECT_EQ(berlin.fromLocal(wall({kMax32, 12, 31}, kMax32, kMax32)), Instant::max());
  EXPECT_EQ(TimeZone::fixed(0).fromLocal(wall({kMin32, 1, 1}, kMin32, 0)), Instant::min());
}

TEST(TimeZone, CopiesOutliveTheirSource) {
  std::optional<TimeZone> original = zoneNamed("Europe/Berlin");
  TimeZone copy = *original;
  TimeZone assigned = TimeZone::fixed(3600);
  assigned = *original;
  // Destroying the source first shows whether a copy still leans on it.
  original.reset();
  EXPECT_EQ(copy.id(), "Europe/Berlin");
  EXPECT_EQ(assigned.offsetAt(utc(2021, 7, 1)), 7200);

  TimeZone moved = std::move(copy);
  EXPECT_EQ(moved.offsetAt(utc(2021, 1, 1)), 3600);
  copy = moved;  // a moved-from zone can be assigned to again
  EXPECT_EQ(copy.id(), "Europe/Berlin");
}

// Sets TZ for the lifetime of the object and puts the previous value back.
class ScopedTz {
 public:
  explicit ScopedTz(const char* value) {
    // The value is copied into a string because the pointer from getenv may no longer hold it once
    // setenv has run.
    if (const char* old = std::getenv("TZ")) old_ = old;
    ::setenv("TZ", value, 1);
    ::tzset();
  }
  ~ScopedTz() {
    // An unset TZ and an empty one mean different things, so the variable is removed again when it
    // was not there before. tzset then makes the C library read the restored state.
    if (old_) {
      ::setenv("TZ", old_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }

 private:
  // Empty when TZ was not set at construction.
  std::optional<std::string> old_;
};

TEST(TimeZone, SystemFollowsTz) {
  {
    // TZ belongs to the whole process, so each block ends its scope before the next sets another
    // zone. The differing results also require system() to look the zone up again on each call and
    // not keep the first answer.
    const ScopedTz tz("Asia/Tokyo");
    EXPECT_EQ(TimeZone::system().id(), "Asia/Tokyo");
    EXPECT_EQ(SystemClock().zone().offsetAt(utc(2021, 7, 1)), 9 * 3600);
  }
  {
    const ScopedTz tz("America/New_York");
    EXPECT_EQ(TimeZone::system().id(), "America/New_York");
  }
  {
    // An empty TZ leaves the host zone undetermined; that counts as UTC.
    const ScopedTz tz("");
    const TimeZone zone = TimeZone::system();
    EXPECT_EQ(zone.id(), "UTC");
    EXPECT_EQ(zone.offsetAt(utc(2021, 7, 1)), 0);
  }
}

// ---- clocks ----

TEST(Clock, StartOfDayOnShortAndLongDays) {
  struct Case {
    Instant now;
    int32_t days;
    Instant expected;
  };
  // Evenings before Berlin's changes of 2021-03-28 (a 23-hour day) and 2021-10-31 (25 hours).
  const Case cases[] = {
      {utc(2021, 3, 27, 20), 0, utc(2021, 3, 26, 23)},
      {utc(2021, 3, 27, 20), 1, utc(2021, 3, 27, 23)},
      {utc(2021, 3, 27, 20), 2, utc(2021, 3, 28, 22)},
      {utc(2021, 3, 27, 20), -1, utc(2021, 3, 25, 23)},
      {utc(2021, 10, 30, 19), 1, utc(2021, 10, 30, 22)},
      {utc(2021, 10, 30, 19), 2, utc(2021, 10, 31, 23)},
      {utc(2021, 10, 30, 19), 365, utc(2022, 10, 29, 22)},  // still daylight time
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(show(c.now) + " + " + std::to_string(c.days) + " days");
    const FakeClock clock(c.now, zoneNamed("Europe/Berlin"));
    EXPECT_EQ(clock.startOfDay(c.days), c.expected) << show(clock.startOfDay(c.days));
  }
}

TEST(Clock, StartOfDayWhenMidnightIsSkipped) {
  struct Case {
    const char* zone;
    Instant now;
    int32_t days;
    Instant expected;
  };
  // Where midnight does not exist, the day starts at the instant the clocks jump. Reading midnight
  // through fromLocal is not enough: in Toronto it would use the old -5 h and give 05:00 UTC, half
  // an hour after the jump at 04:30.
  const Case cases[] = {
      // 00:00 -04 became 01:00 -03.
      {"America/Santiago", utc(2019, 9, 7, 16), 1, utc(2019, 9, 8, 4)},
      // 00:00 CST became 01:00 CDT.
      {"America/Havana", utc(2019, 3, 9, 17), 1, utc(2019, 3, 10, 5)},
      // 1919-03-30 23:30 EST became 00:30 EDT: midnight lies inside the gap, not at its start.
      {"America/Toronto", utc(1919, 3, 30, 17), 1, utc(1919, 3, 31, 4, 30)},
      // 2011-12-30 was skipped entirely; the next day begins where it would have.
      {"Pacific/Apia", utc(2011, 12, 29, 22), 1, utc(2011, 12, 30, 10)},
      {"Pacific/Apia", utc(2011, 12, 29, 22), 2, utc(2011, 12, 30, 10)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " + " + std::to_string(c.days) + " days");
    const FakeClock clock(c.now, zoneNamed(c.zone));
    const Instant start = clock.startOfDay(c.days);
    EXPECT_EQ(start, c.expected) << show(start);
    const CivilDate target = addDays(clock.today(), c.days);
    // At least, not equal: Apia plus 1 day aims at 30 December, but the instant found already
    // reads as the 31st. Together with the check one nanosecond earlier, this pins the start to
    // the exact change of date.
    EXPECT_GE(clock.zone().toLocal(start).date, target);
    EXPECT_LT(clock.zone().toLocal(start - 1ns).date, target);
  }
}

TEST(Clock, DaysBetweenCountsLocalDates) {
  struct Case {
    Instant from;
    Instant to;
    int64_t inBerlin;
    int64_t inUtc;
  };
  // Only the local dates are subtracted, never the elapsed time, and the sign follows the order of
  // the arguments. From 21:59 UTC on 30 October to 23:00 UTC on the 31st, Berlin goes from 23:59
  // on the 30th to 00:00 on 1 November: 2 dates in about 25 hours.
  const Case cases[] = {
      // 23:30 CET to 00:30 CET: one hour, one date apart.
      {utc(2021, 3, 27, 22, 30), utc(2021, 3, 27, 23, 30), 1, 0},
      // 00:10 CET to 23:50 CEST on the 23-hour day.
      {utc(2021, 3, 27, 23, 10), utc(2021, 3, 28, 21, 50), 0, 1},
      // 00:00 CEST to 23:59 CET on the 25-hour day: more than 24 hours, the same date.
      {utc(2021, 10, 30, 22, 0), utc(2021, 10, 31, 22, 59), 0, 1},
      {utc(2021, 10, 31, 22, 59), utc(2021, 10, 30, 22, 0), 0, -1},
      {utc(2021, 10, 30, 21, 59), utc(2021, 10, 31, 23, 0), 2, 1},
      {utc(2021, 3, 1, 12), utc(2020, 3, 1, 12), -365, -365},
  };
  FakeClock clock(Instant{}, zoneNamed("Europe/Berlin"));
  for (const auto& c : cases) {
    SCOPED_TRACE(show(c.from) + " -> " + show(c.to));
    clock.setZone(zoneNamed("Europe/Berlin"));
    EXPECT_EQ(clock.daysBetween(c.from, c.to), c.inBerlin);
    clock.setZone(TimeZone::fixed(0));
    EXPECT_EQ(clock.daysBetween(c.from, c.to), c.inUtc);
  }
}

TEST(Clock, FakeClockAdvanceAcrossMidnightChangesToday) {
  // 22:59:59.5 UTC is half a second before midnight in Berlin. The first advance stops one
  // nanosecond short of it, and the second lands on it exactly.
  FakeClock clock(utc(2021, 3, 27, 22, 59, 59, 500ms), zoneNamed("Europe/Berlin"));
  EXPECT_EQ(clock.today(), (CivilDate{2021, 3, 27}));
  clock.advance(499'999'999ns);
  EXPECT_EQ(clock.today(), (CivilDate{2021, 3, 27}));
  clock.advance(1ns);
  EXPECT_EQ(clock.localNow(), (LocalDateTime{{2021, 3, 28}, 0, 0, 0, 0, 3600, 0}));
  EXPECT_EQ(clock.startOfDay(), clock.now());
  // The 28th is 23 hours long.
  clock.advance(23h - 1ns);
  EXPECT_EQ(clock.today(), (CivilDate{2021, 3, 28}));
  clock.advance(1ns);
  EXPECT_EQ(clock.today(), (CivilDate{2021, 3, 29}));

  // Changing the zone leaves the instant alone: it is still 22:00 UTC on the 28th, midnight of the
  // 29th in Berlin but noon of the 28th at -10 h. The 29th starts there at 10:00 UTC, the time set
  // next.
  clock.setZone(TimeZone::fixed(-10 * 3600));
  EXPECT_EQ(clock.today(), (CivilDate{2021, 3, 28}));
  clock.set(utc(2021, 3, 29, 10));
  EXPECT_EQ(clock.today(), (CivilDate{2021, 3, 29}));
}

}  // namespace
}  // namespace platform
