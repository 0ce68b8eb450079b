#pragma once
// How a reply goes on the wire: the status line and header lines the server adds to the
// handler's, and how the body is framed. A plain function of the reply and the request it
// answers, so that every framing rule can be tested without a socket.
#include <string>
#include <string_view>
#include <vector>

#include "http/message.h"

namespace zarvel {

struct ReplyFrame {
  std::string head;        // status line, header lines and the blank line
  std::string chunkStart;  // the size line when the body goes in one chunk, else ""
  bool sendsBody = false;  // the body follows the head (never for HEAD, 1xx, 204 or 304)
  bool chunked = false;    // the body is followed by the last chunk
  bool close = false;      // the connection ends after this reply

  // The pieces to send, in order; `body` is the reply's own, sent from where it lies.
  std::vector<std::string_view> pieces(std::string_view body) const;
};

// `close` tells whether the connection ends after this reply for reasons of its own (the client
// asked, the request was not read to its end); the reply's own `close` adds to it. A body
// without a Content-Length goes in one chunk, or to an HTTP/1.0 client as it is, ended by the
// end of the connection.
ReplyFrame frameReply(const Response& reply, bool head, bool http10, bool close);

}  // namespace zarvel
