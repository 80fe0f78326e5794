#include "profile/Profile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <tuple>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace pinrise::profile {

namespace {

std::string floatText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

}  // namespace

Profile::Profile(platform::Engine& engine) : store_(engine.prefs()), log_(&engine.log()) {}

bool Profile::has(std::string_view key) const { return store_.hasKey(key); }

void Profile::remove(std::string_view key) { store_.deleteKey(key); }

bool Profile::save() { return store_.save(); }

int32_t Profile::readClamped(const RangedIntPref& ranged, std::source_location site) const {
  const int32_t value = get(ranged.pref);
  if (value == ranged.pref.defaultValue || (value >= ranged.lo && value <= ranged.hi)) return value;
  const int32_t used =
      ranged.fix == OutOfRange::UseDefault ? ranged.pref.defaultValue : std::clamp(value, ranged.lo, ranged.hi);
  reportOutOfRange(ranged.pref.key, std::to_string(value), std::to_string(used), site);
  return used;
}

float Profile::readClamped(const RangedFloatPref& ranged, std::source_location site) const {
  const float value = get(ranged.pref);
  if (value == ranged.pref.defaultValue || (value >= ranged.lo && value <= ranged.hi)) return value;
  const float used = ranged.fix == OutOfRange::UseDefault || std::isnan(value)
                         ? ranged.pref.defaultValue
                         : std::clamp(value, ranged.lo, ranged.hi);
  reportOutOfRange(ranged.pref.key, floatText(value), floatText(used), site);
  return used;
}

void Profile::reportOutOfRange(std::string_view key, const std::string& value, const std::string& used,
                               const std::source_location& site) const {
  if (!log_) return;
  // Per program run: the same bad value met again at the same place has been told already.
  static std::set<std::tuple<std::string, uint_least32_t, std::string, std::string>> told;
  if (!told.emplace(site.file_name(), site.line(), std::string(key), value).second) return;
  log_->write("(profile) " + std::string(key) + " OUT OF RANGE: " + value + ", USING " + used);
}

}  // namespace pinrise::profile
