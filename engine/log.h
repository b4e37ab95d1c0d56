#pragma once
// The game's log: information and error lines on standard error.
#include <spdlog/spdlog.h>

#include <memory>

namespace eng::log {

spdlog::logger& logger();

// Tests swap in their own sink to read the lines back.
void addSink(std::shared_ptr<spdlog::sinks::sink> sink);
void removeSink(const std::shared_ptr<spdlog::sinks::sink>& sink);

template <class... Args>
void info(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  logger().info(fmt, std::forward<Args>(args)...);
}

template <class... Args>
void error(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  logger().error(fmt, std::forward<Args>(args)...);
}

}  // namespace eng::log
