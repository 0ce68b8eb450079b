#pragma once
// Keeps the server's sockets out of the processes the launcher starts: a browser that inherited
// the listener would hold the port open after the launcher has ended.
#include <cstdint>

#include "failure.h"

namespace zarvel {

// `socket` is the native handle: a file descriptor on POSIX, a SOCKET on Windows.
Status keepFromChildren(std::uintptr_t socket);

}  // namespace zarvel
