/*
 * Finds the desktop folder, the program's own path and the working folder on Windows, and copies a
 * file without overwriting the target. SHGetFolderPathW and CopyFileW are looked up at run time,
 * so when one cannot be loaded its caller gets a failure.
 */
#include <windows.h>
// After windows.h, which defines its types.
#include <shlobj.h>

#include "platform/platform.h"
#include "platform/windows/system_failure.h"
#include "platform/windows/system_library.h"
#include "platform/windows/wide_text.h"

namespace zarvel::platform {

Result<std::string> desktopFolder() {
  // Static, so that the library is looked up once and stays in place as long as the function
  // pointer is used.
  static const SystemLibrary shell32(L"shell32.dll");
  static auto* getFolderPath = shell32.symbol<decltype(SHGetFolderPathW)>("SHGetFolderPathW");
  if (getFolderPath == nullptr) return systemFailure("load SHGetFolderPathW", shell32.loadError());
  wchar_t folder[MAX_PATH] = {};
  HRESULT result = getFolderPath(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, 0, folder);
  // S_FALSE, which also counts as success for an HRESULT, means that the folder does not exist,
  // hence the comparison with S_OK.
  if (result != S_OK) {
    return systemFailure("the desktop folder cannot be found", ERROR_ACCESS_DENIED);
  }
  return toUtf8(folder);
}

Result<std::string> ownPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return systemFailure("the program's own path");
    // A path that was cut returns the full buffer size, so only a smaller length proves it whole.
    if (length < path.size()) {
      path.resize(length);
      return toUtf8(path);
    }
    path.resize(path.size() * 2);  // truncated: a long path
  }
}

Result<std::string> workingFolder() {
  const DWORD size = GetCurrentDirectoryW(0, nullptr);
  if (size == 0) return systemFailure("the working folder");
  std::wstring path(size, L'\0');
  const DWORD length = GetCurrentDirectoryW(size, path.data());
  // The first call counts the NUL and the second does not: "C:\work" gives 8, then 7. A length of
  // 8 or more would mean that the folder changed in between.
  if (length == 0 || length >= size) return systemFailure("the working folder");
  path.resize(length);
  return toUtf8(path);
}

Status copyFileNoReplace(const std::string& from, const std::string& to) {
  static const SystemLibrary kernel32(L"kernel32.dll");
  static auto* copyFile = kernel32.symbol<decltype(CopyFileW)>("CopyFileW");
  if (copyFile == nullptr) return systemFailure("load CopyFileW", kernel32.loadError());
  Result<std::wstring> wideFrom = toWide(from);
  if (!wideFrom.ok()) return wideFrom.failure();
  Result<std::wstring> wideTo = toWide(to);
  if (!wideTo.ok()) return wideTo.failure();
  // TRUE makes the copy fail when the target exists.
  if (!copyFile(wideFrom->c_str(), wideTo->c_str(), TRUE)) {
    DWORD code = GetLastError();
    return systemFailure("copy to " + to, code);
  }
  return Status::success();
}

}  // namespace zarvel::platform
