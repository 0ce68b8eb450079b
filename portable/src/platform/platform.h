#pragma once
// The operating-system services the launcher uses. One implementation per platform
// (posix/, windows/); nothing outside those folders includes a system header.
// Paths and texts are UTF-8 here; the Windows layer converts to UTF-16 at the API.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "failure.h"

namespace zarvel::platform {

// The system's rules apply where the code must choose: path separators, browser candidates,
// the desktop copy's name.
extern const bool isWindows;

// An environment variable; nullopt when unset. An empty value is returned as "".
std::optional<std::string> env(const char* name);

// The folder below which the progress folder goes: LOCALAPPDATA when set and not empty; on
// POSIX systems then XDG_DATA_HOME, else ~/.local/share. nullopt when there is none.
std::optional<std::string> localDataFolder();

// Bytes from the system's cryptographically secure source (getrandom / BCryptGenRandom).
Status randomBytes(std::span<std::uint8_t> out);

// HMAC-SHA256 of `message` under `key`, from the system's cryptography library (OpenSSL's
// libcrypto / BCrypt).
using Sha256Digest = std::array<std::uint8_t, 32>;
Result<Sha256Digest> hmacSha256(std::span<const std::uint8_t> key, std::string_view message);

// Wall clock as whole seconds since the Unix epoch, fraction dropped.
std::int64_t nowSeconds();

// The media type the system registers for an extension such as ".png"; "" when none.
std::string systemMediaType(std::string_view extension);

// Whole-file read of a regular file of at most `limit` bytes. failure().notFound is set when
// there is no such file, and also when the path names something else (a FIFO, a device, a
// folder), which is never read: the open does not wait for a writer. failure().tooLarge is set
// when the file holds more than `limit` bytes: one whose size is over the limit is not read at
// all, and the reading of one that grows meanwhile stops one byte past the limit. Windows
// opens the file with read, write and delete sharing so that a concurrent replace is not
// blocked.
Result<std::string> readFile(const std::string& path, std::size_t limit);

// Creates the folder and every missing parent, owner-only where permissions exist.
Status makeFolders(const std::string& path);

// A file opened for writing, created exclusively with owner read/write permission.
class NewFile {
 public:
  NewFile() = default;
  NewFile(NewFile&&) noexcept;
  NewFile& operator=(NewFile&&) noexcept;
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;
  ~NewFile();
  Status write(std::string_view bytes);
  Status flush();  // data to stable storage (fsync / FlushFileBuffers)
  Status close();

 private:
  friend Result<NewFile> createExclusive(const std::string& path);
  std::intptr_t handle_ = -1;
};

// failure().code tells an existing name (EEXIST / ERROR_FILE_EXISTS) from other failures;
// `exists` is set for that case.
Result<NewFile> createExclusive(const std::string& path);
bool isExistsFailure(const Failure& f);

// An exclusive advisory lock on a file, held until the object goes. The system releases it
// when the process ends in any way (a crash, a kill, a reboot).
class FileLock {
 public:
  FileLock() = default;
  FileLock(FileLock&&) noexcept;
  FileLock& operator=(FileLock&&) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

 private:
  friend Result<std::optional<FileLock>> tryLockFile(const std::string& path);
  void release();
  std::intptr_t handle_ = -1;
};

// Opens `path` (creating it with owner read/write permission) and locks it without waiting:
// flock(LOCK_EX | LOCK_NB) on POSIX, LockFileEx(LOCKFILE_FAIL_IMMEDIATELY) on Windows. nullopt
// when another holder has it; a failure ("cannot open the lock file PATH: ...") when the file
// cannot be opened for reading and writing, or locked at all.
Result<std::optional<FileLock>> tryLockFile(const std::string& path);

// Rename replacing the target in one step (rename / MoveFileExW with REPLACE_EXISTING).
Status replaceFile(const std::string& from, const std::string& to);
// Makes a completed rename in the folder durable (fsync of the folder; nothing on Windows).
Status syncFolder(const std::string& folder);
void removeFile(const std::string& path);

// Path rules of the platform.
char separator();
bool isAbsolute(std::string_view path);

// Starts a program with separate arguments, standard handles on the null device, inheriting
// no other handle, and on POSIX with at most the usual soft limit of open files (FD_SETSIZE),
// which a program that uses select() needs; does not wait.
Status startProcess(const std::string& program, const std::vector<std::string>& args);

// The error message box (Windows) or a line on standard error (POSIX). Blocks until dismissed.
void showMessage(const std::string& text);
// The same for a text in a right-to-left language: the Windows box reads and aligns right to
// left. The start-up failure box stays left to right, its text being English.
void showRightToLeftMessage(const std::string& text);

// Tells the start address to whoever started the program: a line on standard output on POSIX;
// nothing on Windows, where the program has no console.
void announce(const std::string& address);

// The folder that holds the user's desktop items. failure().notFound is set when the machine
// has none (POSIX: no such folder, or no home folder).
Result<std::string> desktopFolder();
// The full path of the running program file.
Result<std::string> ownPath();
// The process's working folder, as an absolute path.
Result<std::string> workingFolder();
// Copies without replacing; isExistsFailure() is true when the target is already there.
Status copyFileNoReplace(const std::string& from, const std::string& to);

// A socket operation's failure from the error code the system gave (errno on POSIX, a Windows
// Sockets code on Windows), described as "<what>: <the system's text for the code>".
Failure socketFailure(const std::string& what, int code);

// Keeps a socket out of the processes the launcher starts: a browser that inherited the
// listener would hold the port open after the launcher has ended. `socket` is the native
// handle: a file descriptor on POSIX, a SOCKET on Windows.
Status keepFromChildren(std::uintptr_t socket);

// Raises the process's limit of open files, sockets among them, as far as the system allows
// and returns the limit then in force: on POSIX the soft RLIMIT_NOFILE goes up to the hard one.
// Windows has no such limit worth the name: it reports one that memory runs short of first.
// The programs the launcher starts get the usual limit back (startProcess).
std::uint64_t raiseOpenFileLimit();

// Gives the heap's free memory back to the system, as far as the allocator can.
void releaseFreeMemory();

// Runs `body` on a new detached thread whose stack reserves `stackBytes` of address space.
Status startThread(std::function<void()> body, std::size_t stackBytes);

}  // namespace zarvel::platform
