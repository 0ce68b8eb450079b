#pragma once
// A failure from errno, described the way the system describes it, with what was being done.
#include <cerrno>
#include <cstring>
#include <string>

#include "failure.h"

namespace zarvel::platform {

inline Failure systemFailure(const std::string& what, int err = errno) {
  return Failure{what + ": " + std::strerror(err), err, err == ENOENT};
}

}  // namespace zarvel::platform
