#include "engine/settings_store.h"

#include "engine/data_folder.h"
#include "engine/file_write.h"
#include "engine/log.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace eng {

namespace {

// Long enough to wait out another copy of the game finishing its commit, short enough not to
// freeze a frame for long.
constexpr int kBusyTimeoutMs = 500;

// Only these say the file's own bytes are bad. Every other code comes from the surroundings (no
// access, no space, a lock, an unusable journal): moving the file aside would not help and would
// hide a good profile.
bool isFileAtFault(int code) {
  switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT: return true;
    default: return false;
  }
}

// Runs constant SQL and hands each result row to onRow. Returns SQLITE_OK or the failing code.
template <class OnRow>
int forEachRow(sqlite3* db, const char* sql, OnRow&& onRow) {
  sqlite3_stmt* raw = nullptr;
  int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, &sqlite3_finalize);
  if (code != SQLITE_OK) return code;
  while ((code = sqlite3_step(raw)) == SQLITE_ROW) onRow(raw);
  return code == SQLITE_DONE ? SQLITE_OK : code;
}

int run(sqlite3* db, const char* sql) {
  return forEachRow(db, sql, [](sqlite3_stmt*) {});
}

std::string columnText(sqlite3_stmt* statement, int column) {
  const auto* text = sqlite3_column_text(statement, column);
  return text ? reinterpret_cast<const char*>(text) : "";
}

bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && sqlite3_strnicmp(a.data(), b.data(), static_cast<int>(a.size())) == 0;
}

std::string utcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

bool isThere(const fs::path& path) {
  std::error_code ignored;
  return fs::exists(fs::symlink_status(path, ignored));
}

fs::path withSuffix(const fs::path& path, std::string_view suffix) {
  return path.parent_path() / (path.filename().string() + std::string(suffix));
}

// "<file>.corrupt-<UTC time>", numbered when that name is taken, so nothing earlier is overwritten.
fs::path asidePath(const fs::path& file) {
  const fs::path stamped = withSuffix(file, ".corrupt-" + utcStamp());
  fs::path candidate = stamped;
  for (int n = 2; isThere(candidate); ++n) candidate = withSuffix(stamped, "-" + std::to_string(n));
  return candidate;
}

struct Column {
  std::string name;
  std::string type;
  int primaryKey;
};

bool isSettingsTable(const std::vector<Column>& columns) {
  return columns.size() == 2 && sameName(columns[0].name, "key") && sameName(columns[0].type, "TEXT") &&
         columns[0].primaryKey == 1 && sameName(columns[1].name, "value") && sameName(columns[1].type, "INTEGER") &&
         columns[1].primaryKey == 0;
}

struct Failure {
  bool fileAtFault;
  std::string message;
};
using Check = std::optional<Failure>;

Failure sqliteFailure(sqlite3* db, int code) {
  return {isFileAtFault(code), db ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
}

constexpr const char* kUpsert =
    "INSERT INTO settings (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";

Check configure(sqlite3* db) {
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // DELETE journal: the profile stays one self-contained file with nothing beside it between
  // runs, easy to copy into a bug report or move aside whole; one writer and a few dozen rows
  // gain nothing from WAL's concurrent readers. With synchronous=FULL a COMMIT returns only
  // after the journal and the database are on disk, so every flush survives a crash.
  for (const char* pragma : {"PRAGMA journal_mode = DELETE", "PRAGMA synchronous = FULL"})
    if (const int code = run(db, pragma); code != SQLITE_OK) return sqliteFailure(db, code);
  return {};
}

Check checkIntegrity(sqlite3* db) {
  std::vector<std::string> report;
  if (const int code =
          // The whole check: quick_check passes a file whose index no longer matches its table.
      forEachRow(db, "PRAGMA integrity_check", [&](sqlite3_stmt* s) { report.push_back(columnText(s, 0)); });
      code != SQLITE_OK)
    return sqliteFailure(db, code);
  if (report.size() == 1 && report.front() == "ok") return {};
  return Failure{true, "integrity check failed: " + (report.empty() ? std::string() : report.front())};
}

Check ensureSettingsTable(sqlite3* db) {
  std::vector<Column> columns;
  if (const int code = forEachRow(db, "PRAGMA table_info(settings)",
                                  [&](sqlite3_stmt* s) {
                                    columns.push_back({columnText(s, 1), columnText(s, 2), sqlite3_column_int(s, 5)});
                                  });
      code != SQLITE_OK)
    return sqliteFailure(db, code);
  if (!columns.empty())
    return isSettingsTable(columns) ? Check{} : Failure{true, "its settings table has the wrong columns"};
  int objects = 0;
  if (const int code = forEachRow(db, "SELECT count(*) FROM sqlite_master",
                                  [&](sqlite3_stmt* s) { objects = sqlite3_column_int(s, 0); });
      code != SQLITE_OK)
    return sqliteFailure(db, code);
  // A database of something else is not ours to add a table to.
  if (objects > 0) return Failure{true, "it holds no settings table"};
  if (const int code = run(db, "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)");
      code != SQLITE_OK)
    return sqliteFailure(db, code);
  return {};
}

Check loadValues(sqlite3* db, const fs::path& file, std::map<std::string, int>& values) {
  const int code = forEachRow(db, "SELECT key, value FROM settings", [&](sqlite3_stmt* s) {
    const std::string key = columnText(s, 0);
    const sqlite3_int64 value = sqlite3_column_int64(s, 1);
    // Another program may have put something else in a row; that row alone is dropped.
    if (sqlite3_column_type(s, 1) != SQLITE_INTEGER || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max()) {
      log::error("settings file \"{}\": ignoring \"{}\", its value is not an integer", file.string(), key);
      return;
    }
    values[key] = static_cast<int>(value);
  });
  return code == SQLITE_OK ? Check{} : sqliteFailure(db, code);
}

// SQLite takes a file shorter than its header for an empty database and would write over it, so
// a non-empty file must start with the header to count as a profile.
Check checkHeader(const fs::path& file) {
  static constexpr char kHeader[] = "SQLite format 3";  // with its terminating zero: 16 bytes
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return {};
    return Failure{false, std::string("cannot read it: ") + std::strerror(errno)};
  }
  char start[sizeof kHeader] = {};
  ssize_t got = 0;
  while (got < static_cast<ssize_t>(sizeof start)) {
    const ssize_t n = ::read(fd, start + got, sizeof start - static_cast<std::size_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      return Failure{false, std::string("cannot read it: ") + std::strerror(error)};
    }
    if (n == 0) break;
    got += n;
  }
  ::close(fd);
  if (got == 0 || (got == sizeof start && std::memcmp(start, kHeader, sizeof start) == 0)) return {};
  return Failure{true, "it is not an SQLite database"};
}

// SQLite reads a journal beside the file before anything else; one it cannot use would fail the
// open of a good profile.
std::optional<std::string> journalProblem(const fs::path& file) {
  const fs::path journal = withSuffix(file, "-journal");
  if (!isThere(journal)) return std::nullopt;
  if (const auto kind = notARegularFile(journal)) return "its journal \"" + journal.string() + "\" is " + *kind;
  if (::access(journal.c_str(), R_OK | W_OK) != 0)
    return "its journal \"" + journal.string() + "\" cannot be used: " + std::strerror(errno);
  return std::nullopt;
}

Check readProfile(sqlite3* db, const fs::path& file, std::map<std::string, int>& values) {
  if (Check failure = configure(db)) return failure;
  if (Check failure = checkIntegrity(db)) return failure;
  if (Check failure = ensureSettingsTable(db)) return failure;
  return loadValues(db, file, values);
}

}  // namespace

void SettingsStore::CloseDb::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SettingsStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

struct SettingsStore::Connection {
  Db db;
  Statement upsert;
  std::map<std::string, int> values;
  Check failure;
};

SettingsStore::SettingsStore() = default;
SettingsStore::~SettingsStore() = default;

fs::path SettingsStore::defaultFile() {
  const fs::path folder = dataFolder();
  return folder.empty() ? folder : folder / "profile.sqlite3";
}

bool SettingsStore::open(const fs::path& file) {
  flush();
  close();
  file_ = file;
  values_.clear();
  dirty_.clear();
  writeFailed_ = false;
  failureNoticePending_ = false;
  if (file_.empty()) {
    noteWriteFailure("no file given");
    return false;
  }
  if (const auto kind = notARegularFile(file_)) {
    noteWriteFailure("it is " + *kind + ", not a profile file; nothing there was touched");
    return false;
  }
  // Through a link, the file it leads to is the profile.
  struct stat info {};
  std::error_code linkError;
  const bool linked = ::lstat(file_.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
  target_ = linked ? fs::canonical(file_, linkError) : file_;
  if (linkError) {
    noteWriteFailure("cannot follow its link: " + linkError.message());
    return false;
  }
  if (const fs::path folder = file_.parent_path(); !folder.empty()) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
      noteWriteFailure("cannot create its folder: " + error.message());
      return false;
    }
  }
  if (const auto problem = journalProblem(target_)) {
    noteWriteFailure(*problem);
    return false;
  }
  Connection connection = connect();
  if (connection.failure && connection.failure->fileAtFault && moveAside(connection.failure->message))
    connection = connect();
  if (connection.failure) {
    noteWriteFailure(connection.failure->message);
    return false;
  }
  db_ = std::move(connection.db);
  upsert_ = std::move(connection.upsert);
  values_ = std::move(connection.values);
  return true;
}

SettingsStore::Connection SettingsStore::connect() const {
  Connection c;
  if ((c.failure = checkHeader(target_))) return c;
  sqlite3* db = nullptr;
  const int opened = sqlite3_open_v2(target_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  c.db.reset(db);  // a failed open still hands back a handle to close
  c.failure = opened != SQLITE_OK ? sqliteFailure(db, opened) : readProfile(db, target_, c.values);
  if (!c.failure) {
    sqlite3_stmt* upsert = nullptr;
    if (sqlite3_prepare_v2(db, kUpsert, -1, &upsert, nullptr) != SQLITE_OK)
      c.failure = sqliteFailure(db, sqlite3_errcode(db));
    c.upsert.reset(upsert);
  }
  if (c.failure) {
    c.upsert.reset();
    c.db.reset();
    c.values.clear();
  }
  return c;
}

// A rename keeps every byte of the damaged file, whatever its size, under the new name.
bool SettingsStore::moveAside(const std::string& reason) const {
  struct stat info {};
  if (::lstat(target_.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  const fs::path aside = asidePath(target_);
  std::error_code error;
  fs::rename(target_, aside, error);
  if (error) {
    log::error("settings file \"{}\" is damaged ({}) and could not be moved to \"{}\": {}", target_.string(), reason,
               aside.string(), error.message());
    return false;
  }
  log::error("settings file \"{}\" is damaged ({}); moved it to \"{}\" and started a fresh profile", target_.string(),
             reason, aside.string());
  return true;
}

int SettingsStore::getInt(std::string_view key, int defaultValue) const {
  const auto it = values_.find(std::string(key));
  return it == values_.end() ? defaultValue : it->second;
}

bool SettingsStore::hasKey(std::string_view key) const { return values_.contains(std::string(key)); }

void SettingsStore::setInt(std::string_view key, int value) {
  auto [it, inserted] = values_.try_emplace(std::string(key), value);
  if (!inserted && it->second == value) return;
  it->second = value;
  dirty_.insert(it->first);
}

void SettingsStore::flush() {
  if (dirty_.empty() || !db_) return;
  if (!writeDirty()) return;
  dirty_.clear();
  writeFailed_ = false;
}

bool SettingsStore::writeDirty() {
  sqlite3* db = db_.get();
  sqlite3_stmt* upsert = upsert_.get();
  auto failed = [&] {
    noteWriteFailure(sqlite3_errmsg(db));  // read before the rollback replaces it
    sqlite3_reset(upsert);
    if (!sqlite3_get_autocommit(db)) run(db, "ROLLBACK");
    return false;
  };
  if (run(db, "BEGIN IMMEDIATE") != SQLITE_OK) return failed();
  for (const std::string& key : dirty_) {
    sqlite3_reset(upsert);
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, values_.at(key));
    if (sqlite3_step(upsert) != SQLITE_DONE) return failed();
  }
  sqlite3_reset(upsert);
  if (run(db, "COMMIT") != SQLITE_OK) return failed();
  return true;
}

void SettingsStore::noteWriteFailure(std::string_view message) {
  if (!writeFailed_) {
    log::error("settings file \"{}\" cannot be written: {}", file_.string(), message);
    failureNoticePending_ = true;
  }
  writeFailed_ = true;
}

bool SettingsStore::takeWriteFailureNotice() { return std::exchange(failureNoticePending_, false); }

void SettingsStore::close() {
  upsert_.reset();
  db_.reset();
}

}  // namespace eng
