/*
 * Clears the inherit flag of a Windows handle or sets close-on-exec on a POSIX descriptor, and
 * turns a refused system call into a Failure with its code.
 */
#include "socket_inheritance.h"

#ifdef _WIN32
#include <windows.h>
#include <winsock2.h>
#else
#include <fcntl.h>

#include <cerrno>
#include <cstring>
#endif

namespace zarvel {

#ifdef _WIN32
Status keepFromChildren(std::uintptr_t socket) {
  if (SetHandleInformation(reinterpret_cast<HANDLE>(socket), HANDLE_FLAG_INHERIT, 0)) return {};
  const DWORD code = GetLastError();
  return Failure{"cannot make the socket non-inheritable (error " + std::to_string(code) + ")",
                 static_cast<int>(code)};
}
#else
Status keepFromChildren(std::uintptr_t socket) {
  const int fd = static_cast<int>(socket);
  const int flags = fcntl(fd, F_GETFD);
  // The descriptor's other flags are kept; if reading them failed, the second call is skipped and
  // errno still belongs to the first.
  if (flags >= 0 && fcntl(fd, F_SETFD, flags | FD_CLOEXEC) == 0) return {};
  const int code = errno;
  return Failure{std::strerror(code), code};
}
#endif

}  // namespace zarvel
