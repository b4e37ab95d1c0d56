#pragma once
// Collects the game's log lines while it lives.
#include "engine/log.h"

#include <spdlog/sinks/ostream_sink.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace test {

class LogCapture {
 public:
  LogCapture() : sink_(std::make_shared<spdlog::sinks::ostream_sink_st>(stream_)) {
    sink_->set_pattern("%l|%v");
    eng::log::addSink(sink_);
  }
  ~LogCapture() { eng::log::removeSink(sink_); }

  // Each line as "level|text", e.g. "debug|Orange Wins": every level, whatever standard error shows.
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    std::istringstream in(stream_.str());
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  int count(const std::string& line) const {
    auto all = lines();
    return static_cast<int>(std::count(all.begin(), all.end(), line));
  }

 private:
  std::ostringstream stream_;
  std::shared_ptr<spdlog::sinks::ostream_sink_st> sink_;
};

}  // namespace test
