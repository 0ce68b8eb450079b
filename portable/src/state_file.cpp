#include "state_file.h"

#include "path_text.h"
#include "platform.h"

namespace zarvel {
namespace {

std::optional<std::string> nonEmpty(std::optional<std::string> value) {
  if (value && value->empty()) return std::nullopt;
  return value;
}

}  // namespace

std::string stateFileBelow(const std::optional<std::string>& base, char separator) {
  return joinPath({base.value_or(""), "ZarvelRotbeh", "progress.json"}, separator);
}

std::string stateFile() {
  std::optional<std::string> base = nonEmpty(platform::env("LOCALAPPDATA"));
#ifndef _WIN32
  if (!base) base = nonEmpty(platform::env("XDG_DATA_HOME"));
  if (!base) {
    std::optional<std::string> home = nonEmpty(platform::env("HOME"));
    base = joinPath({home.value_or(""), ".local", "share"}, '/');
  }
#endif
  return stateFileBelow(base, platform::separator());
}

}  // namespace zarvel
