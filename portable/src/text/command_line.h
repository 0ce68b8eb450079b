#pragma once
// The Windows command line for a program and its separate arguments.
#include <string>
#include <vector>

namespace zarvel {

// Each argument quoted so that CommandLineToArgvW and the C runtime give it back unchanged:
// quotes around blanks, backslashes doubled only where they precede a quote. The program
// name, which those parsers read without escapes, is only put in quotes.
std::string windowsCommandLine(const std::string& program, const std::vector<std::string>& args);

}  // namespace zarvel
