#pragma once
// The parts of a request target the handler uses: the host of an absolute-form target and the
// percent-decoded path, with query and fragment dropped.
#include <optional>
#include <string>
#include <string_view>

namespace zarvel {

struct RequestTarget {
  std::optional<std::string> host;  // only for an absolute-form target ("http://host/path")
  std::string path;                 // decoded; "" for a target of neither form (e.g. "*")
  // The path holds an invalid percent-encoding ("%", "%4", "%zz"); `path` is then decoded up
  // to it, which is enough to tell whether it begins with a given text.
  bool badEscape = false;
};

RequestTarget parseRequestTarget(std::string_view target);

// Decodes every "%XX" (hex digits of either case); nullopt on a malformed one.
std::optional<std::string> percentDecode(std::string_view text);

}  // namespace zarvel
