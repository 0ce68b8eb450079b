/*
 * Checks the bytes a reply becomes on the wire and whether its connection ends after it. Each row
 * of one table builds a Response, passes it to frameReply with the facts of the request and
 * connection, joins the frame's pieces into one string and compares that with the literal expected
 * text. No socket is involved, so a failure points at the framing alone.
 */
#include "http/reply_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zarvel {
namespace {

// The defaults let a row name only what it varies: an empty body and a reply that does not ask to
// close.
Response with(int status, HeaderList headers, std::string body = "", bool close = false) {
  Response r;
  r.status = status;
  r.headers = std::move(headers);
  r.body = std::move(body);
  r.close = close;
  return r;
}

// The frame takes the body again here, so `r` must be the reply the frame was made from, or the
// announced length would not match the bytes.
std::string wire(const ReplyFrame& frame, const Response& r) {
  std::string out;
  for (const std::string_view piece : frame.pieces(r.body)) out += piece;
  return out;
}

TEST(ReplyFrame, FramesEachKindOfReply) {
  struct Case {
    const char* name;
    Response reply;
    bool head;
    bool http10;
    // The connection's own wish to end, apart from `reply.close`; either one alone adds
    // "Connection: close".
    bool close;
    std::string expected;
    // Can be true with both wishes false: an HTTP/1.0 client gets a body without a length
    // unchunked, and only the end of the connection marks where it stops.
    bool closes;
  };
  // Chunk sizes are hexadecimal: 300 = 1*256 + 2*16 + 12, hence "12c" before the long body. With
  // status 299 the space after the code stays although no phrase follows.
  const std::vector<Case> cases = {
      {"headers in the given order and capitalization",
       with(
           200,
           {{"Cache-Control", "no-store"}, {"content-type", "text/plain"}, {"Content-Length", "2"}},
           "hi"),
       false, false, false,
       "HTTP/1.1 200 OK\r\nCache-Control: no-store\r\ncontent-type: text/plain\r\nContent-Length: "
       "2\r\n\r\nhi",
       false},
      {"a body without a length goes in one chunk", with(200, {{"X-A", "1"}}, "abc"), false, false,
       false,
       "HTTP/1.1 200 OK\r\nX-A: 1\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n",
       false},
      {"a long body's chunk size in hex", with(200, {}, std::string(300, 'x')), false, false, false,
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n12c\r\n" + std::string(300, 'x') +
           "\r\n0\r\n\r\n",
       false},
      {"an empty body gets a zero length", with(403, {}), false, false, false,
       "HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n", false},
      {"no content has no length", with(204, {}), false, false, false,
       "HTTP/1.1 204 No Content\r\n\r\n", false},
      {"not modified has no length", with(304, {}), false, false, false,
       "HTTP/1.1 304 Not Modified\r\n\r\n", false},
      {"HEAD sends the headers of GET", with(200, {{"Content-Length", "7"}}), true, false, false,
       "HTTP/1.1 200 OK\r\nContent-Length: 7\r\n\r\n", false},
      {"HEAD without a length stays so", with(200, {{"Content-Encoding", "gzip"}}), true, false,
       false, "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\n\r\n", false},
      {"a status without a reason phrase", with(299, {}), false, false, false,
       "HTTP/1.1 299 \r\nContent-Length: 0\r\n\r\n", false},
      {"the reply closes", with(400, {}, "", true), false, false, false,
       "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", true},
      {"the connection closes", with(200, {{"Content-Length", "1"}}, "x"), false, false, true,
       "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nConnection: close\r\n\r\nx", true},
      {"HTTP/1.0 is told the connection stays", with(200, {{"Content-Length", "1"}}, "x"), false,
       true, false, "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nConnection: keep-alive\r\n\r\nx",
       false},
      {"HTTP/1.0 gets an unmeasured body as it is, then the end", with(200, {}, "plain"), false,
       true, false, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nplain", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ReplyFrame frame = frameReply(c.reply, c.head, c.http10, c.close);
    // Comparing the whole text also fixes the order: given headers first, then the added length or
    // coding, then Connection.
    EXPECT_EQ(wire(frame, c.reply), c.expected);
    EXPECT_EQ(frame.close, c.closes);
  }
}

}  // namespace
}  // namespace zarvel
