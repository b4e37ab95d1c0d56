// The data folder: chosen or default, made when missing, and a plain message when there is none.
#include "engine/data_folder.h"

#include "engine/settings_store.h"
#include "support/log_capture.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { root = test::freshTestFolder("knot_data"); }
  void TearDown() override {
    eng::setDataFolder({});
    restore("XDG_DATA_HOME", xdg_);
    restore("HOME", home_);
    fs::remove_all(root);
  }
  static void restore(const char* name, const std::optional<std::string>& value) {
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  static std::optional<std::string> saved(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  }

  fs::path root;

 private:
  std::optional<std::string> xdg_ = saved("XDG_DATA_HOME");
  std::optional<std::string> home_ = saved("HOME");
};

TEST_F(DataFolderTest, AChosenFolderIsMadeWhenMissingAndHoldsTheProfile) {
  const fs::path chosen = root / "a" / "b";
  eng::setDataFolder(chosen);
  EXPECT_EQ(eng::SettingsStore::defaultFile(), chosen / "profile.sqlite3");
  ASSERT_TRUE(eng::prepareDataFolder());
  EXPECT_TRUE(fs::is_directory(chosen));

  // Messages and captures name the real place, whatever the working folder.
  eng::setDataFolder("relative/data");
  EXPECT_TRUE(eng::dataFolder().is_absolute());
  EXPECT_EQ(eng::dataFolder(), fs::current_path() / "relative/data");

  eng::setDataFolder({});
  setenv("XDG_DATA_HOME", root.c_str(), 1);
  EXPECT_EQ(eng::dataFolder(), root / "knot-rumble");
}

TEST_F(DataFolderTest, NoFolderOrOneThatCannotBeMadeIsSaidPlainly) {
  test::LogCapture log;
  unsetenv("XDG_DATA_HOME");
  unsetenv("HOME");
  EXPECT_TRUE(eng::dataFolder().empty());
  EXPECT_FALSE(eng::prepareDataFolder());
  EXPECT_EQ(log.count("error|no data folder: neither XDG_DATA_HOME nor HOME is set, so the profile and shared "
                      "pictures cannot be kept; give one with --data-dir DIR"),
            1);

  std::ofstream(root / "file") << "not a folder";
  eng::setDataFolder(root / "file" / "data");
  EXPECT_FALSE(eng::prepareDataFolder());
  const auto lines = log.lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
    return line.starts_with("error|cannot create the data folder \"" + (root / "file" / "data").string() + "\"");
  })) << testing::PrintToString(lines);
}

}  // namespace
