// The playability report: it plays real rounds through the scene's own input and ends with a
// JSON line whose figures a script can read.
#include "app/app.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>

namespace {

TEST(Playability, ReportEndsWithItsFiguresAsJson) {
  std::ostringstream out, err;
  ASSERT_EQ(app::run({"--playability", "2"}, out, err), 0) << err.str();
  std::string text = out.str();
  ASSERT_FALSE(text.empty());
  text.pop_back();  // the last newline
  const nlohmann::json figures = nlohmann::json::parse(text.substr(text.rfind('\n') + 1));
  for (const char* key : {"rhythm_decided_pct", "rhythm_median_s", "rhythm_orange_pct", "idle_cpu_pct"}) {
    ASSERT_TRUE(figures.contains(key)) << key;
    EXPECT_GE(figures[key].get<double>(), 0.0) << key;
  }
  EXPECT_LE(figures["rhythm_decided_pct"].get<double>(), 100.0);
  EXPECT_LE(figures["rhythm_median_s"].get<double>(), 40.0);
  EXPECT_EQ(figures["failures"].get<int>(), 0);
  EXPECT_NE(text.find("rhythm"), std::string::npos);
  EXPECT_NE(text.find("idle"), std::string::npos);
}

TEST(Playability, NeedsAPositiveNumberOfRounds) {
  for (const char* bad : {"0", "-3", "many"}) {
    std::ostringstream out, err;
    EXPECT_EQ(app::run({"--playability", bad}, out, err), 2) << bad;
    EXPECT_NE(err.str().find("--playability needs a number of rounds"), std::string::npos) << bad;
  }
}

}  // namespace
