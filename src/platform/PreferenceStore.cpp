/*
 * Keeps typed values in a hash map that answers reads and marks what changed, so that a save
 * usually hands just the dirty entries and deleted keys to the SQLite file. openFile builds the
 * store and loads the file into the map; inMemory leaves the path empty, which turns saving off.
 * save goes straight to saveNow or, while saves are gathered, is noted until the outermost
 * gathering ends. When opening or writing fails, the file handle is null, the values stay in the
 * map, and the next saveNow reopens the file and sends the whole map.
 */
#include "platform/PreferenceStore.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>

#include "platform/BrowserStorage.h"
#include "platform/Log.h"
#include "platform/SqlitePreferenceStore.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using Type = PreferenceStore::Type;

constexpr std::string_view kPrefix = "(PreferenceStore) ";

// Hashes std::string and std::string_view alike, so lookups by a view allocate nothing.
struct KeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view key) const noexcept {
    return std::hash<std::string_view>{}(key);
  }
};

// The alternatives are in the order of Type, so index() is the type.
using Value = std::variant<int32_t, float, std::string>;

// Anything but int32_t and float counts as a string, which is how set<std::string_view> gets
// Type::String.
template <typename T>
constexpr Type typeFor() {
  if constexpr (std::is_same_v<T, int32_t>) return Type::Int;
  if constexpr (std::is_same_v<T, float>) return Type::Float;
  return Type::String;
}

std::string_view typeName(Type type) {
  switch (type) {
    case Type::Int: return "an int";
    case Type::Float: return "a float";
    case Type::String: return "a string";
  }
  return "?";
}

Type typeOfValue(const Value& value) { return static_cast<Type>(value.index()); }

// Bitwise for floats: -0 and +0 are different values to keep, and a NaN equals itself here.
bool sameValue(const Value& stored, int32_t value) { return std::get<int32_t>(stored) == value; }
// The caller must have checked the stored type first: std::get throws when the variant holds
// another alternative.
bool sameValue(const Value& stored, float value) {
  const float kept = std::get<float>(stored);
  return std::memcmp(&kept, &value, sizeof value) == 0;
}
bool sameValue(const Value& stored, std::string_view value) {
  return std::get<std::string>(stored) == value;
}

// An unset or empty HOME leads to the user database. The result points into `buffer`, and the
// returned path copies it before the buffer goes away. Empty when neither source knows a home.
fs::path homeDirectory() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
      found != nullptr && found->pw_dir != nullptr) {
    return found->pw_dir;
  }
  return {};
}

class MapPreferenceStore final : public PreferenceStore {
 public:
  // `path` empty: memory only, for good.
  MapPreferenceStore(Log& log, fs::path path) : log_(log), path_(std::move(path)) {}

  void open() {
    // Loaded entries start clean, since the file already holds them; key and text are copied into
    // strings the map owns.
    const SqlitePreferenceStore::RowSink load = [this](const SqlitePreferenceStore::Row& row) {
      Value value;
      switch (row.type) {
        case Type::Int: value = row.intValue; break;
        case Type::Float: value = row.floatValue; break;
        case Type::String: value = std::string(row.stringValue); break;
      }
      values_.insert_or_assign(std::string(row.key), Entry{std::move(value), false});
    };
    std::string whyNot;
    file_ = SqlitePreferenceStore::open(path_, log_, &load, whyNot);
    if (!file_) warnUnwritable(whyNot);
  }

  int32_t getInt(std::string_view key, int32_t defaultValue) const override {
    return get<int32_t>(key, defaultValue);
  }
  float getFloat(std::string_view key, float defaultValue) const override {
    return get<float>(key, defaultValue);
  }
  std::string getString(std::string_view key, std::string_view defaultValue) const override {
    // Not done through get, because the stored alternative is std::string while the default comes
    // as a view.
    const Entry* entry = readable(key, Type::String);
    return entry != nullptr ? std::get<std::string>(entry->value) : std::string(defaultValue);
  }

  void setInt(std::string_view key, int32_t value) override { set(key, value); }
  void setFloat(std::string_view key, float value) override { set(key, value); }
  void setString(std::string_view key, std::string_view value) override { set(key, value); }

  bool hasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }

  std::optional<Type> typeOf(std::string_view key) const override {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return typeOfValue(it->second.value);
  }

  void deleteKey(std::string_view key) override {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    // extract takes the node out of the map so that its key can be moved into deleted_ without a
    // copy. A memory-only store has no file to delete from and keeps no such record.
    if (!path_.empty()) deleted_.insert(std::move(values_.extract(it).key()));
    else values_.erase(it);
  }

  // Order matters here: dirty marks and deleted_ are cleared only after the write has succeeded,
  // so a failure loses no pending change.
  bool saveNow() override {
    if (path_.empty()) return false;
    bool reopened = false;
    std::string whyNot;
    if (!file_) {
      file_ = SqlitePreferenceStore::open(path_, log_, nullptr, whyNot);
      if (!file_) {
        warnUnwritable(whyNot);
        return false;
      }
      reopened = true;
    }

    // After a reopen the file may be a fresh one or may have missed earlier saves: memory is
    // the truth, so all of it goes out.
    std::vector<std::string_view> deletes(deleted_.begin(), deleted_.end());
    std::vector<SqlitePreferenceStore::Row> upserts;
    for (const auto& [key, entry] : values_) {
      if (!entry.dirty && !reopened) continue;
      SqlitePreferenceStore::Row row{key, typeOfValue(entry.value)};
      switch (row.type) {
        case Type::Int: row.intValue = std::get<int32_t>(entry.value); break;
        case Type::Float: row.floatValue = std::get<float>(entry.value); break;
        case Type::String: row.stringValue = std::get<std::string>(entry.value); break;
      }
      upserts.push_back(row);
    }

    // With nothing to delete or store, write is not called and the save still counts as a success.
    if ((!deletes.empty() || !upserts.empty()) && !file_->write(deletes, upserts, whyNot)) {
      // Values stay dirty; the next save reopens the file and writes everything.
      file_.reset();
      warnUnwritable(whyNot);
      return false;
    }
    if (!deletes.empty() || !upserts.empty()) syncBrowserStorage();
    for (auto& [key, entry] : values_) entry.dirty = false;
    deleted_.clear();
    // Reports the recovery once and rearms the warning, so a later failure is logged again.
    if (warned_) {
      warned_ = false;
      log_.write(std::string(kPrefix) + "saved to " + path_.string() + " again");
    }
    return true;
  }

  bool isPersistent() const override { return file_ != nullptr; }

  std::vector<std::string> keys() const override {
    std::vector<std::string> result;
    result.reserve(values_.size());
    for (const auto& [key, entry] : values_) result.push_back(key);
    // The map has no order of its own, so the sort gives callers the ascending order they are
    // promised.
    std::sort(result.begin(), result.end());
    return result;
  }

 private:
  struct Entry {
    Value value;
    bool dirty = false;
  };

  // Null stands for both a missing key and one of another type; only the second is logged. The
  // pointer leads into the map and is meant for use at once, before the entry can be erased.
  const Entry* readable(std::string_view key, Type wanted) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    const Type stored = typeOfValue(it->second.value);
    if (stored == wanted) return &it->second;
    log_.write(std::string(kPrefix) + "key \"" + std::string(key) + "\" holds " +
               std::string(typeName(stored)) + ", not " + std::string(typeName(wanted)) +
               ": read returned the default");
    return nullptr;
  }

  template <typename T>
  T get(std::string_view key, T defaultValue) const {
    const Entry* entry = readable(key, typeFor<T>());
    return entry != nullptr ? std::get<T>(entry->value) : defaultValue;
  }

  template <typename T>
  void set(std::string_view key, T value) {
    const auto it = values_.find(key);
    // A new key takes its type from this first write and starts dirty. A view is turned into an
    // owned string, since the caller's text may not outlive the call.
    if (it == values_.end()) {
      if constexpr (std::is_same_v<T, std::string_view>) {
        values_.emplace(std::string(key), Entry{std::string(value), true});
      } else {
        values_.emplace(std::string(key), Entry{value, true});
      }
      return;
    }
    Entry& entry = it->second;
    const Type stored = typeOfValue(entry.value);
    if (stored != typeFor<T>()) {
      log_.write(std::string(kPrefix) + "key \"" + std::string(key) + "\" holds " +
                 std::string(typeName(stored)) + ", not " + std::string(typeName(typeFor<T>())) +
                 ": write ignored (delete the key first to change its type)");
      return;
    }
    // Unchanged values stay clean so that a save rewrites only what changed.
    if (sameValue(entry.value, value)) return;
    if constexpr (std::is_same_v<T, std::string_view>) {
      std::get<std::string>(entry.value).assign(value);
    } else {
      std::get<T>(entry.value) = value;
    }
    entry.dirty = true;
  }

  // Logs once per spell of failure: warned_ stays set until a save succeeds, so retrying at each
  // save does not fill the log.
  void warnUnwritable(const std::string& whyNot) {
    if (warned_) return;
    warned_ = true;
    log_.write(std::string(kPrefix) + "cannot write " + path_.string() + " (" + whyNot +
               "); keeping the profile in memory and retrying at each save");
  }

  Log& log_;
  fs::path path_;
  // Null while the file cannot be used, and for good in a memory-only store; isPersistent reads
  // just this.
  std::unique_ptr<SqlitePreferenceStore> file_;
  std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>> values_;
  // Keys deleted since the last save; a key set again afterwards is deleted and then upserted.
  std::unordered_set<std::string, KeyHash, std::equal_to<>> deleted_;
  bool warned_ = false;
};

}  // namespace

bool PreferenceStore::save() {
  // While gathering, the result tells whether a file is open at present, not whether the values
  // have been written.
  if (gathering_ > 0) {
    saveAsked_ = true;
    return isPersistent();
  }
  return saveNow();
}

bool PreferenceStore::endGatheringSaves() {
  // An end without a begin stops at the first test, so the count never drops below zero. With two
  // nested gatherings and a save asked for, the first end takes 2 to 1 and returns true; the
  // second reaches 0 and saves.
  if (gathering_ == 0 || --gathering_ > 0 || !saveAsked_) return true;
  // Cleared before saving, so a failed save is not repeated by the next gathering unless asked for
  // again.
  saveAsked_ = false;
  return saveNow();
}

std::unique_ptr<PreferenceStore> PreferenceStore::openFile(const fs::path& path, Log& log) {
  // The store is returned even if open fails; it then starts empty and tries the file again at
  // each save.
  auto store = std::make_unique<MapPreferenceStore>(log, path);
  store->open();
  return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::inMemory(Log& log) {
  return std::make_unique<MapPreferenceStore>(log, fs::path());
}

fs::path PreferenceStore::defaultPath() {
  if (runsInBrowser()) return browserProfileFolder() / "profile.sqlite";
  fs::path base;
  // A relative XDG_DATA_HOME is passed over in favour of the home directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && fs::path(xdg).is_absolute()) {
    base = xdg;
  } else {
    base = homeDirectory() / ".local" / "share";
  }
  return base / "pinrise" / "profile.sqlite";
}

}  // namespace platform
