#pragma once
// The key-value preference store: the player's profile. Every value lives in memory for fast
// reads and writes; `save` makes all of them durable in one transaction of one SQLite file.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Log;

class PreferenceStore {
 public:
  enum class Type : uint8_t { Int = 0, Float = 1, String = 2 };

  // A store backed by the file at `path` (directories are created as needed). Faults are handled
  // here and reported once to `log`: a broken file is moved aside and a fresh profile starts; a
  // location that cannot be written gives an in-memory store that retries the file at each save.
  static std::unique_ptr<PreferenceStore> openFile(const std::filesystem::path& path, Log& log);
  // A store that never touches the disk (tests, scenarios without a profile).
  static std::unique_ptr<PreferenceStore> inMemory(Log& log);
  // The default profile path: $XDG_DATA_HOME/pinrise/profile.sqlite, else ~/.local/share/pinrise/.
  static std::filesystem::path defaultPath();
  // SQLite's full integrity check of the profile file at `path`, read-only: the file, its journal
  // and the store's memory are left as they are. "ok" when sound, else the first problem found
  // (or why the file could not be read).
  static std::string integrityCheck(const std::filesystem::path& path);

  virtual ~PreferenceStore() = default;

  // Reads return `defaultValue` when the key is missing or holds another type (the latter logs
  // one line); a read never creates a key.
  virtual int32_t getInt(std::string_view key, int32_t defaultValue) const = 0;
  virtual float getFloat(std::string_view key, float defaultValue) const = 0;
  virtual std::string getString(std::string_view key, std::string_view defaultValue) const = 0;

  // Writes are visible to later reads at once. A key keeps its type: writing it as another type
  // logs one line and leaves the stored value alone (delete the key first to change its type).
  virtual void setInt(std::string_view key, int32_t value) = 0;
  virtual void setFloat(std::string_view key, float value) = 0;
  virtual void setString(std::string_view key, std::string_view value) = 0;

  virtual bool hasKey(std::string_view key) const = 0;
  virtual std::optional<Type> typeOf(std::string_view key) const = 0;
  virtual void deleteKey(std::string_view key) = 0;

  // Makes every written and deleted key durable, all or nothing. Returns false when the values
  // stay in memory only (no writable file); they are kept and the next save tries again.
  // While saves are gathered, a save is only noted and returns whether values reach a file.
  bool save();

  // Between these two every save asked for is made once, at the end, in one transaction: the
  // engine gathers each frame's saves, so that an action that stores its parts one after another
  // (a price charged, then what it bought) is never found on disk half done after a crash.
  // Nested gatherings save when the outermost ends; the end gives what that save gave, or true
  // when none was asked for.
  void beginGatheringSaves() { ++gathering_; }
  bool endGatheringSaves();

  // Whether values currently reach a file (false for inMemory and while the file is unwritable).
  virtual bool isPersistent() const = 0;
  // Every key in ascending order, for `dump-prefs` and tests.
  virtual std::vector<std::string> keys() const = 0;

 protected:
  virtual bool saveNow() = 0;

 private:
  int gathering_ = 0;
  bool saveAsked_ = false;
};

}  // namespace platform
