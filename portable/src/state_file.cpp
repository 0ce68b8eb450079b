/*
 * Places the progress file below the local data folder; without one, joinPath drops the empty part
 * and the path is relative.
 */
#include "state_file.h"

#include "path_text.h"
#include "platform.h"

namespace zarvel {

std::string stateFileBelow(const std::optional<std::string>& base, char separator) {
  return joinPath({base.value_or(""), "ZarvelRotbeh", "progress.json"}, separator);
}

std::string stateFile() {
  return stateFileBelow(platform::localDataFolder(), platform::separator());
}

}  // namespace zarvel
