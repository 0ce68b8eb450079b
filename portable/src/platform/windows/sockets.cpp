/*
 * Reports Windows Sockets errors as failures in the common form, and clears a socket handle's
 * inherit flag so that child processes created with handle inheritance do not receive it.
 */
#include <winsock2.h>
// After winsock2.h, which must come first.
#include <windows.h>

#include "platform/platform.h"
#include "platform/windows/system_failure.h"

namespace zarvel::platform {

Failure socketFailure(const std::string& what, int code) {
  return systemFailure(what, static_cast<DWORD>(code));
}

Status keepFromChildren(std::uintptr_t socket) {
  if (SetHandleInformation(reinterpret_cast<HANDLE>(socket), HANDLE_FLAG_INHERIT, 0))
    return Status::success();
  return systemFailure("make a socket non-inheritable");
}

}  // namespace zarvel::platform
