/*
 * Converts between UTF-8 and UTF-16, calling the API twice each way: once to measure, once to fill
 * a string of that size.
 */
#include <windows.h>

#include "platform/windows/system_failure.h"
#include "platform/windows/wide_text.h"

namespace zarvel::platform {

Result<std::wstring> toWide(std::string_view text) {
  if (text.find('\0') != std::string_view::npos) {
    return Failure{"the text holds a NUL character", ERROR_INVALID_PARAMETER};
  }
  // The API rejects a size of zero, so empty text must return before the call.
  if (text.empty()) return std::wstring();
  int size = static_cast<int>(text.size());
  // With an explicit size no terminator is counted: the two bytes of "é" give length 1.
  int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
  if (length == 0) return systemFailure("UTF-8 to UTF-16");
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), length);
  return wide;
}

std::string toUtf8(std::wstring_view text) {
  if (text.empty()) return std::string();
  int size = static_cast<int>(text.size());
  int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
  return narrow;
}

}  // namespace zarvel::platform
