// --data-dir: the folder is made when missing and the profile lands in it.
#include "app/app.h"
#include "engine/data_folder.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

namespace fs = std::filesystem;

TEST(DataDirOption, MakesTheFolderAndKeepsTheProfileThere) {
  const fs::path root = test::freshTestFolder("knot_data_dir");
  const fs::path folder = root / "not" / "there" / "yet";
  std::ostringstream out, err;
  ASSERT_EQ(app::run({"--headless", "--scene", "Home", "--frames", "2", "--data-dir", folder.string()}, out, err), 0)
      << err.str();
  EXPECT_TRUE(fs::is_regular_file(folder / "profile.sqlite3"));
  EXPECT_EQ(eng::dataFolder(), folder);
  eng::setDataFolder({});
  fs::remove_all(root);
}

}  // namespace
