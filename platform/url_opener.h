#pragma once
// Opening an address outside the game: the store app, the browser or a social network's app.
// The address goes to the system as one argument, never through a shell command line.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // The game is not told whether the address opened; it carries on either way.
  virtual void open(const std::string& url) = 0;
};

// Hands the address to the system's link handling (window mode).
class SystemUrlOpener : public UrlOpener {
 public:
  void open(const std::string& url) override;
};

// Only writes "open url: <address>" to the log and keeps the address (headless runs, tests).
class LoggingUrlOpener : public UrlOpener {
 public:
  void open(const std::string& url) override;
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  std::vector<std::string> opened_;
};

// A scheme ("https:", "fb:") then no blanks or control characters: anything else is no address
// and is never handed to the system.
bool isOpenableAddress(std::string_view url);

// The opener of this process: a LoggingUrlOpener until one is set.
UrlOpener& urlOpener();
void setUrlOpener(std::unique_ptr<UrlOpener> opener);

}  // namespace platform
