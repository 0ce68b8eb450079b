/*
 * Builds socket failures from errno codes and marks a socket close-on-exec, so that a program
 * started later does not inherit it.
 */
#include <fcntl.h>

#include "platform/platform.h"
#include "platform/posix/system_failure.h"

namespace zarvel::platform {

Failure socketFailure(const std::string& what, int code) { return systemFailure(what, code); }

Status keepFromChildren(std::uintptr_t socket) {
  const int fd = static_cast<int>(socket);
  const int flags = fcntl(fd, F_GETFD);
  // The flags just read are written back, so the others stay set.
  if (flags >= 0 && fcntl(fd, F_SETFD, flags | FD_CLOEXEC) == 0) return Status::success();
  return systemFailure("close-on-exec for a socket");
}

}  // namespace zarvel::platform
