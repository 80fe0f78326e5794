#pragma once
// The durable side of the preference store: one SQLite file in WAL mode. It knows rows, not the
// in-memory map; PreferenceStore.cpp decides what to write and when.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class Log;

class SqlitePreferenceStore {
 public:
  struct Row {
    std::string_view key;
    PreferenceStore::Type type = PreferenceStore::Type::Int;
    int32_t intValue = 0;
    float floatValue = 0.0f;
    std::string_view stringValue;
  };
  using RowSink = std::function<void(const Row&)>;

  // Opens (or creates) the file at `path` and prepares it for saves. A file that is not a usable
  // profile is moved aside, with one line to `log`, and a fresh one takes its place. When `load`
  // is given it receives every valid row; invalid rows are skipped with one line each. Returns
  // null when the location cannot be written, with the reason in `whyNot` (not logged here, so
  // the caller can warn once across retries).
  static std::unique_ptr<SqlitePreferenceStore> open(const std::filesystem::path& path, Log& log,
                                                     const RowSink* load, std::string& whyNot);

  ~SqlitePreferenceStore();
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  // Deletes then upserts, in one transaction. On failure nothing of it reaches the file and the
  // reason is in `whyNot`; the connection should then be dropped and reopened later.
  bool write(std::span<const std::string_view> deletes, std::span<const Row> upserts,
             std::string& whyNot);

 private:
  struct LoadedRow;
  enum class Fault : uint8_t { None, Broken, Unwritable };
  struct Outcome {
    Fault fault = Fault::None;
    std::string reason;
  };

  explicit SqlitePreferenceStore(sqlite3* db) : db_(db) {}
  Outcome checkIntegrity();
  Outcome prepareForSaves();
  Outcome loadRows(const std::filesystem::path& path, std::vector<LoadedRow>& rows,
                   std::vector<std::string>& skipped);
  Outcome outcomeOf(int rc, Fault faultOfPlainError) const;

  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
};

}  // namespace platform
