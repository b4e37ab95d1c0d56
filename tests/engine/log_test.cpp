// The game's own log lines: text from outside is written so that it can neither garble the
// log nor steer the terminal, as the command line's messages write it.
#include "engine/log.h"

#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Log, BrokenUtf8AndControlBytesAreEscapedAndGoodTextIsKept) {
  const struct {
    std::string name;
    std::string logged;
  } cases[] = {
      {"Home", "Home"},
      {"caf\xC3\xA9 \xE5\x90\x8D \xF0\x9F\x8E\xB2", "caf\xC3\xA9 \xE5\x90\x8D \xF0\x9F\x8E\xB2"},
      {"bad\xFF", "bad\\xFF"},
      {"cut\xC3", "cut\\xC3"},
      {"\xE5\x90", "\\xE5\\x90"},
      {"lone\x80tail", "lone\\x80tail"},
      {"\x1B[31mred", "\\x1B[31mred"},
      {"bell\x07 del\x7F", "bell\\x07 del\\x7F"},
      {"two\nlines\tand a tab", "two\\x0Alines\\x09and a tab"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.logged);
    test::LogCapture log;
    eng::log::error("no scene named \"{}\"", c.name);
    eng::log::debug("{}", c.name);
    EXPECT_EQ(log.count("error|no scene named \"" + c.logged + "\""), 1);
    EXPECT_EQ(log.count("debug|" + c.logged), 1);
  }
}

}  // namespace
