#pragma once
// Files the game writes for the player (pictures, state dumps) appear whole or not at all, and
// only where nothing but a regular file stood.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace eng {

// What stands at `path` when it is not a regular file: "a folder", "a FIFO", "a device",
// "a link that leads nowhere", "a link to a folder", ... Nothing for a regular file, a link to
// one, or nothing at all.
std::optional<std::string> notARegularFile(const std::filesystem::path& path);

// Writes `bytes` to a hidden file beside `target`, checks that every byte went to the disk and
// that it closed cleanly, then renames it over `target` (through a link, over the file it leads
// to). Nothing when written; otherwise the cause, and `target` is as it was.
std::optional<std::string> writeWholeFile(const std::filesystem::path& target, std::string_view bytes);

// The PNG encoding of `pixels`, written as writeWholeFile writes.
std::optional<std::string> writePng(SDL_Surface& pixels, const std::filesystem::path& target);

}  // namespace eng
