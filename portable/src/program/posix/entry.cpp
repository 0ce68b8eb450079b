#include <malloc.h>

#include "launcher/app_main.h"

int main() {
  // A fixed threshold: glibc otherwise raises it to the size of each large block freed, and then
  // blocks of that size (a header near 1 MiB) come from a thread's heap and stay resident there.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  return zarvel::appMain();
}
