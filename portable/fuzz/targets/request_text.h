#pragma once
// Request-shaped fuzz input, so that seeds are real requests: a first line, header lines
// "Name: value" up to an empty line (line ends CRLF or LF), then the body. Lines without a
// colon are skipped; values lose the blanks around them, as a server's reader drops them.
#include <string>
#include <string_view>

#include "http/message.h"

namespace zarvel::fuzz {

struct RequestText {
  std::string_view firstLine;
  HeaderList headers;
  std::string_view body;
};

inline RequestText readRequestText(std::string_view in) {
  RequestText r;
  bool first = true;
  while (!in.empty()) {
    const std::size_t end = in.find('\n');
    std::string_view line = in.substr(0, end);
    in = end == std::string_view::npos ? std::string_view() : in.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (first) {
      r.firstLine = line;
      first = false;
      continue;
    }
    if (line.empty()) break;
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
      value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    r.headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
  }
  r.body = in;
  return r;
}

}  // namespace zarvel::fuzz
