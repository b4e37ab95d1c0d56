#include "engine/log.h"

#include <spdlog/sinks/stdout_sinks.h>

#include <algorithm>

namespace eng::log {

namespace {

std::shared_ptr<spdlog::sinks::sink>& standardError() {
  static auto sink = [] {
    auto s = std::make_shared<spdlog::sinks::stderr_sink_st>();
    s->set_level(spdlog::level::info);
    return std::shared_ptr<spdlog::sinks::sink>(s);
  }();
  return sink;
}

}  // namespace

spdlog::logger& logger() {
  static auto instance = [] {
    auto l = std::make_shared<spdlog::logger>("knot", standardError());
    l->set_pattern("[%l] %v");
    // The logger passes everything; each sink keeps the levels it shows.
    l->set_level(spdlog::level::debug);
    l->flush_on(spdlog::level::debug);
    return l;
  }();
  return *instance;
}

void setVerbose(bool verbose) { standardError()->set_level(verbose ? spdlog::level::debug : spdlog::level::info); }

void addSink(std::shared_ptr<spdlog::sinks::sink> sink) { logger().sinks().push_back(std::move(sink)); }

void removeSink(const std::shared_ptr<spdlog::sinks::sink>& sink) {
  auto& sinks = logger().sinks();
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

}  // namespace eng::log
