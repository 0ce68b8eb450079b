#include <windows.h>

#include "platform/platform.h"
#include "platform/windows/system_library.h"
#include "platform/windows/wide_text.h"

namespace zarvel::platform {
namespace {

// A modal box with no owner window, one OK button and the error icon, plus `layout`.
void errorBox(const std::string& text, UINT layout) {
  static const SystemLibrary user32(L"user32.dll");
  static auto* messageBox = user32.symbol<decltype(MessageBoxW)>("MessageBoxW");
  if (messageBox == nullptr) return;
  Result<std::wstring> wide = toWide(text);
  std::wstring body = wide.ok() ? *wide : L"?";
  messageBox(nullptr, body.c_str(), L"رتبه یاب زارول", MB_OK | MB_ICONERROR | layout);
}

}  // namespace

void showMessage(const std::string& text) { errorBox(text, 0); }

// Right-to-left reading order and right alignment: the text is Persian.
void showRightToLeftMessage(const std::string& text) { errorBox(text, MB_RTLREADING | MB_RIGHT); }

void announce(const std::string&) {}

}  // namespace zarvel::platform
