#pragma once
// The player's profile: the preference store read and written through the typed descriptors of
// ProfileKeys.h, so every read carries the type and default agreed for its key.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/PreferenceStore.h"
#include "profile/ProfileKeys.h"
#include "profile/ProfileRanges.h"

namespace platform {
class Engine;
class Log;
}  // namespace platform

namespace pinrise::profile {

class Profile {
 public:
  explicit Profile(platform::PreferenceStore& store) : store_(store) {}
  Profile(platform::PreferenceStore& store, platform::Log& log) : store_(store), log_(&log) {}
  // The engine's store, with its log for the range checks.
  explicit Profile(platform::Engine& engine);

  // Reads are on every frame of some components, so they stay inline and go straight through.
  int32_t get(IntPref pref) const { return store_.getInt(pref.key, pref.defaultValue); }
  float get(FloatPref pref) const { return store_.getFloat(pref.key, pref.defaultValue); }
  std::string get(StringPref pref) const {
    return store_.getString(pref.key, pref.defaultValue);
  }

  // A value outside its range comes back fixed (see ProfileRanges.h) and the store is left as it
  // is. The fix is logged as "(profile) KEY OUT OF RANGE: VALUE, USING FIX" once per key and bad
  // value for the life of the log, however many places and frames read it; a profile without a
  // log fixes silently.
  int32_t readClamped(const RangedIntPref& ranged) const;
  float readClamped(const RangedFloatPref& ranged) const;

  void set(IntPref pref, int32_t value) { store_.setInt(pref.key, value); }
  void set(FloatPref pref, float value) { store_.setFloat(pref.key, value); }
  void set(StringPref pref, std::string_view value) { store_.setString(pref.key, value); }

  bool has(IntPref pref) const { return has(pref.key); }
  bool has(FloatPref pref) const { return has(pref.key); }
  bool has(StringPref pref) const { return has(pref.key); }

  // Later reads return the descriptor's default again.
  void remove(IntPref pref) { remove(pref.key); }
  void remove(FloatPref pref) { remove(pref.key); }
  void remove(StringPref pref) { remove(pref.key); }

  // Makes every write and delete so far durable; false while values can only stay in memory.
  bool save();

  // For the few tools that walk raw keys (`dump-prefs`, `set-pref` of the scenario runner).
  platform::PreferenceStore& store() { return store_; }
  const platform::PreferenceStore& store() const { return store_; }

 private:
  bool has(std::string_view key) const;
  void remove(std::string_view key);

  void reportOutOfRange(std::string_view key, const std::string& value, const std::string& used) const;

  platform::PreferenceStore& store_;
  platform::Log* log_ = nullptr;
};

}  // namespace pinrise::profile
