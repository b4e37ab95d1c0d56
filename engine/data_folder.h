#pragma once
// The folder where the game keeps its own files: the profile (unless another is given) and the
// pictures it writes to share.
#include <filesystem>

namespace eng {

// $XDG_DATA_HOME/knot-rumble, else $HOME/.local/share/knot-rumble; empty when neither is set
// (a relative XDG_DATA_HOME counts as not set).
std::filesystem::path defaultDataFolder();

// The folder of this run: the one set, else the default.
std::filesystem::path dataFolder();
// Made absolute, so messages name the real place. An empty path goes back to the default.
void setDataFolder(const std::filesystem::path& folder);
// Creates the folder when missing. False, with the reason in the log, when there is none or it
// cannot be made.
bool prepareDataFolder();

}  // namespace eng
