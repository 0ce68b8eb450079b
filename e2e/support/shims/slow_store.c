// A progress store made slow or failing on purpose, for the end-to-end tests: a shim that the
// tests preload into the real Linux launcher. Nothing in the launcher knows of it.
//   ZARVEL_FSYNC_DELAY_MS  every fsync and fdatasync waits this long before it runs (a slow disk)
//   ZARVEL_FAIL_OPEN_WHILE while this file exists, opening a file named progress.json fails with
//                          EMFILE (the process is out of descriptors), the file itself untouched
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

static void delay(void) {
  const char* ms = getenv("ZARVEL_FSYNC_DELAY_MS");
  if (!ms) return;
  long n = strtol(ms, NULL, 10);
  struct timespec wait = {n / 1000, (n % 1000) * 1000000L};
  while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
  }
}

static int refused(const char* path) {
  const char* marker = getenv("ZARVEL_FAIL_OPEN_WHILE");
  if (!marker || !path) return 0;
  const char* name = strrchr(path, '/');
  name = name ? name + 1 : path;
  struct stat st;
  return strcmp(name, "progress.json") == 0 && stat(marker, &st) == 0;
}

int fsync(int fd) {
  static int (*real)(int);
  if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
  delay();
  return real(fd);
}

int fdatasync(int fd) {
  static int (*real)(int);
  if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "fdatasync");
  delay();
  return real(fd);
}

// The mode argument is there only when the flags create a file.
static mode_t modeOf(int flags, va_list args) {
  return (flags & (O_CREAT | O_TMPFILE)) ? va_arg(args, mode_t) : 0;
}

typedef int (*OpenFn)(const char*, int, ...);
typedef int (*OpenAtFn)(int, const char*, int, ...);

#define SHIM_OPEN(name)                                \
  int name(const char* path, int flags, ...) {         \
    static OpenFn real;                                \
    if (!real) real = (OpenFn)dlsym(RTLD_NEXT, #name); \
    va_list args;                                      \
    va_start(args, flags);                             \
    mode_t mode = modeOf(flags, args);                 \
    va_end(args);                                      \
    if (refused(path)) return errno = EMFILE, -1;      \
    return real(path, flags, mode);                    \
  }

#define SHIM_OPENAT(name)                                \
  int name(int dir, const char* path, int flags, ...) {  \
    static OpenAtFn real;                                \
    if (!real) real = (OpenAtFn)dlsym(RTLD_NEXT, #name); \
    va_list args;                                        \
    va_start(args, flags);                               \
    mode_t mode = modeOf(flags, args);                   \
    va_end(args);                                        \
    if (refused(path)) return errno = EMFILE, -1;        \
    return real(dir, path, flags, mode);                 \
  }

SHIM_OPEN(open)
SHIM_OPEN(open64)
SHIM_OPENAT(openat)
SHIM_OPENAT(openat64)
