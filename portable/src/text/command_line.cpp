#include "text/command_line.h"

namespace zarvel {
namespace {

void appendQuoted(std::string& line, const std::string& arg) {
  if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos) {
    line += arg;
    return;
  }
  line += '"';
  std::size_t backslashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes count as escapes only before a quote: there they are doubled, plus one
    // for the quote itself.
    line.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    line += c;
    backslashes = 0;
  }
  line.append(backslashes * 2, '\\');  // before the closing quote
  line += '"';
}

}  // namespace

std::string windowsCommandLine(const std::string& program, const std::vector<std::string>& args) {
  std::string line = '"' + program + '"';
  for (const std::string& arg : args) {
    line += ' ';
    appendQuoted(line, arg);
  }
  return line;
}

}  // namespace zarvel
