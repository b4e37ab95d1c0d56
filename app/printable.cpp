#include "app/printable.h"

#include <cstdio>

namespace app {

namespace {

// Length of the well-formed UTF-8 sequence starting at `at`, 0 when there is none.
std::size_t utf8Length(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
  if (length == 0 || at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(text[at + i]) >> 6) != 0x2) return 0;
  return length;
}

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
    const std::size_t length = utf8Length(text, at);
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
