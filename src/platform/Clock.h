#pragma once
// Wall-clock time and the local time zone. The game asks "what is today", "when is the next
// local midnight" and "how many calendar days lie between two moments"; all of that goes through
// a Clock so that tests and scenarios can fake the moment and the zone.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

using Instant = std::chrono::time_point<std::chrono::system_clock, std::chrono::nanoseconds>;

struct CivilDate {
  int32_t year = 1970;
  int32_t month = 1;  // 1..12
  int32_t day = 1;    // 1..31
  friend bool operator==(const CivilDate&, const CivilDate&) = default;
  friend auto operator<=>(const CivilDate&, const CivilDate&) = default;
};

// A calendar date and time of day as read on a wall clock of some zone.
struct LocalDateTime {
  CivilDate date;
  int32_t hour = 0;              // 0..23
  int32_t minute = 0;            // 0..59
  int32_t second = 0;            // 0..59
  int32_t nanosecond = 0;        // 0..999'999'999
  int32_t utcOffsetSeconds = 0;  // the zone's offset at that moment, daylight saving included
  int32_t dayOfWeek = 4;         // 0 Sunday .. 6 Saturday
  friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

// Days since 1970-01-01 and back (proleptic Gregorian); exact for any 32-bit year.
int64_t daysFromCivil(const CivilDate& date);
CivilDate civilFromDays(int64_t days);
CivilDate addDays(const CivilDate& date, int64_t days);

class TimeZone {
 public:
  // The zone the machine is set to (TZ, else the system setting).
  static TimeZone system();
  // An IANA zone such as "Europe/Berlin"; no value when the name is unknown.
  static std::optional<TimeZone> named(std::string_view id);
  // A zone without daylight saving, `offsetSeconds` east of UTC.
  static TimeZone fixed(int32_t offsetSeconds);

  TimeZone(const TimeZone&);
  TimeZone& operator=(const TimeZone&);
  TimeZone(TimeZone&&) noexcept;
  TimeZone& operator=(TimeZone&&) noexcept;
  ~TimeZone();

  const std::string& id() const;
  int32_t offsetAt(Instant instant) const;
  LocalDateTime toLocal(Instant instant) const;
  // The instant a wall clock of this zone shows `local` (its utcOffsetSeconds and dayOfWeek are
  // ignored). A time that a spring-forward gap skips is read with the offset before the gap, so it
  // lands after the gap; a time that occurs twice in autumn gives the first (daylight) instant.
  Instant fromLocal(const LocalDateTime& local) const;

 private:
  struct Impl;
  explicit TimeZone(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual Instant now() const = 0;
  virtual const TimeZone& zone() const = 0;

  LocalDateTime localNow() const { return zone().toLocal(now()); }
  CivilDate today() const { return localNow().date; }
  // Local midnight at the start of today plus `days` calendar days ("tomorrow at 00:00" is
  // startOfDay(1)), correct on days that are 23 or 25 hours long.
  Instant startOfDay(int32_t days = 0) const;
  // Calendar days from the local date of `from` to the local date of `to` (negative when `to`
  // is earlier); independent of the time of day and of daylight-saving changes in between.
  int64_t daysBetween(Instant from, Instant to) const;
};

// The real clock: the system's time and zone.
class SystemClock final : public Clock {
 public:
  SystemClock();
  Instant now() const override;
  const TimeZone& zone() const override { return zone_; }

 private:
  TimeZone zone_;
};

// A clock that stands still until told to move; the zone is settable.
class FakeClock final : public Clock {
 public:
  explicit FakeClock(Instant start = Instant{}, TimeZone zone = TimeZone::fixed(0));
  Instant now() const override { return now_; }
  const TimeZone& zone() const override { return zone_; }
  void set(Instant instant) { now_ = instant; }
  void advance(std::chrono::nanoseconds by) { now_ += by; }
  void setZone(TimeZone zone);

 private:
  Instant now_;
  TimeZone zone_;
};

}  // namespace platform
