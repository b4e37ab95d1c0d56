// The settings store: memory reads, flush as a commit, files moved aside when unreadable,
// and a store that cannot write going on in memory and saying so once.
#include "engine/settings_store.h"
#include "engine/file_write.h"

#include "support/log_capture.h"
#include "support/plain_sql.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

using test::runSql;

std::string garbage(std::size_t size) {
  std::string bytes;
  for (std::size_t i = 0; i < size; ++i) bytes += static_cast<char>((i * 37 + 11) % 251);
  return bytes;
}

// A profile written with these values and closed again.
void storedProfile(const fs::path& file, std::initializer_list<std::pair<const char*, int>> values) {
  eng::SettingsStore store;
  ASSERT_TRUE(store.open(file));
  for (const auto& [key, value] : values) store.setInt(key, value);
  store.flush();
}

// A real profile with enough rows to span many pages, then one page in the middle overwritten.
void damagedProfile(const fs::path& file) {
  {
    eng::SettingsStore store;
    ASSERT_TRUE(store.open(file));
    for (int i = 0; i < 3000; ++i) store.setInt("key" + std::to_string(i), i);
    store.flush();
  }
  std::string bytes = readBytes(file);
  const std::size_t page = 4096;
  ASSERT_GT(bytes.size(), 8 * page);
  bytes.replace(4 * page, page, garbage(page));
  writeBytes(file, bytes);
}

// What one of SQLite's check pragmas says of a file: "ok" or its first complaint.
std::string checkSays(const fs::path& file, const char* pragma) {
  sqlite3* db = nullptr;
  sqlite3_stmt* statement = nullptr;
  std::string said;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, pragma, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
    said = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return said;
}

// A real profile with one flipped bit in its key index: the pages are well formed, so the quick
// check passes, but the index no longer matches the table.
void indexOutOfStep(const fs::path& file) {
  storedProfile(file, {{"coins", 40}, {"wins", 2}});
  int indexPage = 0;
  {
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE type = 'index'", -1, &statement, nullptr),
        SQLITE_OK);
    if (sqlite3_step(statement) == SQLITE_ROW) indexPage = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(db);
  }
  ASSERT_GT(indexPage, 1);
  std::string bytes = readBytes(file);
  const std::size_t page = 4096, start = std::size_t(indexPage - 1) * page;
  const std::size_t at = bytes.find("coins", start);
  ASSERT_LT(at, start + page);
  bytes[at + 4] ^= 0x09;  // "coins" -> "coinz"
  writeBytes(file, bytes);
  ASSERT_EQ(checkSays(file, "PRAGMA quick_check"), "ok");
  ASSERT_NE(checkSays(file, "PRAGMA integrity_check"), "ok");
}

std::optional<int> storedValue(const fs::path& file, const std::string& key) {
  eng::SettingsStore reader;
  if (!reader.open(file) || !reader.hasKey(key)) return std::nullopt;
  return reader.getInt(key);
}

int countLines(const test::LogCapture& log, const std::string& prefix, const std::string& part) {
  int n = 0;
  for (const std::string& line : log.lines())
    if (line.starts_with(prefix) && line.find(part) != std::string::npos) ++n;
  return n;
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "knot-settings-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(file(), fs::perms::owner_all, ignored);
    fs::remove_all(folder_, ignored);
  }
  fs::path file() const { return folder_ / "profile.sqlite3"; }
  std::vector<fs::path> asideFiles() const {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(folder_))
      if (entry.path().filename().string().starts_with("profile.sqlite3.corrupt-")) out.push_back(entry.path());
    return out;
  }

  fs::path folder_;
};

TEST_F(SettingsStoreTest, DefaultStoreLivesInMemoryOnly) {
  eng::SettingsStore store;
  EXPECT_EQ(store.getInt("coins", 7), 7);
  EXPECT_FALSE(store.hasKey("coins"));
  store.setInt("coins", 40);
  store.flush();
  EXPECT_EQ(store.getInt("coins", 7), 40);
  EXPECT_TRUE(store.hasKey("coins"));
  EXPECT_EQ(store.all(), (std::map<std::string, int>{{"coins", 40}}));
  EXPECT_TRUE(store.file().empty());
  EXPECT_FALSE(store.writeFailed());
  EXPECT_FALSE(store.takeWriteFailureNotice());
}

TEST_F(SettingsStoreTest, OpenCreatesTheFolderAndAnEmptyProfile) {
  const fs::path nested = folder_ / "data" / "knot-rumble" / "profile.sqlite3";
  eng::SettingsStore store;
  ASSERT_TRUE(store.open(nested));
  EXPECT_TRUE(fs::is_regular_file(nested));
  EXPECT_EQ(store.file(), nested);
  EXPECT_TRUE(store.all().empty());
  EXPECT_FALSE(store.writeFailed());
}

// Another connection stands in for the next run: what it sees is what a crash would leave.
TEST_F(SettingsStoreTest, FlushIsTheCommitAnotherConnectionSees) {
  eng::SettingsStore store;
  ASSERT_TRUE(store.open(file()));
  store.setInt("coins", 300);
  store.setInt("wins", 2);
  EXPECT_EQ(storedValue(file(), "coins"), std::nullopt) << "setInt alone must not reach the file";

  store.flush();
  EXPECT_EQ(storedValue(file(), "coins"), 300);
  EXPECT_EQ(storedValue(file(), "wins"), 2);

  store.setInt("coins", 100);
  store.flush();
  EXPECT_EQ(storedValue(file(), "coins"), 100);
}

TEST_F(SettingsStoreTest, ReopenedStoreShowsEverythingFlushed) {
  std::map<std::string, int> written;
  {
    eng::SettingsStore store;
    ASSERT_TRUE(store.open(file()));
    store.setInt("coins", 1500);
    store.setInt("playerA", 1);
    store.setInt("AdsIndex12", 12);
    store.setInt("negative", -5);
    store.flush();
    written = store.all();
  }
  eng::SettingsStore reopened;
  ASSERT_TRUE(reopened.open(file()));
  EXPECT_EQ(reopened.all(), written);
}

// A flush writes only what this store changed, so its stale copy of another key is not written back.
TEST_F(SettingsStoreTest, FlushWritesOnlyChangedKeys) {
  eng::SettingsStore first;
  ASSERT_TRUE(first.open(file()));
  first.setInt("coins", 100);
  first.flush();

  eng::SettingsStore second;
  ASSERT_TRUE(second.open(file()));
  second.setInt("coins", 999);
  second.flush();

  first.setInt("sound", 1);
  first.flush();
  EXPECT_EQ(storedValue(file(), "coins"), 999);
  EXPECT_EQ(storedValue(file(), "sound"), 1);
}

TEST_F(SettingsStoreTest, OpeningAnotherFileFlushesTheFirstAndShowsOnlyTheSecond) {
  const fs::path other = folder_ / "other.sqlite3";
  storedProfile(other, {{"tableO", 1}});
  eng::SettingsStore store;
  ASSERT_TRUE(store.open(file()));
  store.setInt("coins", 9);
  ASSERT_TRUE(store.open(other));
  EXPECT_EQ(store.all(), (std::map<std::string, int>{{"tableO", 1}}));
  EXPECT_EQ(storedValue(file(), "coins"), 9);
}

struct UnreadableCase {
  const char* name;
  std::function<void(const fs::path&)> make;
};

void PrintTo(const UnreadableCase& c, std::ostream* out) { *out << c.name; }

class UnreadableFileTest : public SettingsStoreTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableFileTest, IsMovedAsideAndAFreshProfileStarts) {
  GetParam().make(file());
  const std::string original = readBytes(file());
  test::LogCapture log;

  eng::SettingsStore store;
  ASSERT_TRUE(store.open(file()));
  EXPECT_TRUE(store.all().empty());
  EXPECT_FALSE(store.writeFailed());

  const auto aside = asideFiles();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(readBytes(aside.front()), original) << "the old file is kept as it was";
  EXPECT_EQ(countLines(log, "error|", "\"" + file().string() + "\""), 1);
  EXPECT_EQ(countLines(log, "error|", "\"" + aside.front().string() + "\""), 1);

  store.setInt("coins", 100);
  store.flush();
  EXPECT_FALSE(store.writeFailed());
  EXPECT_EQ(storedValue(file(), "coins"), 100);
  EXPECT_EQ(asideFiles().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableFileTest,
    ::testing::Values(
        UnreadableCase{"GarbageBytes", [](const fs::path& f) { writeBytes(f, garbage(5000)); }},
        UnreadableCase{"OneGarbageByte", [](const fs::path& f) { writeBytes(f, "x"); }},
        UnreadableCase{"HalfAHeader", [](const fs::path& f) { writeBytes(f, "SQLite for"); }},
        UnreadableCase{"ShortText", [](const fs::path& f) { writeBytes(f, "coins=100\n"); }},
        UnreadableCase{"DamagedPage", damagedProfile}, UnreadableCase{"IndexOutOfStepWithItsTable", indexOutOfStep},
        UnreadableCase{"AnotherProgramsDatabase",
                       [](const fs::path& f) { runSql(f, "CREATE TABLE scores (name TEXT, points INTEGER)"); }},
        UnreadableCase{"SettingsTableOfTheWrongShape",
                       [](const fs::path& f) { runSql(f, "CREATE TABLE settings (key TEXT, value TEXT, extra)"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, UnreadableFileNameIsStampedInUtc) {
  writeBytes(file(), garbage(200));
  eng::SettingsStore store;
  ASSERT_TRUE(store.open(file()));
  const auto aside = asideFiles();
  ASSERT_EQ(aside.size(), 1u);
  const std::string stamp = aside.front().filename().string().substr(std::string("profile.sqlite3.corrupt-").size());
  // e.g. 20250131T235959Z
  ASSERT_EQ(stamp.size(), 16u) << stamp;
  EXPECT_EQ(stamp[8], 'T');
  EXPECT_EQ(stamp.back(), 'Z');
}

TEST_F(SettingsStoreTest, SecondUnreadableFileDoesNotReplaceTheFirst) {
  writeBytes(file(), "first");
  {
    eng::SettingsStore store;
    ASSERT_TRUE(store.open(file()));
  }
  writeBytes(file(), "second");
  {
    eng::SettingsStore store;
    ASSERT_TRUE(store.open(file()));
  }

  std::vector<std::string> kept;
  for (const fs::path& p : asideFiles()) kept.push_back(readBytes(p));
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"first", "second"}));
}

TEST_F(SettingsStoreTest, RowsThatAreNotIntegersAreSkippedAlone) {
  runSql(file(),
         "CREATE TABLE settings (key TEXT PRIMARY KEY, value INTEGER);"
         "INSERT INTO settings VALUES ('coins', 100), ('name', 'blue'), ('huge', 9999999999), ('ratio', 0.5);");
  test::LogCapture log;
  eng::SettingsStore store;
  ASSERT_TRUE(store.open(file()));
  EXPECT_EQ(store.all(), (std::map<std::string, int>{{"coins", 100}}));
  EXPECT_EQ(countLines(log, "error|", "not an integer"), 3);
  EXPECT_TRUE(asideFiles().empty());
}

// Running as root, file modes do not stop writes; a file where the folder was does:
// the journal cannot be made next to the database any more.
TEST_F(SettingsStoreTest, UnwritableStoreGoesOnInMemoryAndIsReportedOncePerStreak) {
  const fs::path data = folder_ / "data";
  const fs::path away = folder_ / "data-away";
  const fs::path profile = data / "profile.sqlite3";
  eng::SettingsStore store;
  ASSERT_TRUE(store.open(profile));
  store.setInt("coins", 100);
  store.flush();
  ASSERT_FALSE(store.writeFailed());

  auto breakFolder = [&] {
    fs::rename(data, away);
    writeBytes(data, "in the way");
  };
  auto repairFolder = [&] {
    fs::remove(data);
    fs::rename(away, data);
  };
  test::LogCapture log;
  breakFolder();
  store.setInt("coins", 250);
  store.flush();
  EXPECT_TRUE(store.writeFailed());
  EXPECT_TRUE(store.takeWriteFailureNotice());
  EXPECT_FALSE(store.takeWriteFailureNotice());

  store.setInt("wins", 3);
  store.flush();
  EXPECT_TRUE(store.writeFailed());
  EXPECT_FALSE(store.takeWriteFailureNotice()) << "one notice per streak";
  EXPECT_EQ(store.getInt("coins"), 250);
  EXPECT_EQ(store.getInt("wins"), 3);
  EXPECT_EQ(countLines(log, "error|", "\"" + profile.string() + "\" cannot be written: "), 1);

  repairFolder();
  store.flush();
  EXPECT_FALSE(store.writeFailed());
  EXPECT_EQ(storedValue(profile, "coins"), 250) << "failed keys stay dirty and are written on retry";
  EXPECT_EQ(storedValue(profile, "wins"), 3);

  breakFolder();
  store.setInt("coins", 50);
  store.flush();
  EXPECT_TRUE(store.takeWriteFailureNotice()) << "a new streak is told again";
  EXPECT_EQ(countLines(log, "error|", "cannot be written"), 2);
  repairFolder();
}

TEST_F(SettingsStoreTest, ReadOnlyFileIsReadAndReportedOnceOnWrite) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes read-only files; the replaced-folder test covers this";
  storedProfile(file(), {{"coins", 5}});
  fs::permissions(file(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  test::LogCapture log;
  eng::SettingsStore store;
  ASSERT_TRUE(store.open(file()));
  EXPECT_EQ(store.getInt("coins"), 5);
  store.setInt("coins", 6);
  store.flush();
  store.flush();
  EXPECT_TRUE(store.writeFailed());
  EXPECT_TRUE(store.takeWriteFailureNotice());
  EXPECT_FALSE(store.takeWriteFailureNotice());
  EXPECT_EQ(store.getInt("coins"), 6);
  EXPECT_EQ(countLines(log, "error|", "cannot be written"), 1);
  EXPECT_TRUE(asideFiles().empty()) << "a read-only profile is not corrupt";
}

TEST_F(SettingsStoreTest, FolderThatCannotBeMadeLeavesAStoreInMemory) {
  writeBytes(folder_ / "blocked", "a file, not a folder");
  const fs::path profile = folder_ / "blocked" / "profile.sqlite3";
  test::LogCapture log;
  eng::SettingsStore store;
  EXPECT_FALSE(store.open(profile));
  EXPECT_EQ(store.file(), profile);
  EXPECT_TRUE(store.writeFailed());
  EXPECT_TRUE(store.takeWriteFailureNotice());

  store.setInt("coins", 200);
  store.flush();
  EXPECT_EQ(store.getInt("coins"), 200);
  EXPECT_FALSE(store.takeWriteFailureNotice());
  EXPECT_EQ(countLines(log, "error|", "cannot be written"), 1);
  EXPECT_EQ(readBytes(folder_ / "blocked"), "a file, not a folder");
}

struct RefusedCase {
  const char* name;
  std::function<void(const fs::path& at, const fs::path& folder)> make;
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class RefusedPathTest : public SettingsStoreTest, public ::testing::WithParamInterface<RefusedCase> {
 protected:
  // Every name in the folder with what kind of thing it is.
  std::map<std::string, fs::file_type> listing() const {
    std::map<std::string, fs::file_type> out;
    for (const auto& entry : fs::directory_iterator(folder_))
      out[entry.path().filename().string()] = entry.symlink_status().type();
    return out;
  }
};

TEST_P(RefusedPathTest, IsNeitherOpenedNorMovedAndTheStoreGoesOnInMemory) {
  GetParam().make(file(), folder_);
  const auto before = listing();
  EXPECT_TRUE(eng::notARegularFile(file()).has_value());
  test::LogCapture log;

  eng::SettingsStore store;
  EXPECT_FALSE(store.open(file()));
  EXPECT_TRUE(store.writeFailed());
  store.setInt("coins", 100);
  store.flush();
  EXPECT_EQ(store.getInt("coins"), 100);

  EXPECT_EQ(listing(), before) << "nothing renamed, nothing made";
  EXPECT_EQ(countLines(log, "error|", "not a profile file"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RefusedPathTest,
    ::testing::Values(
        RefusedCase{"Folder",
                    [](const fs::path& at, const fs::path&) {
                      fs::create_directory(at);
                      writeBytes(at / "saves.txt", "the player's own");
                    }},
        RefusedCase{"Fifo", [](const fs::path& at, const fs::path&) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }},
        RefusedCase{"DanglingLink",
                    [](const fs::path& at, const fs::path& folder) { fs::create_symlink(folder / "gone", at); }},
        RefusedCase{"LinkToAFolder",
                    [](const fs::path& at, const fs::path& folder) {
                      fs::create_directory(folder / "real");
                      fs::create_symlink(folder / "real", at);
                    }},
        RefusedCase{"LinkToADevice", [](const fs::path& at, const fs::path&) { fs::create_symlink("/dev/null", at); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, LinkToAProfileIsUsedAndItsFileStaysWhereItIs) {
  const fs::path real = folder_ / "real.sqlite3";
  storedProfile(real, {{"coins", 70}});
  fs::create_symlink(real, file());
  {
    eng::SettingsStore store;
    ASSERT_TRUE(store.open(file()));
    EXPECT_EQ(store.getInt("coins"), 70);
    store.setInt("coins", 80);
    store.flush();
  }
  EXPECT_TRUE(fs::is_symlink(file()));
  EXPECT_EQ(storedValue(real, "coins"), 80);
}

// The journal is read before the file: one that cannot be used says nothing about the profile.
TEST_F(SettingsStoreTest, JournalThatIsNoFileIsReportedAndTheProfileIsKept) {
  {
    eng::SettingsStore store;
    ASSERT_TRUE(store.open(file()));
    store.setInt("coins", 900);
    store.flush();
  }
  const std::string original = readBytes(file());
  const fs::path journal = folder_ / "profile.sqlite3-journal";
  fs::create_directory(journal);
  test::LogCapture log;
  {
    eng::SettingsStore store;
    EXPECT_FALSE(store.open(file()));
    EXPECT_TRUE(store.writeFailed());
  }
  EXPECT_TRUE(asideFiles().empty());
  EXPECT_EQ(readBytes(file()), original);
  EXPECT_EQ(countLines(log, "error|", "its journal \"" + journal.string() + "\" is a folder"), 1);

  fs::remove(journal);
  EXPECT_EQ(storedValue(file(), "coins"), 900);
}

class DefaultFileTest : public ::testing::Test {
 protected:
  void TearDown() override {
    restore("XDG_DATA_HOME", xdg_);
    restore("HOME", home_);
  }
  static void set(const char* name, const char* value) {
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }

 private:
  static std::optional<std::string> saved(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  }
  static void restore(const char* name, const std::optional<std::string>& value) {
    set(name, value ? value->c_str() : nullptr);
  }
  std::optional<std::string> xdg_ = saved("XDG_DATA_HOME");
  std::optional<std::string> home_ = saved("HOME");
};

TEST_F(DefaultFileTest, FollowsXdgDataHomeThenHome) {
  struct Case {
    const char* xdg;
    const char* home;
    fs::path expected;
  };
  const Case cases[] = {
      {"/xdg-data", "/home/player", fs::path("/xdg-data/knot-rumble/profile.sqlite3")},
      {nullptr, "/home/player", fs::path("/home/player/.local/share/knot-rumble/profile.sqlite3")},
      {"", "/home/player", fs::path("/home/player/.local/share/knot-rumble/profile.sqlite3")},
      {"relative/data", "/home/player", fs::path("/home/player/.local/share/knot-rumble/profile.sqlite3")},
      {nullptr, nullptr, fs::path()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " / " + (c.home ? c.home : "(unset)"));
    set("XDG_DATA_HOME", c.xdg);
    set("HOME", c.home);
    EXPECT_EQ(eng::SettingsStore::defaultFile(), c.expected);
  }
}

}  // namespace
