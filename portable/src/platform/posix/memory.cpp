#include <malloc.h>

#include "platform/platform.h"

namespace zarvel::platform {

void releaseFreeMemory() {
#ifdef __GLIBC__
  // Also the free pages inside the heap, which plain trimming of its top leaves resident.
  malloc_trim(0);
#endif
}

}  // namespace zarvel::platform
