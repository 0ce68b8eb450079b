/*
 * Asks the C runtime to give unused heap memory back to the system.
 */
#include <malloc.h>

#include "platform/platform.h"

namespace zarvel::platform {

void releaseFreeMemory() { _heapmin(); }

}  // namespace zarvel::platform
