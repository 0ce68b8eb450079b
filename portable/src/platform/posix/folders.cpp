/*
 * Finds the desktop folder, the running program's own path and the working folder on POSIX
 * systems. The desktop is looked up in the environment, then in the user-dirs file, then taken as
 * Desktop under the home folder, and the path so found is checked on disk before it is returned.
 * The two other lookups have the kernel fill a buffer that doubles until the answer fits.
 */
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>

#include <fstream>

#include "platform/platform.h"
#include "platform/posix/system_failure.h"
#include "text/path_text.h"
#include "text/trim_blanks.h"

namespace zarvel::platform {
namespace {

// A variable set to nothing counts as unset, so the caller moves on to its next source.
std::optional<std::string> nonEmptyEnv(const char* name) {
  std::optional<std::string> value = env(name);
  if (value && value->empty()) return std::nullopt;
  return value;
}

// The XDG_DESKTOP_DIR line of user-dirs.dirs: "$HOME/..." or an absolute path, in quotes.
std::optional<std::string> desktopFromUserDirs(const std::string& file, const std::string& home) {
  std::ifstream in(file);
  std::string line;
  // The last usable line wins, as a later assignment would in a shell.
  std::optional<std::string> found;
  while (std::getline(in, line)) {
    std::string_view text = trimBlanks(line);
    constexpr std::string_view key = "XDG_DESKTOP_DIR=\"";
    if (!text.starts_with(key)) continue;
    text.remove_prefix(key.size());
    std::size_t end = text.find('"');
    if (end == std::string_view::npos) continue;
    text = text.substr(0, end);
    if (text.starts_with("$HOME")) {
      // "$HOME" is five characters: with home "/home/a", "$HOME/Desk" becomes "/home/a" plus
      // "/Desk".
      found = home + std::string(text.substr(5));
    } else if (text.starts_with("/")) {
      found = std::string(text);
    }
  }
  return found;
}

std::optional<std::string> desktopPath() {
  if (std::optional<std::string> set = nonEmptyEnv("XDG_DESKTOP_DIR")) return *set;
  std::optional<std::string> home = nonEmptyEnv("HOME");
  if (!home) return std::nullopt;
  std::string config = nonEmptyEnv("XDG_CONFIG_HOME").value_or(*home + "/.config");
  if (std::optional<std::string> listed = desktopFromUserDirs(config + "/user-dirs.dirs", *home)) {
    return *listed;
  }
  return joinPath({*home, "Desktop"}, '/');
}

}  // namespace

// A server or a container has no desktop; that is not a failure of the copy.
Result<std::string> desktopFolder() {
  const std::optional<std::string> path = desktopPath();
  if (!path) return Failure{"there is no home folder (HOME is unset)", ENOENT, true};
  struct stat st;
  if (::stat(path->c_str(), &st) != 0) return systemFailure("the desktop folder " + *path);
  if (!S_ISDIR(st.st_mode)) {
    // systemFailure sets the mark for ENOENT alone, so a plain file in the folder's place gets it
    // by hand.
    Failure notFolder = systemFailure("the desktop folder " + *path, ENOTDIR);
    notFolder.notFound = true;
    return notFolder;
  }
  return *path;
}

Result<std::string> ownPath() {
  std::string buffer(PATH_MAX, '\0');
  for (;;) {
    ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return systemFailure("readlink /proc/self/exe");
    // readlink cuts a long path without an error and adds no NUL, so only a count below the buffer
    // size proves the path whole.
    if (static_cast<std::size_t>(n) < buffer.size()) {
      buffer.resize(static_cast<std::size_t>(n));
      return buffer;
    }
    buffer.resize(buffer.size() * 2);
  }
}

Result<std::string> workingFolder() {
  std::string buffer(PATH_MAX, '\0');
  for (;;) {
    if (::getcwd(buffer.data(), buffer.size()) != nullptr) {
      buffer.resize(std::char_traits<char>::length(buffer.c_str()));
      return buffer;
    }
    // ERANGE means the buffer is too small; another error would not go away with a larger one.
    if (errno != ERANGE) return systemFailure("the working folder");
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace zarvel::platform
