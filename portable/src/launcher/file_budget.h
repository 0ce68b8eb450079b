#pragma once
// How the launcher shares out its open files: a fixed reserve stays free for its own files, and
// the server's sockets take the rest, so that no crowd of connections can leave the progress
// store without a descriptor.
#include <cstddef>
#include <cstdint>

#include "http/server.h"

namespace zarvel {

// The most the launcher opens beside its sockets, twice over for what a library opens on its
// own (the user database, say): the standard handles (3), the event loop's own (epoll, its
// wake-up and its timer: 3), the lock file (1), the progress store's read, or its temporary file
// and the folder synced, one request at a time (2), the address file's the same (2), and a
// program started (the null device and a pipe: 3), or the desktop copy's two files.
inline constexpr std::size_t reservedFiles = 32;
// Waiting connections cost memory, not only descriptors: a session and a socket each, about
// 1.3 KiB, 21 MiB for all at this cap, so that a system that allows a million open files does
// not let a crowd take a 32-bit process's memory (the readers' bytes are bounded apart, by
// ServerLimits::waitingBytes).
inline constexpr std::size_t mostWaiting = 16384;

// `limits` with its sockets and waiting caps set for a process that may hold `openFiles`:
// the sockets every file but the reserve, to at most what the waiting cap, the handlers'
// connections (`limits.connections`), the listener and a newcomer take; the waiting ones what
// the sockets leave beside those, handlers taking at most half. Under a limit too low for the
// reserve the server still gets the four sockets it needs to serve at all.
ServerLimits withinFileBudget(ServerLimits limits, std::uint64_t openFiles);

}  // namespace zarvel
