/*
 * Takes an exclusive flock without waiting and ties it to a FileLock's lifetime. The lock belongs
 * to the open file, not the process, so a second open in the same process is refused too.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/platform.h"
#include "platform/posix/system_failure.h"

namespace zarvel::platform {

// Closing the descriptor releases the lock; it is close-on-exec, so no started browser keeps it.
void FileLock::release() {
  if (handle_ < 0) return;
  ::close(static_cast<int>(handle_));
  handle_ = -1;
}

Result<std::optional<FileLock>> tryLockFile(const std::string& path) {
  int fd;
  do fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0600);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return systemFailure("cannot open the lock file " + path);
  int locked;
  do locked = ::flock(fd, LOCK_EX | LOCK_NB);
  while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    // Saved first, because close may overwrite errno.
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) return std::optional<FileLock>();
    return systemFailure("cannot lock the lock file " + path, err);
  }
  FileLock lock;
  // The lock object owns the descriptor from here on. Moving it out leaves -1 behind, so the
  // local's destructor does not drop the lock.
  lock.handle_ = fd;
  return std::optional<FileLock>(std::move(lock));
}

}  // namespace zarvel::platform
