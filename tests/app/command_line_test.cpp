#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {

const std::vector<std::string> kScenes{"Home", "OnePlayer", "TwoPlayer"};

app::Options parsedOk(const std::vector<std::string>& args) {
  app::ParsedCommandLine parsed = app::parseCommandLine(args, kScenes);
  EXPECT_TRUE(parsed.options) << parsed.message;
  EXPECT_EQ(parsed.exitStatus, app::kExitOk);
  return parsed.options.value_or(app::Options{});
}

TEST(CommandLine, DefaultsWithNoArguments) {
  app::Options o = parsedOk({});
  EXPECT_EQ(o.scene, "Home");
  EXPECT_FALSE(o.seed);
  EXPECT_FALSE(o.headless);
  EXPECT_FALSE(o.frames);
  EXPECT_EQ(o.screenshot, "");
  EXPECT_EQ(o.script, "");
  EXPECT_EQ(o.dumpState, "");
  EXPECT_EQ(o.profile, "");
  EXPECT_EQ(o.dataDir, "");
}

TEST(CommandLine, EveryOptionIsKept) {
  app::Options o = parsedOk({"--scene", "TwoPlayer", "--seed", "18446744073709551615", "--headless", "--frames", "0",
                             "--screenshot", "shot.png", "--script", "run.txt", "--dump-state", "state.json",
                             "--profile", "p.db", "--data-dir", "data dir"});
  EXPECT_EQ(o.scene, "TwoPlayer");
  EXPECT_EQ(o.seed, 18446744073709551615ull);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 0);
  EXPECT_EQ(o.screenshot, "shot.png");
  EXPECT_EQ(o.script, "run.txt");
  EXPECT_EQ(o.dumpState, "state.json");
  EXPECT_EQ(o.profile, "p.db");
  EXPECT_EQ(o.dataDir, "data dir");
}

TEST(CommandLine, NumbersAreReadWhole) {
  EXPECT_EQ(parsedOk({"--seed", "0"}).seed, 0u);
  EXPECT_EQ(parsedOk({"--frames", "120"}).frames, 120);
  // Only a following "--" flag counts as a missing value; a lone dash is a value.
  EXPECT_EQ(parsedOk({"--script", "-"}).script, "-");
}

TEST(CommandLine, HelpPrintsUsageAndSucceeds) {
  for (const auto& args : {std::vector<std::string>{"--help"}, {"--headless", "--help"}, {"--help", "--bogus"}}) {
    app::ParsedCommandLine parsed = app::parseCommandLine(args, kScenes);
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.exitStatus, app::kExitOk);
    EXPECT_EQ(parsed.message, app::usage());
  }
  for (const char* flag :
       {"--scene",          "--seed",     "--headless", "--frames",  "--screenshot", "--script",     "--dump-state",
        "--profile",        "--data-dir", "--verbose",  "--version", "--help",       " press ",      " release ",
        " click ",          " tap ",      " key down ", " key up ",  " dump ",       " screenshot ", " quit",
        "--scene GameScene"})
    EXPECT_NE(app::usage().find(flag), std::string::npos) << flag;
}

struct BadCase {
  std::vector<std::string> args;
  std::string message;
};

TEST(CommandLine, BadArgumentsAreUsageErrors) {
  const std::vector<BadCase> cases{
      {{"--bogus"}, "unknown option --bogus"},
      {{"-h"}, "unknown option -h"},
      {{"extra"}, "unexpected argument \"extra\""},
      {{"--scene"}, "--scene needs a value"},
      {{"--scene", ""}, "--scene needs a value"},
      {{"--script", "--headless"}, "--script needs a value"},
      {{"--seed", "abc"}, "--seed needs a whole number of 0 or more, not \"abc\""},
      {{"--seed", "-1"}, "--seed needs a whole number of 0 or more, not \"-1\""},
      {{"--seed", "12x"}, "--seed needs a whole number of 0 or more, not \"12x\""},
      {{"--seed", "18446744073709551616"}, "--seed needs a whole number of 0 or more, not \"18446744073709551616\""},
      {{"--frames", "-5"}, "--frames needs a whole number of 0 or more, not \"-5\""},
      {{"--frames", "-0"}, "--frames needs a whole number of 0 or more, not \"-0\""},
      {{"--playability", "-0"}, "--playability needs a number of rounds of 1 or more, not \"-0\""},
      {{"--ad-length", "3600.5"}, "--ad-length needs a number of seconds above 0 and at most 3600, not \"3600.5\""},
      {{"--frames", "1.5"}, "--frames needs a whole number of 0 or more, not \"1.5\""},
      {{"--frames"}, "--frames needs a value"},
      {{"--headless", "--headless"}, "--headless is given twice"},
      {{"--seed", "1", "--seed", "2"}, "--seed is given twice"},
      {{"--bogus", "--bogus"}, "unknown option --bogus"},
      {{"--scene", "Nowhere"}, "no scene named \"Nowhere\"; known scenes: Home, OnePlayer, TwoPlayer"},
      {{"-v", "--verbose"}, "--verbose is given twice"},
      // What is echoed back is cut and printable.
      {{"--seed", std::string(100, '7') + "x"},
       "--seed needs a whole number of 0 or more, not \"" + std::string(60, '7') + "...\""},
      {{"--scene", "One\nPlayer\x07"},
       "no scene named \"One\\x0APlayer\\x07\"; known scenes: Home, OnePlayer, TwoPlayer"},
  };
  for (const BadCase& c : cases) {
    app::ParsedCommandLine parsed = app::parseCommandLine(c.args, kScenes);
    EXPECT_FALSE(parsed.options) << c.message;
    EXPECT_EQ(parsed.exitStatus, app::kExitUsage) << c.message;
    EXPECT_EQ(parsed.message, c.message);
  }
}

TEST(CommandLine, VersionAndVerbose) {
  app::ParsedCommandLine version = app::parseCommandLine({"--headless", "--version"}, kScenes);
  EXPECT_FALSE(version.options);
  EXPECT_EQ(version.exitStatus, app::kExitOk);
  EXPECT_TRUE(version.message.starts_with("knot-rumble ")) << version.message;
  EXPECT_TRUE(version.message.ends_with("\n"));
  EXPECT_NE(version.message.find_first_of("0123456789"), std::string::npos) << version.message;

  EXPECT_FALSE(parsedOk({}).verbose);
  EXPECT_TRUE(parsedOk({"-v"}).verbose);
  EXPECT_TRUE(parsedOk({"--verbose", "--headless"}).verbose);
}

TEST(CommandLine, DefaultSceneMustExistToo) {
  app::ParsedCommandLine parsed = app::parseCommandLine({}, {"OnePlayer"});
  EXPECT_EQ(parsed.exitStatus, app::kExitUsage);
  EXPECT_EQ(parsed.message, "no scene named \"Home\"; known scenes: OnePlayer");
}

}  // namespace
