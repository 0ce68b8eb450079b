/*
 * Builds a failure from a Windows error code. The description comes from the system's message
 * table, else from the socket texts here, else from the bare number, so it is never empty.
 */
#include "platform/windows/system_failure.h"

#include <string_view>

#include "platform/windows/wide_text.h"

namespace zarvel::platform {
namespace {

// Texts for the socket errors that opening a listener can meet, for systems whose message
// table has none for Windows Sockets codes (Wine).
std::string_view socketErrorText(DWORD code) {
  switch (code) {
    case WSAEACCES:
      return "Permission denied";
    case WSAEMFILE:
      return "Too many open files";
    case WSAEAFNOSUPPORT:
      return "Address family not supported by protocol";
    case WSAEADDRINUSE:
      return "Address already in use";
    case WSAEADDRNOTAVAIL:
      return "Cannot assign requested address";
    case WSAENETDOWN:
      return "Network is down";
    case WSAENOBUFS:
      return "No buffer space available";
    case WSANOTINITIALISED:
      return "Windows Sockets not initialised";
    default:
      return {};
  }
}

}  // namespace

// The code arrives as an argument, so the calls below may change the thread's last error without
// affecting it.
Failure systemFailure(const std::string& what, DWORD code) {
  wchar_t* text = nullptr;
  // Windows allocates the buffer, hence LocalFree below. Inserts are ignored because a message
  // with a placeholder such as %1 has no arguments to fill it.
  DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string description;
  if (length > 0 && text != nullptr) {
    description = toUtf8(std::wstring_view(text, length));
    // System messages usually end in a line break, which would split the "what: text" line.
    while (!description.empty() &&
           (description.back() == '\n' || description.back() == '\r' || description.back() == ' '))
      description.pop_back();
  }
  if (text != nullptr) LocalFree(text);
  // Without a system text, WSAEADDRINUSE gives "Address already in use"; an unlisted code 12345
  // gives "system error 12345".
  if (description.empty()) description = socketErrorText(code);
  if (description.empty()) description = "system error " + std::to_string(code);
  bool notFound = code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
  return Failure{what + ": " + description, static_cast<int>(code), notFound};
}

}  // namespace zarvel::platform
