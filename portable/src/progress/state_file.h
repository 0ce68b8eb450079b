#pragma once
// Where the candidate's progress file lives.
#include <optional>
#include <string>

namespace zarvel {

// The progress file below the local data folder (platform::localDataFolder):
// LOCALAPPDATA\ZarvelRotbeh\progress.json on Windows; on other systems LOCALAPPDATA, else
// XDG_DATA_HOME, else ~/.local/share, below which the same folder and file name follow.
// `base` (left out when unset or empty), "ZarvelRotbeh" and "progress.json" are joined with
// `separator`, doubled and trailing separators removed.
std::string stateFileBelow(const std::optional<std::string>& base, char separator);

}  // namespace zarvel
