/*
 * Looks up the media type of a file extension in the registry and returns an empty string when
 * none can be read.
 */
#include <windows.h>

#include "platform/platform.h"
#include "platform/windows/wide_text.h"

namespace zarvel::platform {

// The "Content Type" value of the extension's key under HKEY_CLASSES_ROOT.
std::string systemMediaType(std::string_view extension) {
  Result<std::wstring> key = toWide(extension);
  // An empty subkey name would open HKEY_CLASSES_ROOT itself.
  if (!key.ok() || key->empty()) return "";
  HKEY handle;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key->c_str(), 0, KEY_QUERY_VALUE, &handle) !=
      ERROR_SUCCESS) {
    return "";
  }
  wchar_t value[256];
  // Counted in bytes, 512 here; a longer value makes the query fail and counts as none.
  DWORD size = sizeof value;
  DWORD type = 0;
  LONG read = RegQueryValueExW(handle, L"Content Type", nullptr, &type,
                               reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(handle);
  if (read != ERROR_SUCCESS || type != REG_SZ) return "";
  // Registry strings may be stored with or without a closing NUL, so the length comes from the
  // size.
  std::wstring_view text(value, size / sizeof(wchar_t));
  while (!text.empty() && text.back() == L'\0') text.remove_suffix(1);
  return toUtf8(text);
}

}  // namespace zarvel::platform
