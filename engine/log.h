#pragma once
// The game's log on standard error: information, warnings and errors for the player; debug
// lines (the game's own traces) only when asked for. Added sinks (tests) see every level.
#include <spdlog/spdlog.h>

#include <memory>

namespace eng::log {

spdlog::logger& logger();

// Debug lines on standard error too (--verbose).
void setVerbose(bool verbose);

// Tests swap in their own sink to read the lines back.
void addSink(std::shared_ptr<spdlog::sinks::sink> sink);
void removeSink(const std::shared_ptr<spdlog::sinks::sink>& sink);

// The game's own trace lines go here, word for word as the game has always written them (tests
// and bug reports read them with --verbose); at debug level so the player's log stays quiet.
template <class... Args>
void debug(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  logger().debug(fmt, std::forward<Args>(args)...);
}

template <class... Args>
void info(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  logger().info(fmt, std::forward<Args>(args)...);
}

template <class... Args>
void warn(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  logger().warn(fmt, std::forward<Args>(args)...);
}

template <class... Args>
void error(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  logger().error(fmt, std::forward<Args>(args)...);
}

}  // namespace eng::log
