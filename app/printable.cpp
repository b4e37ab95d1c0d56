#include "app/printable.h"

#include "engine/log.h"

#include <cstdio>

namespace app {

namespace {

std::string escaped(unsigned char byte) {
  char out[8];
  std::snprintf(out, sizeof out, "\\x%02X", byte);
  return out;
}

}  // namespace

std::string printable(std::string_view text) {
  std::string out;
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size(); ++characters) {
    if (characters == kEchoedCharacters) return out + "...";
    const auto byte = static_cast<unsigned char>(text[at]);
    const std::size_t length = eng::log::utf8Length(text, at);
    if (length == 1 && byte >= 0x20 && byte != 0x7f) {
      out += text[at];
    } else if (length > 1) {
      out += text.substr(at, length);
    } else {
      out += escaped(byte);
      at += 1;
      continue;
    }
    at += length;
  }
  return out;
}

std::string echoed(std::string_view text) { return "\"" + printable(text) + "\""; }

}  // namespace app
