#include <windows.h>
// After windows.h, which defines its types.
#include <process.h>

#include <memory>

#include "platform/platform.h"
#include "platform/windows/system_failure.h"

namespace zarvel::platform {
namespace {

unsigned __stdcall runBody(void* body) {
  const std::unique_ptr<std::function<void()>> owned(static_cast<std::function<void()>*>(body));
  (*owned)();
  return 0;
}

}  // namespace

// The size is a reservation, not a commitment: without the flag, Windows would reserve the
// program's default (2 MiB here) for every thread, whatever is asked.
Status startThread(std::function<void()> body, std::size_t stackBytes) {
  auto owned = std::make_unique<std::function<void()>>(std::move(body));
  const std::uintptr_t thread =
      _beginthreadex(nullptr, static_cast<unsigned>(stackBytes), runBody, owned.get(),
                     STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  if (thread == 0) return systemFailure("start a thread", static_cast<DWORD>(_doserrno));
  owned.release();  // the thread owns it now
  CloseHandle(reinterpret_cast<HANDLE>(thread));
  return Status::success();
}

}  // namespace zarvel::platform
