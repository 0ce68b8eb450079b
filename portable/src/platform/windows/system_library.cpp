#include "platform/windows/system_library.h"

namespace zarvel::platform {

// The full path keeps a DLL of the same name beside the program (or in the working folder)
// from being loaded instead.
SystemLibrary::SystemLibrary(const wchar_t* name) {
  wchar_t folder[MAX_PATH];
  UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) {
    loadError_ = length == 0 ? GetLastError() : ERROR_BUFFER_OVERFLOW;
    return;
  }
  std::wstring path(folder, length);
  path += L'\\';
  path += name;
  module_ = LoadLibraryW(path.c_str());
  if (module_ == nullptr) loadError_ = GetLastError();
}

SystemLibrary::~SystemLibrary() {
  if (module_ != nullptr) FreeLibrary(module_);
}

}  // namespace zarvel::platform
