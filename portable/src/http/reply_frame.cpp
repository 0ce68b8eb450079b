/*
 * Turns a handler's reply into the bytes that go around its body. The framing is settled once,
 * while the head is built, and the flags set then decide which pieces are sent. Those pieces are
 * views, so the frame and the body must outlive the send.
 */
#include "http/reply_frame.h"

#include <algorithm>
#include <boost/beast/core/string.hpp>
#include <boost/beast/http/status.hpp>
#include <cstdio>
#include <ostream>

namespace zarvel {
namespace {

namespace http = boost::beast::http;

std::string reasonPhrase(int status) {
  const std::string_view r =
      http::obsolete_reason(http::int_to_status(static_cast<unsigned>(status)));
  return r == "<unknown-status>" ? std::string() : std::string(r);
}

std::string hex(std::size_t n) {
  char text[2 * sizeof n + 1];
  std::snprintf(text, sizeof text, "%zx", n);
  return text;
}

// The first CRLF ends the chunk's data: a body of 26 bytes goes as "1a" and CRLF, the data, then
// this.
constexpr std::string_view lastChunk = "\r\n0\r\n\r\n";

}  // namespace

std::vector<std::string_view> ReplyFrame::pieces(std::string_view body) const {
  std::vector<std::string_view> out{head};
  if (!sendsBody) return out;
  if (chunked) out.push_back(chunkStart);
  out.push_back(body);
  if (chunked) out.push_back(lastChunk);
  return out;
}

ReplyFrame frameReply(const Response& r, bool head, bool http10, bool close) {
  ReplyFrame f;
  f.close = close || r.close;
  const bool bodyless = head || r.status / 100 == 1 || r.status == 204 || r.status == 304;
  const bool hasLength = std::any_of(r.headers.begin(), r.headers.end(), [](const auto& h) {
    return boost::beast::iequals(h.first, "Content-Length");
  });
  f.head = "HTTP/1.1 " + std::to_string(r.status) + " " + reasonPhrase(r.status) + "\r\n";
  for (const auto& [name, value] : r.headers) f.head += name + ": " + value + "\r\n";
  // A Content-Length from the handler stands as given and the body follows unchunked; a second
  // length or chunking beside it would contradict it.
  if (!bodyless && !hasLength) {
    if (r.body.empty()) {
      f.head += "Content-Length: 0\r\n";
    } else if (http10) {
      f.close = true;  // no chunks in HTTP/1.0: the end of the connection ends the body
    } else {
      f.head += "Transfer-Encoding: chunked\r\n";
      f.chunked = true;
      f.chunkStart = hex(r.body.size()) + "\r\n";
    }
  }
  // Comes after the framing, which may itself have set `close` for an HTTP/1.0 client.
  if (f.close)
    f.head += "Connection: close\r\n";
  else if (http10)
    f.head += "Connection: keep-alive\r\n";
  f.head += "\r\n";
  f.sendsBody = !bodyless && !r.body.empty();
  return f;
}

}  // namespace zarvel
