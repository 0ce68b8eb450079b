#pragma once
// A system DLL loaded by name from the system folder on first use, with typed symbols.
#include <windows.h>

#include <string>

namespace zarvel::platform {

class SystemLibrary {
 public:
  explicit SystemLibrary(const wchar_t* name);
  SystemLibrary(const SystemLibrary&) = delete;
  SystemLibrary& operator=(const SystemLibrary&) = delete;
  ~SystemLibrary();

  // The exported function of that name and type; nullptr when missing (GetLastError says why).
  template <class Function>
  Function* symbol(const char* name) const {
    if (module_ == nullptr) return nullptr;
    return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(GetProcAddress(module_, name)));
  }

  DWORD loadError() const { return loadError_; }

 private:
  HMODULE module_ = nullptr;
  DWORD loadError_ = 0;
};

}  // namespace zarvel::platform
