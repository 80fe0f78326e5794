/*
 * Keeps typed key-value preferences in one SQLite table. `open` checks the file, switches it to
 * WAL, prepares the statements that `write` reuses and reads the rows, with each step run only if
 * the one before it succeeded. Failures are sorted into two kinds: a broken file is renamed aside
 * and replaced by a fresh one, once, while an unwritable one is left in place and reported.
 * `write` applies a batch of deletes and upserts as a single transaction, so a failed save changes
 * nothing on disk.
 */
#include "platform/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <system_error>

#include "platform/Log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using Type = PreferenceStore::Type;

constexpr std::string_view kPrefix = "(PreferenceStore) ";

// Another instance of the game may hold the write lock for a moment; waiting longer would stall
// the frame loop, and a busy save simply stays in memory until the next one.
constexpr int kBusyTimeoutMs = 200;

// `value` has no declared type, so SQLite keeps the storage class that was bound instead of
// converting it; `loadRows` compares that class with the `type` column.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value"
    ") WITHOUT ROWID";
// `excluded` is the row that could not be inserted, so an existing key takes its new type and
// value together.
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";

// The text must be fetched before its byte count, because fetching may convert the column and
// change its length. Taking the length from SQLite also keeps text with embedded zero bytes whole.
// A NULL column gives an empty string.
std::string columnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  if (text == nullptr) return {};
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
}

const char* storageName(int storage) {
  switch (storage) {
    case SQLITE_INTEGER: return "an integer";
    case SQLITE_FLOAT: return "a real";
    case SQLITE_TEXT: return "a text";
    case SQLITE_BLOB: return "a blob";
    default: return "a null";
  }
}

// Runs one statement to the end, collecting its first column. Returns SQLITE_OK or the error,
// with SQLite's message in `error`.
int run(sqlite3* db, const char* sql, std::vector<std::string>* firstColumn, std::string& error) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      if (firstColumn != nullptr) firstColumn->push_back(columnText(stmt, 0));
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  // Copied before the statement is finalized, since later calls on the connection may replace the
  // message. When preparing failed, `stmt` is null and finalizing it does nothing.
  if (rc != SQLITE_OK) error = sqlite3_errmsg(db);
  sqlite3_finalize(stmt);
  return rc;
}

// Steps a kept statement once and makes it ready for reuse; the bound texts are borrowed
// (SQLITE_STATIC), so the bindings are cleared before their owners can go away.
int stepOnce(sqlite3_stmt* stmt) {
  // The step's own result is returned: SQLITE_DONE on success, not SQLITE_OK, which is what
  // callers compare with. The reset also ends the statement, so that it does not stay active on
  // the connection.
  int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return rc;
}

// Has no colons or spaces, so it can go into a file name as it is.
std::string utcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

fs::path withSuffix(const fs::path& path, std::string_view suffix) {
  fs::path result = path;
  result += std::string(suffix);
  return result;
}

// Looks at the link itself, so a dangling symbolic link counts as present. A path whose status
// cannot be read counts as absent.
bool present(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// Renames the broken file and its WAL companions out of the way. The companions must go too: a
// stale WAL next to a fresh file would be replayed into it.
bool moveAside(const fs::path& path, fs::path& moved, std::string& error) {
  // Finds one name that is free for the file and both companions, since a rename may replace an
  // existing target. For `prefs.db` it tries `prefs.db.broken-<stamp>`, then the same with `-2`,
  // `-3` and so on.
  const fs::path base = withSuffix(path, ".broken-" + utcStamp());
  fs::path target = base;
  for (int n = 2; present(target) || present(withSuffix(target, "-wal")) ||
                  present(withSuffix(target, "-shm"));
       ++n) {
    target = withSuffix(base, "-");
    target += std::to_string(n);
  }
  std::error_code ec;
  // The main file goes first: if this fails, nothing has been touched yet.
  fs::rename(path, target, ec);
  if (ec) {
    error = "cannot rename it: " + ec.message();
    return false;
  }
  for (std::string_view suffix : {std::string_view("-wal"), std::string_view("-shm")}) {
    const fs::path side = withSuffix(path, suffix);
    if (!present(side)) continue;
    fs::rename(side, withSuffix(target, suffix), ec);
    // A companion that cannot be renamed is deleted instead, because leaving it beside the new
    // file is worse than losing it. Failure is reported only when both ways fail.
    if (ec && !fs::remove(side, ec)) {
      error = "cannot move or remove " + side.string();
      return false;
    }
  }
  moved = target;
  return true;
}

}  // namespace

// Owns its texts, because SQLite's column memory is good only until the next step, while rows are
// held back until the whole table has been read.
struct SqlitePreferenceStore::LoadedRow {
  std::string key;
  Type type = Type::Int;
  int32_t intValue = 0;
  float floatValue = 0.0f;
  std::string stringValue;
};

SqlitePreferenceStore::~SqlitePreferenceStore() {
  // Statements are finalized before their connection is closed. Those never prepared are null,
  // which SQLite accepts, so a store abandoned partway through `open` is destroyed the same way.
  for (sqlite3_stmt* stmt : {begin_, commit_, rollback_, upsert_, delete_}) sqlite3_finalize(stmt);
  sqlite3_close_v2(db_);
}

// Sorts an SQLite result into a fault. Masking with 0xff reduces an extended code to its primary
// one: 267 (SQLITE_CORRUPT_VTAB) becomes 11 (SQLITE_CORRUPT). A plain SQLITE_ERROR says little by
// itself, so the caller decides what it means at that point. Whatever is not listed, such as a
// busy or full disk result, counts as Unwritable, which keeps `open` from moving the file away.
// The reason is the connection's latest message, so call this before using the connection again.
SqlitePreferenceStore::Outcome SqlitePreferenceStore::outcomeOf(int rc,
                                                                Fault faultOfPlainError) const {
  if (rc == SQLITE_OK) return {};
  Fault fault = Fault::Unwritable;
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT: fault = Fault::Broken; break;
    case SQLITE_ERROR: fault = faultOfPlainError; break;
    default: break;
  }
  return {fault, sqlite3_errmsg(db_)};
}

// A sound file reports exactly one row, "ok"; anything else is a list of problems, of which the
// first becomes the reason. If the check itself cannot run, for example because the file is no
// database, the error code decides the fault.
SqlitePreferenceStore::Outcome SqlitePreferenceStore::checkIntegrity() {
  std::vector<std::string> report;
  std::string error;
  const int rc = run(db_, "PRAGMA quick_check", &report, error);
  if (rc != SQLITE_OK) {
    Outcome outcome = outcomeOf(rc, Fault::Unwritable);
    outcome.reason = error;
    return outcome;
  }
  if (report.size() != 1 || report.front() != "ok") {
    return {Fault::Broken,
            "integrity check failed: " + (report.empty() ? std::string("no report") : report[0])};
  }
  return {};
}

// Sets the journal mode, creates the table and then compiles the statements. That order matters,
// since the upsert and the delete cannot be compiled until `prefs` exists.
SqlitePreferenceStore::Outcome SqlitePreferenceStore::prepareForSaves() {
  std::string error;
  std::vector<std::string> mode;
  if (const int rc = run(db_, "PRAGMA journal_mode=WAL", &mode, error); rc != SQLITE_OK) {
    return {outcomeOf(rc, Fault::Unwritable).fault, "cannot switch to WAL: " + error};
  }
  if (mode.empty() || mode.front() != "wal") {
    return {Fault::Unwritable, "cannot switch to WAL: journal mode stays " +
                                   (mode.empty() ? std::string("unknown") : mode.front())};
  }
  // FULL syncs the WAL at every commit, so a finished save survives a power cut too; NORMAL
  // would only keep the file consistent.
  if (const int rc = run(db_, "PRAGMA synchronous=FULL", nullptr, error); rc != SQLITE_OK) {
    return {outcomeOf(rc, Fault::Unwritable).fault, error};
  }
  // A plain error here means the file holds a "prefs" that is not ours: not a usable profile.
  if (const int rc = run(db_, kCreateTable, nullptr, error); rc != SQLITE_OK) {
    return {outcomeOf(rc, Fault::Broken).fault, error};
  }
  // BEGIN IMMEDIATE takes the write lock at the start, so a competing writer shows up there and
  // not halfway through a batch.
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&begin_, "BEGIN IMMEDIATE"}, {&commit_, "COMMIT"},  {&rollback_, "ROLLBACK"},
      {&upsert_, kUpsert},          {&delete_, kDelete},
  };
  for (const auto& [stmt, sql] : statements) {
    const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
    // CREATE TABLE IF NOT EXISTS accepts any table already called `prefs`; one lacking the
    // expected columns is found out here, when the upsert fails to compile, and counts as broken.
    if (rc != SQLITE_OK) return outcomeOf(rc, Fault::Broken);
  }
  return {};
}

// Reads the table into `rows`. A row with an unusable key, type or value only adds a line to
// `skipped` and the reading goes on; an error from SQLite itself ends it and becomes the outcome.
SqlitePreferenceStore::Outcome SqlitePreferenceStore::loadRows(const fs::path& path,
                                                               std::vector<LoadedRow>& rows,
                                                               std::vector<std::string>& skipped) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, kSelectAll, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return outcomeOf(rc, Fault::Broken);
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    LoadedRow row;
    // Storage classes first: reading a column as another type may convert it in place.
    const bool textKey = sqlite3_column_type(stmt, 0) == SQLITE_TEXT;
    row.key = columnText(stmt, 0);
    const int typeStorage = sqlite3_column_type(stmt, 1);
    const sqlite3_int64 type = sqlite3_column_int64(stmt, 1);
    const int storage = sqlite3_column_type(stmt, 2);
    std::string problem;
    // The range is checked before the cast below, so the switch meets only the three known types.
    if (typeStorage != SQLITE_INTEGER || type < 0 || type > 2) {
      problem = "unknown type " + (typeStorage == SQLITE_NULL ? "null" : columnText(stmt, 1));
    } else {
      row.type = static_cast<Type>(type);
      switch (row.type) {
        case Type::Int: {
          const sqlite3_int64 value = sqlite3_column_int64(stmt, 2);
          if (storage != SQLITE_INTEGER) {
            problem = std::string(storageName(storage)) + " value does not fit an int";
          } else if (value < std::numeric_limits<int32_t>::min() ||
                     value > std::numeric_limits<int32_t>::max()) {
            problem = "value " + std::to_string(value) + " does not fit an int";
          } else {
            row.intValue = static_cast<int32_t>(value);
          }
          break;
        }
        case Type::Float: {
          const double value = sqlite3_column_double(stmt, 2);
          if (storage == SQLITE_NULL) {
            // SQLite stores a bound NaN as NULL, so this is how a saved NaN comes back.
            row.floatValue = std::numeric_limits<float>::quiet_NaN();
          } else if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) {
            problem = std::string(storageName(storage)) + " value does not fit a float";
          } else if (std::isfinite(value) && !std::isfinite(static_cast<float>(value))) {
            // Reached by a finite number, such as 1e300, that turns infinite as a float. A stored
            // infinity is taken as it is by the next branch.
            problem = "value " + columnText(stmt, 2) + " does not fit a float";
          } else {
            row.floatValue = static_cast<float>(value);
          }
          break;
        }
        case Type::String:
          if (storage != SQLITE_TEXT) {
            problem = std::string(storageName(storage)) + " value does not fit a string";
          } else {
            row.stringValue = columnText(stmt, 2);
          }
          break;
      }
    }
    // Tested last, so a problem with the type or value is the one reported when both are wrong.
    if (!textKey && problem.empty()) problem = "the key is not text";
    if (problem.empty()) {
      rows.push_back(std::move(row));
    } else {
      skipped.push_back(std::string(kPrefix) + path.string() + ": skipped key \"" + row.key +
                        "\": " + problem);
    }
  }
  // The loop ends on SQLITE_DONE or on an error. The message is read before finalizing, while it
  // still belongs to that error.
  Outcome outcome = rc == SQLITE_DONE ? Outcome{} : outcomeOf(rc, Fault::Broken);
  sqlite3_finalize(stmt);
  return outcome;
}

// Returns a store ready for `write`, or null with the reason in `whyNot`. A null `load` skips
// reading the rows, and with it the checks made on each of them.
std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::open(const fs::path& path, Log& log,
                                                                   const RowSink* load,
                                                                   std::string& whyNot) {
  whyNot.clear();
  if (const fs::path parent = path.parent_path(); !parent.empty()) {
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec) {
      whyNot = "cannot create the directory " + parent.string() + ": " + ec.message();
      return nullptr;
    }
  }

  // Runs at most twice: a file found broken in the first round is moved away and the second round
  // creates a new one. In the second round every path returns.
  for (int attempt = 0;; ++attempt) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE |
                                       SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    // Owns the handle from here on, even when opening failed (SQLite still hands one out).
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(db));
    if (rc != SQLITE_OK) {
      // Without a handle there is no connection to ask, so the text comes from the result code.
      whyNot = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
      return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    // SQLite may fall back to read-only access when the file is write-protected and still report
    // success. Asking here makes that a failure to open, not a failure at the first save.
    if (sqlite3_db_readonly(db, "main") == 1) {
      whyNot = "the file is read-only";
      return nullptr;
    }
    // Set before the checks below, which may also meet another instance's lock.
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
#ifdef __EMSCRIPTEN__
    // A browser's file system shares no memory between mappings, which the WAL index needs:
    // only this page uses the file, so the index lives in the connection's own memory. This
    // must come before the first read, which would otherwise look for the index in a file.
    {
      std::string error;
      run(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, error);
    }
#endif

    std::vector<LoadedRow> rows;
    std::vector<std::string> skipped;
    Outcome outcome = store->checkIntegrity();
    if (outcome.fault == Fault::None) outcome = store->prepareForSaves();
    if (outcome.fault == Fault::None && load != nullptr) {
      outcome = store->loadRows(path, rows, skipped);
    }

    if (outcome.fault == Fault::None) {
      // Rows reach the caller only now, so a file found broken halfway leaves nothing behind.
      for (const std::string& line : skipped) log.write(line);
      if (load != nullptr) {
        for (const LoadedRow& row : rows) {
          (*load)(Row{row.key, row.type, row.intValue, row.floatValue, row.stringValue});
        }
      }
      return store;
    }
    // A lock, a full disk or missing rights say nothing against the contents, so the file stays
    // where it is.
    if (outcome.fault == Fault::Unwritable) {
      whyNot = outcome.reason;
      return nullptr;
    }
    if (attempt > 0) {
      whyNot = "a fresh profile is unusable too: " + outcome.reason;
      return nullptr;
    }
    // Closing would otherwise fold the broken file's WAL into it before we move both aside.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Closes the connection, so the file is no longer in use when it is renamed.
    store.reset();
    fs::path moved;
    std::string moveError;
    if (!moveAside(path, moved, moveError)) {
      whyNot = "the file is broken (" + outcome.reason + ") and " + moveError;
      return nullptr;
    }
    log.write(std::string(kPrefix) + path.string() + " is broken (" + outcome.reason +
              "); moved it to " + moved.string() + " and started a fresh profile");
  }
}

// Saves a batch whole or not at all: each failure goes through `fail`, which rolls back. Deletes
// run before upserts, so a key in both lists ends up stored. The texts are bound without copying
// and must stay alive during the call.
bool SqlitePreferenceStore::write(std::span<const std::string_view> deletes,
                                  std::span<const Row> upserts, std::string& whyNot) {
  // Takes the message first, as the rollback would replace it. Autocommit is off only while a
  // transaction is open, so nothing is rolled back when BEGIN failed or SQLite has already undone
  // the transaction itself.
  auto fail = [&](int rc) {
    whyNot = sqlite3_errmsg(db_);
    if (whyNot.empty() || whyNot == "not an error") whyNot = sqlite3_errstr(rc);
    if (sqlite3_get_autocommit(db_) == 0) stepOnce(rollback_);
    return false;
  };
  auto bindKey = [](sqlite3_stmt* stmt, std::string_view key) {
    return sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  };

  if (const int rc = stepOnce(begin_); rc != SQLITE_DONE) return fail(rc);
  for (std::string_view key : deletes) {
    int rc = bindKey(delete_, key);
    if (rc == SQLITE_OK) rc = stepOnce(delete_);
    // `rc` holds either a bind error or the step's result, so one comparison covers both. Deleting
    // a key that is not there also ends in SQLITE_DONE.
    if (rc != SQLITE_DONE) return fail(rc);
  }
  for (const Row& row : upserts) {
    int rc = bindKey(upsert_, row.key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert_, 2, static_cast<int>(row.type));
    if (rc == SQLITE_OK) {
      switch (row.type) {
        case Type::Int: rc = sqlite3_bind_int(upsert_, 3, row.intValue); break;
        // Widening a float to a double is exact, so the same number comes back on loading.
        case Type::Float: rc = sqlite3_bind_double(upsert_, 3, row.floatValue); break;
        case Type::String:
          rc = sqlite3_bind_text(upsert_, 3, row.stringValue.data(),
                                 static_cast<int>(row.stringValue.size()), SQLITE_STATIC);
          break;
      }
    }
    if (rc == SQLITE_OK) rc = stepOnce(upsert_);
    if (rc != SQLITE_DONE) return fail(rc);
  }
  // A commit that fails can leave the transaction open; `fail` then closes it, so the next save
  // can begin.
  if (const int rc = stepOnce(commit_); rc != SQLITE_DONE) return fail(rc);
  return true;
}

// Opens its own read-only connection, so a missing file is an error and is not created. The result
// is "ok" for a sound file, otherwise the first problem found or the reason the check could not
// run.
std::string PreferenceStore::integrityCheck(const fs::path& path) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  std::string result;
  if (rc != SQLITE_OK) {
    result = "cannot open " + path.string() + ": " + (db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  } else {
    std::vector<std::string> report;
    std::string error;
    if (run(db, "PRAGMA integrity_check", &report, error) != SQLITE_OK) result = error;
    else result = report.empty() ? std::string("no report") : report.front();
  }
  // Needed after a failed open as well, which usually still hands out a handle; a null one is
  // ignored.
  sqlite3_close_v2(db);
  return result;
}

}  // namespace platform
