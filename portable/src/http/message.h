#pragma once
// The request and reply as the handler sees them: plain data, no sockets, so that
// handleRequest can be tested by calling it.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zarvel {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct Request {
  std::string method;  // as sent, compared exactly
  std::string target;  // the raw request target (origin-form or absolute-form)
  HeaderList headers;  // in arrival order, names as sent
  // Reads the body through a limit: nullopt when it is longer than `limit`, or the read fails
  // (time-out, broken connection). Called at most once, and only by the progress POST.
  std::function<std::optional<std::string>(std::size_t limit)> readBody;

  // The first value of a header, names compared without regard to case; "" when missing.
  std::string_view header(std::string_view name) const;
  bool hasHeader(std::string_view name) const;
};

struct Response {
  int status = 200;
  HeaderList headers;  // sent in this order and capitalization
  std::string body;    // for HEAD: empty, with the headers of the GET
  bool close = false;  // close the connection after this reply

  // Header helpers over `headers`, names compared without regard to case.
  std::string_view header(std::string_view name) const;
  void setHeader(std::string_view name, std::string value);  // replaces in place, else appends
  void removeHeader(std::string_view name);
};

// Writes a reply to the client and returns when it is sent (or failed; failures are ignored).
using ReplyWriter = std::function<void(Response&&)>;

}  // namespace zarvel
