/*
 * Reads the environment, random source and wall clock of a POSIX system for the launcher, and
 * derives the user's data folder from the environment.
 */
#include <sys/random.h>
#include <chrono>
#include <cstdlib>

#include "platform/platform.h"
#include "platform/posix/system_failure.h"
#include "text/path_text.h"

namespace zarvel::platform {
namespace {

std::optional<std::string> nonEmpty(std::optional<std::string> value) {
  // A variable that is set but empty counts as unset, so the next choice gets its turn.
  if (value && value->empty()) return std::nullopt;
  return value;
}

}  // namespace

const bool isWindows = false;

std::optional<std::string> env(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::optional<std::string> localDataFolder() {
  // LOCALAPPDATA wins on POSIX too when it is set, ahead of XDG_DATA_HOME and the folder below
  // HOME.
  if (auto set = nonEmpty(env("LOCALAPPDATA"))) return set;
  if (auto set = nonEmpty(env("XDG_DATA_HOME"))) return set;
  return joinPath({nonEmpty(env("HOME")).value_or(""), ".local", "share"}, '/');
}

Status randomBytes(std::span<std::uint8_t> out) {
  std::size_t done = 0;
  while (done < out.size()) {
    // One call may deliver fewer bytes than asked. If 10 of 24 arrive, the next call asks for 14
    // at offset 10; an interrupted call is repeated from the same place.
    ssize_t n = getrandom(out.data() + done, out.size() - done, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return systemFailure("getrandom");
    }
    done += static_cast<std::size_t>(n);
  }
  return Status::success();
}

std::int64_t nowSeconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace zarvel::platform
