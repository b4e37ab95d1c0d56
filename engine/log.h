#pragma once
// The game's log on standard error: information, warnings and errors for the player; debug
// lines (the game's own traces) only when asked for. Added sinks (tests) see every level.
#include <spdlog/spdlog.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace eng::log {

spdlog::logger& logger();

// Length of the well-formed UTF-8 sequence starting at `at`, 0 when there is none.
std::size_t utf8Length(std::string_view text, std::size_t at);
// Broken UTF-8 and control bytes written as \xNN, so that a name read from outside can neither
// garble the log nor steer the terminal, and every entry stays one line.
std::string printableLine(std::string_view text);
// One line at that level, made printable.
void write(spdlog::level::level_enum level, std::string_view message);

// Debug lines on standard error too (--verbose).
void setVerbose(bool verbose);

// Tests swap in their own sink to read the lines back.
void addSink(std::shared_ptr<spdlog::sinks::sink> sink);
void removeSink(const std::shared_ptr<spdlog::sinks::sink>& sink);

// The game's own trace lines go here, word for word as the game has always written them (tests
// and bug reports read them with --verbose); at debug level so the player's log stays quiet.
template <class... Args>
void debug(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  write(spdlog::level::debug, fmt::format(fmt, std::forward<Args>(args)...));
}

template <class... Args>
void info(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  write(spdlog::level::info, fmt::format(fmt, std::forward<Args>(args)...));
}

template <class... Args>
void warn(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  write(spdlog::level::warn, fmt::format(fmt, std::forward<Args>(args)...));
}

template <class... Args>
void error(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  write(spdlog::level::err, fmt::format(fmt, std::forward<Args>(args)...));
}

}  // namespace eng::log
