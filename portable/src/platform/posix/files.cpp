// Files are opened close-on-exec, so that a started browser inherits none of them.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "platform/platform.h"
#include "platform/posix/system_failure.h"
#include "text/path_text.h"

namespace zarvel::platform {
namespace {

// A write may take only part of the bytes: if 4 of 10 go out, the view shrinks and the next call
// offers the other 6. Empty input succeeds without a system call. The path serves only the
// failure's text.
Status writeAll(int fd, std::string_view bytes, const std::string& path) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return systemFailure("write " + path);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return Status::success();
}

// No system call has failed when this is used, so the code is given explicitly instead of being
// taken from errno.
Failure tooLargeFailure(const std::string& path) {
  Failure f = systemFailure("read " + path, EFBIG);
  f.tooLarge = true;
  return f;
}

// Adds close-on-exec in the open itself, which leaves no moment for a process started on another
// thread to inherit the descriptor. The mode counts only with O_CREAT.
int openRetrying(const std::string& path, int flags, mode_t mode = 0) {
  int fd;
  do fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

// Opening a FIFO for reading waits for a writer unless it is non-blocking; a device may never
// end. Only a regular file is read.
Result<std::string> readFile(const std::string& path, std::size_t limit) {
  int fd = openRetrying(path, O_RDONLY | O_NONBLOCK);
  if (fd < 0) return systemFailure("open " + path);
  struct stat st;
  std::optional<Failure> refused;
  // Examines the open descriptor, not the path, so the file checked is the one read even if the
  // name is replaced meanwhile.
  if (::fstat(fd, &st) != 0)
    refused = systemFailure("stat " + path);
  else if (!S_ISREG(st.st_mode))
    refused = Failure{"read " + path + ": not a regular file", 0, true};
  else if (static_cast<std::uintmax_t>(st.st_size) > limit)
    refused = tooLargeFailure(path);
  if (refused) {
    ::close(fd);
    return *refused;
  }
  // The size may have grown since the stat: the reading stops one byte past the limit.
  std::string bytes;
  char buffer[16384];
  while (bytes.size() <= limit) {
    // Asks for one byte more than the limit leaves. With a limit of 100 and 100 bytes read, it
    // asks for 1: getting none means the file fits, getting it means the file is too large.
    const std::size_t wanted = std::min(sizeof buffer, limit + 1 - bytes.size());
    ssize_t n = ::read(fd, buffer, wanted);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Built before the close, which could change errno.
      Failure f = systemFailure("read " + path);
      ::close(fd);
      return f;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (bytes.size() > limit) return tooLargeFailure(path);
  return bytes;
}

// Climbs to the nearest existing folder, then creates the missing ones on the way back. With only
// /a present, /a/b/c makes /a/b first and then /a/b/c. Folders already there keep their
// permissions.
Status makeFolders(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return Status::success();
    return systemFailure("mkdir " + path, ENOTDIR);
  }
  std::string parent = parentFolder(path, '/');
  // An empty parent, or one equal to the path itself, ends the climb; without this test the
  // recursion might not stop.
  if (!parent.empty() && parent != path) {
    if (Status made = makeFolders(parent); !made.ok()) return made;
  }
  // Another process may have made the folder since the stat, so EEXIST is no failure.
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return systemFailure("mkdir " + path);
  return Status::success();
}

Status NewFile::write(std::string_view bytes) {
  // A file that was closed or moved from has handle -1 and reports EBADF, while closing it again
  // succeeds.
  if (handle_ < 0) return systemFailure("write", EBADF);
  return writeAll(static_cast<int>(handle_), bytes, "temporary file");
}

Status NewFile::flush() {
  if (handle_ < 0) return systemFailure("fsync", EBADF);
  if (::fsync(static_cast<int>(handle_)) != 0) return systemFailure("fsync");
  return Status::success();
}

Status NewFile::close() {
  if (handle_ < 0) return Status::success();
  int fd = static_cast<int>(handle_);
  // Cleared before the system call, so the destructor cannot close the same number again after the
  // system has given it to another file.
  handle_ = -1;
  // Linux releases the descriptor even when close reports EINTR; no retry.
  if (::close(fd) != 0 && errno != EINTR) return systemFailure("close");
  return Status::success();
}

Result<NewFile> createExclusive(const std::string& path) {
  // With O_EXCL an existing name, even a dangling symbolic link, fails with EEXIST instead of
  // being opened.
  int fd = openRetrying(path, O_RDWR | O_CREAT | O_EXCL, 0600);
  if (fd < 0) return systemFailure("open " + path);
  NewFile file;
  file.handle_ = fd;
  return file;
}

// POSIX lets a rename onto a folder that is not empty report either code.
bool isExistsFailure(const Failure& f) { return f.code == EEXIST || f.code == ENOTEMPTY; }

Status replaceFile(const std::string& from, const std::string& to) {
  // Readers of the target see the old file or the new one, not a mixture. Both names must be on
  // one file system, or rename fails.
  if (::rename(from.c_str(), to.c_str()) != 0) return systemFailure("rename " + from + " " + to);
  return Status::success();
}

Status syncFolder(const std::string& folder) {
  // A folder cannot be opened for writing, but fsync accepts a read-only descriptor.
  int fd = openRetrying(folder, O_RDONLY | O_DIRECTORY);
  if (fd < 0) return systemFailure("open " + folder);
  Status synced = Status::success();
  // The failure is recorded before the close, so it keeps the errno of fsync.
  if (::fsync(fd) != 0) synced = systemFailure("fsync " + folder);
  ::close(fd);
  return synced;
}

// The result is dropped: a file that is missing or cannot be removed goes unreported.
void removeFile(const std::string& path) { (void)::unlink(path.c_str()); }

char separator() { return '/'; }

bool isAbsolute(std::string_view path) { return isPosixAbsolute(path); }

Status copyFileNoReplace(const std::string& from, const std::string& to) {
  int in = openRetrying(from, O_RDONLY);
  if (in < 0) return systemFailure("open " + from);
  // An existing target fails here and returns before the clean-up at the end, so that unlink
  // removes only a file this call has created.
  int out = openRetrying(to, O_WRONLY | O_CREAT | O_EXCL, 0755);
  if (out < 0) {
    Failure f = systemFailure("open " + to);
    ::close(in);
    return f;
  }
  // The mode is set explicitly: the umask must not take away the execute bits.
  Status failed = Status::success();
  if (::fchmod(out, 0755) != 0) failed = systemFailure("chmod " + to);
  char buffer[65536];
  while (failed.ok()) {
    ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failed = systemFailure("read " + from);
    // Stops at the end of the file (0) and after a read error, which the line above has recorded.
    if (n <= 0) break;
    failed = writeAll(out, std::string_view(buffer, static_cast<std::size_t>(n)), to);
  }
  // Closing can bring up a write error that was held back, so it counts as a failed copy. An
  // earlier failure is kept, being nearer the cause.
  if (::close(out) != 0 && failed.ok()) failed = systemFailure("close " + to);
  ::close(in);
  // A partial copy would never be replaced later, so it must not stay.
  if (!failed.ok()) ::unlink(to.c_str());
  return failed;
}

}  // namespace zarvel::platform
