#pragma once
// Persistent integer settings under text keys, kept in one SQLite file.
// Reads come from memory; setInt marks a key dirty; flush() writes every dirty key in one
// transaction, so a flush is a commit and a run that dies after it loses nothing.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SettingsStore {
 public:
  // In memory only, with no file, until open() is called.
  SettingsStore();
  // Closes the file without writing: flush() is the only thing that writes.
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // "profile.sqlite3" in the data folder; empty when there is no data folder.
  static std::filesystem::path defaultFile();

  // Flushes the current file if there is one, then shows exactly what `file` holds, creating
  // the folder and the file when missing. Only a regular file (or a link to one) is opened:
  // anything else at `file` (see notARegularFile) is left alone. A damaged file (not an SQLite database, failing its
  // integrity check, or holding something else) is renamed, bytes untouched, to
  // "<file>.corrupt-<UTC time>" and a fresh one starts in its place; a file that cannot be used
  // for any other reason (no access, its journal not a file, a refused path) is left as it is.
  // False when no file could be opened: the store then goes on in memory and reports writeFailed().
  bool open(const std::filesystem::path& file);
  // The file given to the last open(); empty for a store that was never opened.
  std::filesystem::path file() const { return file_; }

  int getInt(std::string_view key, int defaultValue = 0) const;
  bool hasKey(std::string_view key) const;
  void setInt(std::string_view key, int value);
  const std::map<std::string, int>& all() const { return values_; }

  // Writes the dirty keys in one transaction. On failure they stay dirty for the next flush.
  void flush();
  // True from a failed write (or open) until a flush succeeds again.
  bool writeFailed() const { return writeFailed_; }
  // True exactly once per run of failures, so the player is told once.
  bool takeWriteFailureNotice();

 private:
  struct CloseDb {
    void operator()(sqlite3* db) const;
  };
  struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Db = std::unique_ptr<sqlite3, CloseDb>;
  using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;
  struct Connection;

  Connection connect() const;
  bool moveAside(const std::string& reason) const;
  bool writeDirty();
  void noteWriteFailure(std::string_view message);
  void close();

  std::filesystem::path file_;
  // file_, or the regular file its link leads to: the one opened and moved aside.
  std::filesystem::path target_;
  Db db_;
  Statement upsert_;
  std::map<std::string, int> values_;
  std::set<std::string, std::less<>> dirty_;
  bool writeFailed_ = false;
  bool failureNoticePending_ = false;
};

}  // namespace eng
