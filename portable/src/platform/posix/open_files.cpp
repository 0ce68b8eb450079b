#include <sys/resource.h>

#include "platform/platform.h"

namespace zarvel::platform {

// The kernel may refuse the hard limit itself (Linux takes at most fs.nr_open, macOS OPEN_MAX,
// and an unlimited hard limit is more than either): then the most it takes below it.
std::uint64_t raiseOpenFileLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
  for (rlim_t wanted = limit.rlim_max; wanted > limit.rlim_cur; wanted /= 2) {
    const rlimit raised{wanted, limit.rlim_max};
    if (setrlimit(RLIMIT_NOFILE, &raised) == 0) return wanted;
  }
  return limit.rlim_cur;
}

}  // namespace zarvel::platform
