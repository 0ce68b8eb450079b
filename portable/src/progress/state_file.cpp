/*
 * Builds the progress file's path; without a base the result is a relative path.
 */
#include "progress/state_file.h"

#include "text/path_text.h"

namespace zarvel {

std::string stateFileBelow(const std::optional<std::string>& base, char separator) {
  return joinPath({base.value_or(""), "ZarvelRotbeh", "progress.json"}, separator);
}

}  // namespace zarvel
