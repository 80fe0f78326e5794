/*
 * Turns numbers, dates and timestamps into text and reads the dates and timestamps back, with ICU
 * supplying each culture's symbols and patterns. The culture-dependent functions build their ICU
 * objects afresh per call from a locale made out of the tag; the only state kept between calls is
 * the current culture string. Date text goes through milliseconds since 1970, counted as if the
 * fields were UTC, so writer and reader have to share one formatter builder. The timestamp pair
 * does without ICU: it prints and scans a fixed layout by hand, and the offset counts only when an
 * instant is made.
 */
#include "platform/CultureFormat.h"

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/SystemLanguage.h"

namespace platform {
namespace {

constexpr int64_t msPerDay = 86'400'000;

// Filled on first use, even when that use is a set, so the system is asked once and a later change
// of the device's language is not picked up.
std::string& cultureSetting() {
  static std::string culture = systemCulture();
  return culture;
}

// Always the Gregorian calendar: the stored dates are compared as Gregorian calendar dates.
icu::Locale localeFor(std::string_view culture) {
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale locale = icu::Locale::forLanguageTag(icu::StringPiece(culture.data(), static_cast<int32_t>(culture.size())), status);
  if (U_FAILURE(status) || locale.isBogus()) locale = icu::Locale::getRoot();
  // ICU calls do nothing when handed a failed status. Without this reset a bad tag would leave the
  // root locale without its Gregorian calendar.
  status = U_ZERO_ERROR;
  locale.setKeywordValue("calendar", "gregorian", status);
  return locale;
}

// A two-digit year would read back into whichever century the parser guesses.
icu::UnicodeString widenYears(const icu::UnicodeString& pattern) {
  icu::UnicodeString out;
  // ICU patterns hold literal text in single quotes, where a y is an ordinary letter. A doubled
  // quote flips the flag twice and so leaves it as it was.
  bool quoted = false;
  for (int32_t i = 0; i < pattern.length();) {
    const char16_t c = pattern.charAt(i);
    if (c == u'\'') quoted = !quoted;
    // The whole run of y becomes one field: "M/d/yy" gives "M/d/yyyy", and a single y is widened
    // too.
    if (!quoted && c == u'y') {
      while (i < pattern.length() && pattern.charAt(i) == u'y') ++i;
      out.append(u"yyyy");
      continue;
    }
    out.append(c);
    ++i;
  }
  return out;
}

std::unique_ptr<icu::SimpleDateFormat> dateTimeFormat(std::string_view culture) {
  const icu::Locale locale = localeFor(culture);
  std::unique_ptr<icu::DateFormat> date(icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale));
  // The medium style has seconds but no zone name; with the short one the seconds would be lost on
  // reading back.
  std::unique_ptr<icu::DateFormat> time(icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, locale));
  auto* simpleDate = dynamic_cast<icu::SimpleDateFormat*>(date.get());
  auto* simpleTime = dynamic_cast<icu::SimpleDateFormat*>(time.get());
  // These patterns stay in use only where ICU gives something other than a SimpleDateFormat, since
  // toPattern overwrites them.
  icu::UnicodeString datePattern(u"yyyy-MM-dd"), timePattern(u"HH:mm:ss");
  if (simpleDate) simpleDate->toPattern(datePattern);
  if (simpleTime) simpleTime->toPattern(timePattern);
  icu::UnicodeString pattern = widenYears(datePattern);
  pattern.append(u' ').append(timePattern);
  UErrorCode status = U_ZERO_ERROR;
  auto format = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
  if (U_FAILURE(status)) return nullptr;
  format->setTimeZone(*icu::TimeZone::getGMT());
  // Strict parsing refuses February 30 instead of rolling it into March. It also switches the
  // whitespace attribute off, so the next call has to come after it.
  format->setLenient(false);
  format->setBooleanAttribute(UDAT_PARSE_ALLOW_WHITESPACE, true, status);
  return format;
}

// Rounds down for negative values, where plain division rounds towards zero: -1 ms belongs to day
// -1, not to day 0.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

int32_t dayOfWeekOf(const CivilDate& date) {
  const int64_t days = daysFromCivil(date);  // 1970-01-01 was a Thursday
  // days % 7 lies in -6..6, so adding 11 keeps the sum positive. Day 0 gives 11 % 7 = 4, Thursday
  // with Sunday as 0; the day before gives 10 % 7 = 3.
  return static_cast<int32_t>(((days % 7) + 11) % 7);
}

// `month` has to be 1 to 12 already, as it indexes the table unchecked.
int32_t daysInMonth(int32_t year, int32_t month) {
  static constexpr int32_t days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

// Reads exactly `count` decimal digits at `at`.
std::optional<int32_t> digits(std::string_view text, std::size_t& at, std::size_t count) {
  if (at + count > text.size()) return std::nullopt;
  int32_t value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = text[at + i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  // The position moves only once all the digits have been read; a failed read leaves it where it
  // was.
  at += count;
  return value;
}

bool expect(std::string_view text, std::size_t& at, char c) {
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

}  // namespace

const std::string& currentCulture() { return cultureSetting(); }
void setCurrentCulture(std::string culture) { cultureSetting() = std::move(culture); }

std::string formatGeneralNumber(float value, std::string_view culture) {
  UErrorCode status = U_ZERO_ERROR;
  // Widening a float to double exposes its rounding: 0.1f becomes 0.10000000149. Seven significant
  // digits bring it back to 0.1.
  const auto formatter = icu::number::NumberFormatter::withLocale(localeFor(culture))
                             .precision(icu::number::Precision::maxSignificantDigits(7))
                             .grouping(UNUM_GROUPING_OFF);
  const auto formatted = formatter.formatDouble(static_cast<double>(value), status);
  std::string out;
  if (U_SUCCESS(status)) formatted.toString(status).toUTF8String(out);
  // The fallback pays no heed to `culture`, and its %g may switch to an exponent.
  if (U_FAILURE(status) || out.empty()) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    return buffer;
  }
  return out;
}

std::string formatGroupedInteger(long long value, std::string_view culture) {
  UErrorCode status = U_ZERO_ERROR;
  const auto formatter = icu::number::NumberFormatter::withLocale(localeFor(culture)).grouping(UNUM_GROUPING_AUTO);
  const auto formatted = formatter.formatInt(static_cast<int64_t>(value), status);
  std::string out;
  if (U_SUCCESS(status)) formatted.toString(status).toUTF8String(out);
  if (U_FAILURE(status) || out.empty()) return std::to_string(value);
  return out;
}

std::string formatGeneralDateTime(const LocalDateTime& local, std::string_view culture) {
  const auto format = dateTimeFormat(culture);
  // utcOffsetSeconds is left out on purpose of the GMT formatter, which then prints the fields
  // unchanged: 1970-01-02 00:00:01 gives 86,401,000.
  const double ms = static_cast<double>(daysFromCivil(local.date) * msPerDay +
                                        ((local.hour * 60 + local.minute) * 60 + local.second) * int64_t{1000} +
                                        local.nanosecond / 1'000'000);
  icu::UnicodeString text;
  std::string out;
  if (!format) return out;
  format->format(ms, text);
  text.toUTF8String(out);
  return out;
}

std::optional<LocalDateTime> parseGeneralDateTime(std::string_view text, std::string_view culture) {
  if (text.empty()) return std::nullopt;
  const auto format = dateTimeFormat(culture);
  if (!format) return std::nullopt;
  const icu::UnicodeString input =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  icu::ParsePosition position(0);
  const UDate parsed = format->parse(input, position);
  // ICU may stop early and still report success, so the position must also have reached the end;
  // otherwise trailing text would be accepted.
  if (position.getErrorIndex() >= 0 || position.getIndex() != input.length() || !std::isfinite(parsed)) return std::nullopt;
  const auto ms = static_cast<int64_t>(parsed);
  const int64_t days = floorDiv(ms, msPerDay);
  // Thanks to the floor this lies in 0..86,399,999 before 1970 too, so no field below is negative:
  // 36,610,000 gives 10:10:10.
  const int64_t inDay = ms - days * msPerDay;
  LocalDateTime local;
  local.date = civilFromDays(days);
  local.hour = static_cast<int32_t>(inDay / 3'600'000);
  local.minute = static_cast<int32_t>(inDay / 60'000 % 60);
  local.second = static_cast<int32_t>(inDay / 1000 % 60);
  local.nanosecond = static_cast<int32_t>(inDay % 1000) * 1'000'000;
  local.dayOfWeek = dayOfWeekOf(local.date);
  return local;
}

std::string formatTimestamp(const LocalDateTime& local) {
  const int32_t offsetMinutes = local.utcOffsetSeconds / 60;
  // The sign is split off because / and % would each give a negative part: -19,800 s is -330
  // minutes, written -05:30.
  const int32_t absolute = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%07d%c%02d:%02d", local.date.year,
                local.date.month, local.date.day, local.hour, local.minute, local.second, local.nanosecond / 100,
                offsetMinutes < 0 ? '-' : '+', absolute / 60, absolute % 60);
  return buffer;
}

std::optional<LocalDateTime> parseTimestamp(std::string_view text) {
  std::size_t at = 0;
  LocalDateTime local;
  const auto year = digits(text, at, 4);
  if (!year || !expect(text, at, '-')) return std::nullopt;
  const auto month = digits(text, at, 2);
  if (!month || !expect(text, at, '-')) return std::nullopt;
  const auto day = digits(text, at, 2);
  if (!day || !expect(text, at, 'T')) return std::nullopt;
  const auto hour = digits(text, at, 2);
  if (!hour || !expect(text, at, ':')) return std::nullopt;
  const auto minute = digits(text, at, 2);
  if (!minute || !expect(text, at, ':')) return std::nullopt;
  const auto second = digits(text, at, 2);
  if (!second) return std::nullopt;
  // The month test has to precede daysInMonth, which relies on it. A leap second, written as 60,
  // is refused.
  if (*month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month) || *hour > 23 || *minute > 59 ||
      *second > 59)
    return std::nullopt;
  int32_t nanosecond = 0;
  if (at < text.size() && text[at] == '.') {
    ++at;
    int32_t count = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
      // Nine digits are nanoseconds, and 999,999,999 still fits in 32 bits.
      if (++count > 9) return std::nullopt;
      nanosecond = nanosecond * 10 + (text[at++] - '0');
    }
    if (count == 0) return std::nullopt;
    // Scales a short fraction up to nanoseconds: ".5" is read as 5, then multiplied by ten eight
    // times to 500,000,000.
    for (int32_t i = count; i < 9; ++i) nanosecond *= 10;
  }
  int32_t offsetSeconds = 0;
  if (at < text.size() && text[at] == 'Z') {
    ++at;
  } else {
    if (at >= text.size() || (text[at] != '+' && text[at] != '-')) return std::nullopt;
    const bool negative = text[at++] == '-';
    const auto offsetHours = digits(text, at, 2);
    if (!offsetHours || !expect(text, at, ':')) return std::nullopt;
    const auto offsetMinutes = digits(text, at, 2);
    if (!offsetMinutes || *offsetHours > 14 || *offsetMinutes > 59) return std::nullopt;
    // The sign covers hours and minutes alike: "-05:30" gives -(5 * 60 + 30) * 60 = -19,800.
    offsetSeconds = (*offsetHours * 60 + *offsetMinutes) * 60 * (negative ? -1 : 1);
  }
  if (at != text.size()) return std::nullopt;
  local.date = {*year, *month, *day};
  local.hour = *hour;
  local.minute = *minute;
  local.second = *second;
  local.nanosecond = nanosecond;
  local.utcOffsetSeconds = offsetSeconds;
  local.dayOfWeek = dayOfWeekOf(local.date);
  return local;
}

Instant instantOf(const LocalDateTime& local) {
  using namespace std::chrono;
  // Local time is ahead of UTC by the offset, so it is subtracted: 10:00 at +02:00 is 08:00 UTC.
  const int64_t seconds = daysFromCivil(local.date) * 86'400 + (local.hour * 60 + local.minute) * 60 + local.second -
                          local.utcOffsetSeconds;
  return Instant{std::chrono::seconds{seconds} + nanoseconds{local.nanosecond}};
}

}  // namespace platform
