#pragma once
// What every target shares: a failed expectation ends the run as a finding, with its reason.
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace zarvel::fuzz {

[[noreturn]] inline void fail(std::string_view what, std::string_view detail = {}) {
  std::fprintf(stderr, "\nwrong answer: %.*s\n%.*s\n", static_cast<int>(what.size()), what.data(),
               static_cast<int>(detail.size()), detail.data());
  std::abort();
}

inline void expect(bool holds, std::string_view what, std::string_view detail = {}) {
  if (!holds) fail(what, detail);
}

// The input's first line and the bytes after it; the whole input as `rest` when there is none.
struct FirstLine {
  std::string_view line;
  std::string_view rest;
  bool found = false;
};

inline FirstLine splitFirstLine(std::string_view input) {
  const std::size_t end = input.find('\n');
  if (end == std::string_view::npos) return {{}, input, false};
  return {input.substr(0, end), input.substr(end + 1), true};
}

inline std::string_view asText(const unsigned char* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace zarvel::fuzz
