// Address opening: what counts as an address, the logging opener, and the process-wide opener.
#include "platform/url_opener.h"

#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(UrlOpenerTest, OnlyAddressesWithASchemeAndNoBlanksAreOpenable) {
  const std::vector<std::pair<std::string, bool>> cases{
      {"https://example.org/store/apps/details?id=com.a.b", true},
      {"fb://page/123", true},
      {"mailto:someone@example.org", true},
      {"", false},
      {"example.org/page", false},
      {"://nothing", false},
      {"1http://example.org", false},
      {"-x://example.org", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--help", false},
      {"ht tp://example.org", false},
  };
  for (const auto& [url, openable] : cases) EXPECT_EQ(platform::isOpenableAddress(url), openable) << url;
}

TEST(UrlOpenerTest, LoggingOpenerLogsAndKeepsWhatItOpened) {
  test::LogCapture log;
  platform::LoggingUrlOpener opener;
  opener.open("https://example.org/a");
  opener.open("not an address");
  opener.open("fb://page/1");
  EXPECT_EQ(opener.opened(), (std::vector<std::string>{"https://example.org/a", "fb://page/1"}));
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"info|open url: https://example.org/a",
                                                   "error|not an address to open: \"not an address\"",
                                                   "info|open url: fb://page/1"}));
}

TEST(UrlOpenerTest, ProcessOpenerLogsUntilAnotherIsSet) {
  test::LogCapture log;
  platform::urlOpener().open("https://example.org/first");
  EXPECT_EQ(log.count("info|open url: https://example.org/first"), 1);

  auto own = std::make_unique<platform::LoggingUrlOpener>();
  const platform::LoggingUrlOpener* seen = own.get();
  platform::setUrlOpener(std::move(own));
  platform::urlOpener().open("https://example.org/second");
  EXPECT_EQ(seen->opened(), (std::vector<std::string>{"https://example.org/second"}));
  platform::setUrlOpener(nullptr);
  EXPECT_EQ(&platform::urlOpener(), seen) << "no opener at all is never set";
}

}  // namespace
