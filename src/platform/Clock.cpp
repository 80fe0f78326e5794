#include "platform/Clock.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <unicode/basictz.h>
#include <unicode/timezone.h>
#include <unicode/ucal.h>
#include <unicode/unistr.h>

#include <limits>
#include <utility>

namespace platform {
namespace {

constexpr int64_t kNanosPerMilli = 1'000'000;
constexpr int64_t kMillisPerSecond = 1'000;
constexpr int64_t kMillisPerDay = 86'400'000;
constexpr int64_t kNanosPerDay = 86'400'000'000'000;

constexpr int64_t floorDiv(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}
constexpr int64_t floorMod(int64_t a, int64_t b) { return a - floorDiv(a, b) * b; }

// Instant cannot hold every wall time a caller can spell (any 32-bit year); those end up at the
// nearest end of its range instead of overflowing.
Instant saturatedInstant(int64_t utcMillis, int64_t subMilliNanos) {
  int64_t nanos = 0;
  if (__builtin_mul_overflow(utcMillis, kNanosPerMilli, &nanos) ||
      __builtin_add_overflow(nanos, subMilliNanos, &nanos)) {
    nanos =
        utcMillis < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
  }
  return Instant{std::chrono::nanoseconds{nanos}};
}

std::string toUtf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

std::string fixedZoneId(int32_t offsetSeconds) {
  if (offsetSeconds == 0) return "UTC";  // also what named() knows it by
  const int64_t magnitude = offsetSeconds < 0 ? -int64_t{offsetSeconds} : int64_t{offsetSeconds};
  const auto twoDigits = [](int64_t v) {
    return std::string(v < 10 ? "0" : "") + std::to_string(v);
  };
  std::string id = offsetSeconds < 0 ? "UTC-" : "UTC+";
  id += twoDigits(magnitude / 3600) + ":" + twoDigits(magnitude / 60 % 60);
  if (magnitude % 60 != 0) id += ":" + twoDigits(magnitude % 60);
  return id;
}

}  // namespace

int64_t daysFromCivil(const CivilDate& date) {
  // Month overflow is folded into the year so that, like day overflow, it rolls over.
  const int64_t monthIndex = int64_t{date.month} - 1;
  const int64_t month = floorMod(monthIndex, 12) + 1;
  // Counting years from March puts the leap day last, so day-of-year needs no leap test.
  const int64_t year = int64_t{date.year} + floorDiv(monthIndex, 12) - (month <= 2 ? 1 : 0);
  const int64_t era = floorDiv(year, 400);
  const int64_t yearOfEra = year - era * 400;  // 0..399
  const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + date.day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146'097 + dayOfEra - 719'468;
}

CivilDate civilFromDays(int64_t days) {
  const int64_t shifted = days + 719'468;  // days since 0000-03-01
  const int64_t era = floorDiv(shifted, 146'097);
  const int64_t dayOfEra = shifted - era * 146'097;  // 0..146096
  const int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;  // 0..399
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t marchMonth = (5 * dayOfYear + 2) / 153;  // 0 = March .. 11 = February
  const int64_t day = dayOfYear - (153 * marchMonth + 2) / 5 + 1;
  const int64_t month = marchMonth < 10 ? marchMonth + 3 : marchMonth - 9;
  const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  return CivilDate{static_cast<int32_t>(year), static_cast<int32_t>(month),
                   static_cast<int32_t>(day)};
}

CivilDate addDays(const CivilDate& date, int64_t days) {
  return civilFromDays(daysFromCivil(date) + days);
}

// A zone is either a fixed offset, answered without ICU, or an ICU zone created once and kept:
// creating one looks the id up in ICU's data, while asking an existing one for an offset is a
// binary search over its transitions.
struct TimeZone::Impl {
  std::string id;
  int64_t fixedOffsetMillis = 0;
  std::unique_ptr<icu::BasicTimeZone> zone;  // null for a fixed offset

  Impl(std::string zoneId, int64_t offsetMillis)
      : id(std::move(zoneId)), fixedOffsetMillis(offsetMillis) {}
  Impl(std::string zoneId, std::unique_ptr<icu::BasicTimeZone> icuZone)
      : id(std::move(zoneId)), zone(std::move(icuZone)) {}
  Impl(const Impl& other)
      : id(other.id),
        fixedOffsetMillis(other.fixedOffsetMillis),
        zone(other.zone ? other.zone->clone() : nullptr) {}
  Impl& operator=(const Impl&) = delete;

  // ICU counts milliseconds in a double; every millisecond an Instant can hold is exact there.
  int64_t offsetMillisAtUtc(int64_t utcMillis) const {
    if (!zone) return fixedOffsetMillis;
    UErrorCode status = U_ZERO_ERROR;
    int32_t raw = 0;
    int32_t dst = 0;
    zone->getOffset(static_cast<UDate>(utcMillis), false, raw, dst, status);
    return U_SUCCESS(status) ? int64_t{raw} + dst : 0;
  }

  int64_t offsetMillisAtLocal(int64_t localMillis) const {
    if (!zone) return fixedOffsetMillis;
    UErrorCode status = U_ZERO_ERROR;
    int32_t raw = 0;
    int32_t dst = 0;
    // "Former" in both cases: a skipped time keeps the offset in force before the gap, and a
    // repeated time takes its first occurrence, which still has the earlier (daylight) offset.
    zone->getOffsetFromLocal(static_cast<UDate>(localMillis), UCAL_TZ_LOCAL_FORMER,
                             UCAL_TZ_LOCAL_FORMER, raw, dst, status);
    return U_SUCCESS(status) ? int64_t{raw} + dst : 0;
  }

  // What a moved-from TimeZone answers with, so that it stays usable.
  static const Impl& utc() {
    static const Impl instance("UTC", 0);
    return instance;
  }

  // ICU hands back its "Etc/Unknown" zone rather than failing; that is the only miss signal.
  static std::unique_ptr<Impl> fromIcu(icu::TimeZone* created) {
    std::unique_ptr<icu::TimeZone> owned(created);
    if (!owned) return nullptr;
    icu::UnicodeString icuId;
    owned->getID(icuId);
    if (icuId == icu::UnicodeString(UCAL_UNKNOWN_ZONE_ID)) return nullptr;
    auto* basic = dynamic_cast<icu::BasicTimeZone*>(owned.get());
    if (basic == nullptr) return nullptr;  // no local-time resolution without it
    owned.release();
    return std::make_unique<Impl>(toUtf8(icuId), std::unique_ptr<icu::BasicTimeZone>(basic));
  }
};

TimeZone::TimeZone(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
TimeZone::TimeZone(const TimeZone& other)
    : impl_(std::make_unique<Impl>(other.impl_ ? *other.impl_ : Impl::utc())) {}
TimeZone& TimeZone::operator=(const TimeZone& other) {
  if (this != &other) impl_ = std::make_unique<Impl>(other.impl_ ? *other.impl_ : Impl::utc());
  return *this;
}
TimeZone::TimeZone(TimeZone&&) noexcept = default;
TimeZone& TimeZone::operator=(TimeZone&&) noexcept = default;
TimeZone::~TimeZone() = default;

#ifdef __EMSCRIPTEN__
// ICU in a browser sees no system setting and answers UTC: the page knows the player's zone.
EM_JS(int, browserTimeZone, (char* out, int size), {
  var id = '';
  try { id = Intl.DateTimeFormat().resolvedOptions().timeZone || ''; } catch (e) {}
  stringToUTF8(id, out, size);
  return lengthBytesUTF8(id);
});
#endif

TimeZone TimeZone::system() {
#ifdef __EMSCRIPTEN__
  char id[128];
  if (const int n = browserTimeZone(id, sizeof id); n > 0 && n < int(sizeof id))
    if (auto zone = named(id)) return *std::move(zone);
#endif
  // Detected afresh rather than through ICU's default zone, which is fixed at its first use and
  // would miss a TZ set later in the process.
  if (auto impl = Impl::fromIcu(icu::TimeZone::detectHostTimeZone()))
    return TimeZone(std::move(impl));
  return TimeZone(std::make_unique<Impl>("UTC", 0));
}

std::optional<TimeZone> TimeZone::named(std::string_view id) {
  const auto icuId =
      icu::UnicodeString::fromUTF8(icu::StringPiece(id.data(), static_cast<int32_t>(id.size())));
  if (auto impl = Impl::fromIcu(icu::TimeZone::createTimeZone(icuId)))
    return TimeZone(std::move(impl));
  return std::nullopt;
}

TimeZone TimeZone::fixed(int32_t offsetSeconds) {
  return TimeZone(std::make_unique<Impl>(fixedZoneId(offsetSeconds),
                                         int64_t{offsetSeconds} * kMillisPerSecond));
}

const std::string& TimeZone::id() const { return (impl_ ? *impl_ : Impl::utc()).id; }

int32_t TimeZone::offsetAt(Instant instant) const {
  const int64_t utcMillis = floorDiv(instant.time_since_epoch().count(), kNanosPerMilli);
  return static_cast<int32_t>((impl_ ? *impl_ : Impl::utc()).offsetMillisAtUtc(utcMillis) /
                              kMillisPerSecond);
}

LocalDateTime TimeZone::toLocal(Instant instant) const {
  const Impl& impl = impl_ ? *impl_ : Impl::utc();
  // Split at the millisecond, which is all ICU sees; the nanoseconds below it pass through.
  const int64_t nanos = instant.time_since_epoch().count();
  const int64_t utcMillis = floorDiv(nanos, kNanosPerMilli);
  const int64_t subMilliNanos = nanos - utcMillis * kNanosPerMilli;
  const int64_t offsetMillis = impl.offsetMillisAtUtc(utcMillis);

  const int64_t localMillis = utcMillis + offsetMillis;
  const int64_t days = floorDiv(localMillis, kMillisPerDay);
  const int64_t millisOfDay = localMillis - days * kMillisPerDay;

  LocalDateTime local;
  local.date = civilFromDays(days);
  local.hour = static_cast<int32_t>(millisOfDay / 3'600'000);
  local.minute = static_cast<int32_t>(millisOfDay / 60'000 % 60);
  local.second = static_cast<int32_t>(millisOfDay / 1'000 % 60);
  local.nanosecond = static_cast<int32_t>(millisOfDay % 1'000 * kNanosPerMilli + subMilliNanos);
  local.utcOffsetSeconds = static_cast<int32_t>(offsetMillis / kMillisPerSecond);
  local.dayOfWeek = static_cast<int32_t>(floorMod(days + 4, 7));  // 1970-01-01 was a Thursday
  return local;
}

Instant TimeZone::fromLocal(const LocalDateTime& local) const {
  const Impl& impl = impl_ ? *impl_ : Impl::utc();
  const int64_t days = daysFromCivil(local.date);
  // Far outside what Instant holds (about 1677..2262): saturate before the sums below overflow.
  constexpr int64_t kDaysBeyondInstant = 200'000;
  if (days > kDaysBeyondInstant) return Instant::max();
  if (days < -kDaysBeyondInstant) return Instant::min();

  // The fields are summed, not checked, so out-of-range ones roll over like in daysFromCivil.
  const int64_t nanosIntoMilli = floorMod(local.nanosecond, kNanosPerMilli);
  const int64_t localMillis = days * kMillisPerDay + int64_t{local.hour} * 3'600'000 +
                              int64_t{local.minute} * 60'000 + int64_t{local.second} * 1'000 +
                              floorDiv(local.nanosecond, kNanosPerMilli);
  const int64_t utcMillis = localMillis - impl.offsetMillisAtLocal(localMillis);
  return saturatedInstant(utcMillis, nanosIntoMilli);
}

Instant Clock::startOfDay(int32_t days) const {
  const TimeZone& tz = zone();
  const CivilDate target = addDays(today(), days);
  LocalDateTime midnight;
  midnight.date = target;
  const Instant atMidnight = tz.fromLocal(midnight);
  const LocalDateTime seen = tz.toLocal(atMidnight);
  if (seen.date == target && seen.hour == 0 && seen.minute == 0 && seen.second == 0 &&
      seen.nanosecond == 0) {
    return atMidnight;
  }

  // Midnight was skipped: fromLocal read it with the offset before the gap, which lands as far
  // past the gap's end as midnight lies past its start. The day begins where the gap ends, i.e.
  // at the first instant whose local date is no longer before the target.
  const std::chrono::nanoseconds oneDay{kNanosPerDay};
  if (atMidnight < Instant::min() + oneDay) return atMidnight;
  Instant before = atMidnight - oneDay;
  Instant after = atMidnight;
  if (!(tz.toLocal(before).date < target)) return atMidnight;
  while (after - before > std::chrono::nanoseconds{1}) {
    const Instant middle = before + (after - before) / 2;
    (tz.toLocal(middle).date < target ? before : after) = middle;
  }
  return after;
}

int64_t Clock::daysBetween(Instant from, Instant to) const {
  const TimeZone& tz = zone();
  return daysFromCivil(tz.toLocal(to).date) - daysFromCivil(tz.toLocal(from).date);
}

SystemClock::SystemClock() : zone_(TimeZone::system()) {}

Instant SystemClock::now() const {
  return std::chrono::time_point_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now());
}

FakeClock::FakeClock(Instant start, TimeZone zone) : now_(start), zone_(std::move(zone)) {}

void FakeClock::setZone(TimeZone zone) { zone_ = std::move(zone); }

}  // namespace platform
