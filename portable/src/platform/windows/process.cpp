/*
 * Starts a program without waiting for it to end, with its standard input, output and error on the
 * null device. startProcess opens three inheritable handles and names them in an attribute list,
 * which keeps other inheritable handles of this process out of the new one. Both helper classes
 * store an error instead of throwing, so it has to be checked before their contents are used. They
 * release what they hold when startProcess returns; the new process has its own copies by then.
 */
#include <windows.h>

#include <array>

#include "platform/platform.h"
#include "platform/windows/system_failure.h"
#include "platform/windows/wide_text.h"
#include "text/command_line.h"

namespace zarvel::platform {
namespace {

// The three inheritable handles on the null device that become the program's standard handles.
class NullHandles {
 public:
  NullHandles() {
    // TRUE makes the handles inheritable, which the handle list requires of each entry.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    for (std::size_t i = 0; i < handles_.size(); ++i) {
      DWORD access = i == 0 ? GENERIC_READ : GENERIC_WRITE;
      handles_[i] = CreateFileW(L"NUL", access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                OPEN_EXISTING, 0, nullptr);
      if (handles_[i] == INVALID_HANDLE_VALUE) {
        error_ = GetLastError();
        // The handles not reached keep INVALID_HANDLE_VALUE, which the destructor skips.
        return;
      }
    }
  }
  // A copy would close the same handles a second time.
  NullHandles(const NullHandles&) = delete;
  NullHandles& operator=(const NullHandles&) = delete;
  ~NullHandles() {
    for (HANDLE h : handles_) {
      if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
  }
  DWORD error() const { return error_; }
  std::array<HANDLE, 3>& handles() { return handles_; }

 private:
  std::array<HANDLE, 3> handles_{INVALID_HANDLE_VALUE, INVALID_HANDLE_VALUE, INVALID_HANDLE_VALUE};
  DWORD error_ = 0;
};

// An attribute list naming the only handles the new process may inherit.
class HandleList {
 public:
  explicit HandleList(std::array<HANDLE, 3>& handles) {
    SIZE_T size = 0;
    // This call is expected to fail: it reports in `size` how many bytes a list of one attribute
    // needs.
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    storage_.resize(size);
    list_ = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage_.data());
    if (!InitializeProcThreadAttributeList(list_, 1, 0, &size)) {
      error_ = GetLastError();
      // Tells the destructor that there is no list to delete. When the update below fails the
      // pointer stays, since the list then exists.
      list_ = nullptr;
      return;
    }
    // The list keeps the address of the array, not its contents, so the array must outlive it. In
    // startProcess `nul` is declared first and so is destroyed last.
    if (!UpdateProcThreadAttribute(list_, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handles.data(),
                                   sizeof(HANDLE) * handles.size(), nullptr, nullptr)) {
      error_ = GetLastError();
    }
  }
  HandleList(const HandleList&) = delete;
  HandleList& operator=(const HandleList&) = delete;
  ~HandleList() {
    if (list_ != nullptr) DeleteProcThreadAttributeList(list_);
  }
  DWORD error() const { return error_; }
  LPPROC_THREAD_ATTRIBUTE_LIST get() const { return list_; }

 private:
  // The memory behind list_; resizing it after the set-up could leave that pointer dangling.
  std::string storage_;
  LPPROC_THREAD_ATTRIBUTE_LIST list_ = nullptr;
  DWORD error_ = 0;
};

}  // namespace

Status startProcess(const std::string& program, const std::vector<std::string>& args) {
  Result<std::wstring> application = toWide(program);
  if (!application.ok()) return application.failure();
  Result<std::wstring> line = toWide(windowsCommandLine(program, args));
  if (!line.ok()) return line.failure();

  NullHandles nul;
  if (nul.error() != 0) return systemFailure("open NUL", nul.error());
  HandleList inherited(nul.handles());
  if (inherited.error() != 0) return systemFailure("start " + program, inherited.error());

  STARTUPINFOEXW startup{};
  // The size of the extended structure, which goes with EXTENDED_STARTUPINFO_PRESENT below; the
  // two make the system read the attribute list.
  startup.StartupInfo.cb = sizeof startup;
  startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  startup.StartupInfo.hStdInput = nul.handles()[0];
  startup.StartupInfo.hStdOutput = nul.handles()[1];
  startup.StartupInfo.hStdError = nul.handles()[2];
  startup.lpAttributeList = inherited.get();
  PROCESS_INFORMATION started{};
  // The command line buffer must be writable.
  if (!CreateProcessW(application->c_str(), line->data(), nullptr, nullptr, TRUE,
                      EXTENDED_STARTUPINFO_PRESENT, nullptr, nullptr, &startup.StartupInfo,
                      &started)) {
    // Saved before the message is built, which could change the last error.
    DWORD code = GetLastError();
    return systemFailure("start " + program, code);
  }
  // Closing these handles does not stop the program; it only gives up this process's hold on it.
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  return Status::success();
}

}  // namespace zarvel::platform
