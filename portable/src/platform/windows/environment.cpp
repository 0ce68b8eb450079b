/*
 * Reads environment variables, the local data folder, random bytes and the clock on Windows, with
 * names and values as UTF-8 on the caller's side.
 */
#include <windows.h>
// After windows.h, which defines its types.
#include <bcrypt.h>

#include <chrono>

#include "platform/platform.h"
#include "platform/windows/system_failure.h"
#include "platform/windows/wide_text.h"

namespace zarvel::platform {

const bool isWindows = true;

std::optional<std::string> env(const char* name) {
  Result<std::wstring> wideName = toWide(name);
  if (!wideName.ok()) return std::nullopt;
  std::wstring value(256, L'\0');
  for (;;) {
    // A length of zero can mean unset or empty. Clearing the last error first keeps an old code
    // from being taken for this call's answer.
    SetLastError(ERROR_SUCCESS);
    DWORD length =
        GetEnvironmentVariableW(wideName->c_str(), value.data(), static_cast<DWORD>(value.size()));
    if (length == 0) {
      if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
      return std::string();
    }
    // On success the length leaves out the NUL, otherwise it counts it: 255 characters fit the
    // first buffer, while 256 give 257 and another round.
    if (length < value.size()) {
      value.resize(length);
      return toUtf8(value);
    }
    value.resize(length);  // the size needed, with the NUL
  }
}

std::optional<std::string> localDataFolder() {
  std::optional<std::string> set = env("LOCALAPPDATA");
  // An empty variable counts as no folder.
  if (set && set->empty()) return std::nullopt;
  return set;
}

Status randomBytes(std::span<std::uint8_t> out) {
  NTSTATUS status = BCryptGenRandom(nullptr, out.data(), static_cast<ULONG>(out.size()),
                                    BCRYPT_USE_SYSTEM_PREFERRED_RNG);
  if (status < 0) {
    return Failure{"BCryptGenRandom failed with status " + std::to_string(status),
                   static_cast<int>(status)};
  }
  return Status::success();
}

std::int64_t nowSeconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace zarvel::platform
