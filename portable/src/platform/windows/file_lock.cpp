#include <windows.h>

#include "platform/platform.h"
#include "platform/windows/system_failure.h"
#include "platform/windows/wide_text.h"

namespace zarvel::platform {

void FileLock::release() {
  if (handle_ == -1) return;
  CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = -1;
}

Result<std::optional<FileLock>> tryLockFile(const std::string& path) {
  Result<std::wstring> wide = toWide(path);
  if (!wide.ok()) return wide.failure();
  // Read and write sharing, so that the next start can open it to try; the default security
  // attributes make the handle not inheritable.
  HANDLE h =
      CreateFileW(wide->c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    return systemFailure("cannot open the lock file " + path, GetLastError());
  OVERLAPPED at{};
  if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
    const DWORD err = GetLastError();
    CloseHandle(h);
    if (err == ERROR_LOCK_VIOLATION || err == ERROR_IO_PENDING) return std::optional<FileLock>();
    return systemFailure("cannot lock the lock file " + path, err);
  }
  FileLock lock;
  lock.handle_ = reinterpret_cast<std::intptr_t>(h);
  return std::optional<FileLock>(std::move(lock));
}

}  // namespace zarvel::platform
