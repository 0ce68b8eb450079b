#include "platform/platform.h"

namespace zarvel::platform {

// Windows counts handles, sockets among them, by the million per process: memory runs short
// long before.
std::uint64_t raiseOpenFileLimit() { return std::uint64_t{1} << 24; }

}  // namespace zarvel::platform
