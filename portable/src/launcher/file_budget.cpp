#include "launcher/file_budget.h"

#include <algorithm>

namespace zarvel {
namespace {

// The listener, a connection with a handler, one waiting and a newcomer.
constexpr std::size_t fewestSockets = 4;
// The listener and the newcomer held at a cap.
constexpr std::size_t serverOwn = 2;

}  // namespace

ServerLimits withinFileBudget(ServerLimits limits, std::uint64_t openFiles) {
  const std::uint64_t most = mostWaiting + limits.connections + serverOwn;
  const std::uint64_t free = openFiles > reservedFiles ? openFiles - reservedFiles : 0;
  const auto sockets =
      static_cast<std::size_t>(std::clamp<std::uint64_t>(free, fewestSockets, most));
  const std::size_t room = sockets - serverOwn;
  limits.sockets = sockets;
  limits.waiting = room - std::min(limits.connections, room / 2);
  return limits;
}

}  // namespace zarvel
