#pragma once
// A failure from a Windows error code, described in the system's own words.
#include <windows.h>

#include <string>

#include "failure.h"

namespace zarvel::platform {

Failure systemFailure(const std::string& what, DWORD code = GetLastError());

}  // namespace zarvel::platform
