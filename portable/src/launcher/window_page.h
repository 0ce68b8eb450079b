#pragma once
// What the browser is started on. Any local user can read a process's command line on Linux, so
// the start address, with its secret prefix, never goes there: the browser opens a page in the
// progress folder, which only its user can read, and that page forwards to the address. On
// Windows, where a standard user cannot read another user's command lines, the browser opens the
// address itself.
#include <string>

namespace zarvel {

// The forwarding page for a start address that parseStartAddress accepts (so no character of it
// needs escaping). It replaces itself in the window's history, so Back never returns to it.
std::string forwardPage(const std::string& address);

// "file://" and an absolute POSIX path, each byte but the unreserved ones and "/" percent-encoded.
std::string fileAddress(const std::string& path);

}  // namespace zarvel
