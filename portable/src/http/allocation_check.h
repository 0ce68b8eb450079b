#pragma once
// A test seam: where the server allocates for a connection. A test's check may throw
// std::bad_alloc at any of them to see the failure handled; the program runs no check at all.
#include <functional>
#include <memory>

#include "failure.h"

namespace zarvel {

enum class AllocationSite {
  accept,  // the connection (I/O thread)
  buffer,  // the room for its next bytes (I/O thread)
  io,      // a read or write begun (I/O thread)
};
using AllocationCheck = std::function<void(AllocationSite site)>;

class HttpServer;
struct ServerLimits;

// HttpServer::listenLoopback with `check` run at every allocation site.
Result<std::unique_ptr<HttpServer>> listenLoopbackChecked(const ServerLimits& limits,
                                                          AllocationCheck check);

}  // namespace zarvel
