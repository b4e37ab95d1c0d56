#include "engine/log.h"

#include <spdlog/sinks/stdout_sinks.h>

#include <algorithm>
#include <cstdio>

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

std::size_t utf8Length(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xe  ? 3
                             : (lead >> 3) == 0x1e ? 4
                                                   : 0;
  if (length == 0 || at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(text[at + i]) >> 6) != 0x2) return 0;
  return length;
}

std::string printableLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    const std::size_t length = utf8Length(text, at);
    const bool control = length == 1 && (byte < 0x20 || byte == 0x7f);
    if (length == 0 || control) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      out += escaped;
      at += 1;
      continue;
    }
    out += text.substr(at, length);
    at += length;
  }
  return out;
}

void write(spdlog::level::level_enum level, std::string_view message) {
  logger().log(level, "{}", printableLine(message));
}

void setVerbose(bool verbose) { standardError()->set_level(verbose ? spdlog::level::debug : spdlog::level::info); }

void addSink(std::shared_ptr<spdlog::sinks::sink> sink) { logger().sinks().push_back(std::move(sink)); }

void removeSink(const std::shared_ptr<spdlog::sinks::sink>& sink) {
  auto& sinks = logger().sinks();
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

}  // namespace eng::log
