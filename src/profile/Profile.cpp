/*
 * Adds range checks to the typed profile reads and forwards raw-key calls to the preference store.
 * Both checked reads fetch through get(), pick a replacement for a bad value and pass old and new
 * as text to one shared report.
 */
#include "profile/Profile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace pinrise::profile {

namespace {

// Six significant digits: 0.1f prints as 0.1, and bad values alike in those digits share one log
// line.
std::string floatText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

}  // namespace

// Store and log are held by address, so both must outlive the profile.
Profile::Profile(platform::Engine& engine) : store_(engine.prefs()), log_(&engine.log()) {}

bool Profile::has(std::string_view key) const { return store_.hasKey(key); }

void Profile::remove(std::string_view key) { store_.deleteKey(key); }

bool Profile::save() { return store_.save(); }

int32_t Profile::readClamped(const RangedIntPref& ranged) const {
  const int32_t value = get(ranged.pref);
  // The default passes even outside the range: with default 10 and range 0 to 6, 10 is returned
  // but 7 is fixed.
  if (value == ranged.pref.defaultValue || (value >= ranged.lo && value <= ranged.hi)) return value;
  const int32_t used =
      ranged.fix == OutOfRange::UseDefault ? ranged.pref.defaultValue : std::clamp(value, ranged.lo, ranged.hi);
  reportOutOfRange(ranged.pref.key, std::to_string(value), std::to_string(used));
  return used;
}

float Profile::readClamped(const RangedFloatPref& ranged) const {
  const float value = get(ranged.pref);
  if (value == ranged.pref.defaultValue || (value >= ranged.lo && value <= ranged.hi)) return value;
  // NaN fails the comparisons above and std::clamp would return it unchanged, so it takes the
  // default under either fix.
  const float used = ranged.fix == OutOfRange::UseDefault || std::isnan(value)
                         ? ranged.pref.defaultValue
                         : std::clamp(value, ranged.lo, ranged.hi);
  reportOutOfRange(ranged.pref.key, floatText(value), floatText(used));
  return used;
}

void Profile::reportOutOfRange(std::string_view key, const std::string& value, const std::string& used) const {
  if (!log_) return;
  // The HUD, the buttons and the match end all read the wallet; one line tells the damage.
  const std::string k(key);
  log_->writeOnce("(profile) " + k + "=" + value, "(profile) " + k + " OUT OF RANGE: " + value + ", USING " + used);
}

}  // namespace pinrise::profile
