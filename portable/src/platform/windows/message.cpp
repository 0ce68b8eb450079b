#include <windows.h>

#include "platform.h"
#include "system_library.h"
#include "wide_text.h"

namespace zarvel::platform {

void showMessage(const std::string& text) {
  static const SystemLibrary user32(L"user32.dll");
  static auto* messageBox = user32.symbol<decltype(MessageBoxW)>("MessageBoxW");
  if (messageBox == nullptr) return;
  Result<std::wstring> wide = toWide(text);
  std::wstring body = wide.ok() ? *wide : L"?";
  // No owner window, one OK button and the error icon.
  messageBox(nullptr, body.c_str(), L"رتبه یاب زارول", MB_OK | MB_ICONERROR);
}

void announce(const std::string&) {}

}  // namespace zarvel::platform
