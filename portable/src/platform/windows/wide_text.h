#pragma once
// UTF-8 inside the program, UTF-16 at the Windows API.
#include <string>
#include <string_view>

#include "failure.h"

namespace zarvel::platform {

// Fails on invalid UTF-8 and on a NUL character, which the API would take for the end.
Result<std::wstring> toWide(std::string_view text);
std::string toUtf8(std::wstring_view text);

}  // namespace zarvel::platform
