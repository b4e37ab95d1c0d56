#pragma once
// Text from outside (a command line, a script) as it may be echoed in a message.
#include <string>
#include <string_view>

namespace app {

// At most kEchoedCharacters characters (a longer text is cut and ends in "..."), with control
// bytes and broken UTF-8 written as \xNN.
inline constexpr std::size_t kEchoedCharacters = 60;
std::string printable(std::string_view text);
// The same in double quotes.
std::string echoed(std::string_view text);

}  // namespace app
