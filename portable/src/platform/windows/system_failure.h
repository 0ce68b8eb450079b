#pragma once
// A failure from a Windows error code (also a Windows Sockets one), described in the system's
// own words: "<what>: <text>".
#include <windows.h>

#include <string>

#include "failure.h"

namespace zarvel::platform {

Failure systemFailure(const std::string& what, DWORD code = GetLastError());

}  // namespace zarvel::platform
