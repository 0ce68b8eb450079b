#pragma once
// Reads the requests of one connection from its bytes, one after another: each header whole,
// then, when the handler asks for it, the body through the handler's limit. It knows nothing of
// sockets or clocks: the connection hands in the bytes that arrived and asks again, and the same
// bytes give the same requests and the same refusals however they were split into reads.
//
// Feeding it:
//   while (reader.readHeader() == Step::more) { copy bytes into reader.space(n); received(k); }
//   then readBody(limit) the same way, or not at all; then nextRequest() for a pipelined one.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "http/message.h"

namespace zarvel {

struct ReaderLimits {
  // The request line, every header field and the blank line that ends them; a longer header is
  // refused as too large (431).
  std::size_t headerBytes = 1 << 20;
  // More fields than this are refused as too large too: each one costs memory beyond its bytes.
  std::size_t headerFields = 1000;
  // The largest body a handler takes, and the room the framing of a chunked body (size lines,
  // extensions, trailer) may take beside it.
  std::size_t bodyBytes = 16384;
  std::size_t framingBytes = 4096;

  // The most bytes a reader holds: a whole header, or a whole body with its framing.
  std::size_t bufferBytes() const { return headerBytes + bodyBytes + framingBytes; }
};

class RequestReader {
 public:
  enum class Step {
    more,     // the bytes so far are not enough
    done,     // the header (or the body) is complete
    refused,  // the request cannot be read; see refusal() for a header
  };
  enum class Refusal {
    none,
    malformed,  // not HTTP/1.x as it must be sent (400)
    tooLarge,   // over headerBytes or headerFields (431)
  };

  explicit RequestReader(const ReaderLimits& limits = {});
  ~RequestReader();
  RequestReader(const RequestReader&) = delete;
  RequestReader& operator=(const RequestReader&) = delete;

  // Room for the next bytes of the connection, at most `most`; empty once the reader holds
  // bufferBytes() unread bytes. Write into it, then call received() with the count.
  std::span<char> space(std::size_t most);
  void received(std::size_t n);
  // Unread bytes are held (the start of a pipelined request, say).
  bool holdsBytes() const { return end_ > begin_; }
  // About the bytes of memory the reader holds: its buffer, the fields of a header read (as
  // many as the header had) and the body so far.
  std::size_t memoryBytes() const;
  // What space() can give without a larger buffer.
  std::size_t freeRoom() const { return capacity_ - (end_ - begin_); }
  // The first call of space() has made a buffer.
  bool hasBuffer() const { return capacity_ > 0; }

  // The header of the current request from the bytes received so far. Refused for bare CR or LF
  // line ends, a header over the limits, anything the HTTP grammar refuses, two Host fields, and
  // a Transfer-Encoding whose last coding is not chunked.
  Step readHeader();
  Refusal refusal() const { return now_.refusal; }
  bool headerDone() const { return now_.headerDone; }
  // After readHeader() gave done: method, target and fields as sent (trailers are not kept).
  Request& request();
  bool http10() const;
  bool keepAlive() const;
  std::optional<std::uint64_t> contentLength() const;

  // The body of the current request, through `limit` bytes of data and `limit` plus
  // framingBytes of raw bytes. Refused when longer, or when the chunked framing is broken (a
  // bare LF ending one of its lines at once, as in the header).
  Step readBody(std::size_t limit);
  // The whole request has been read (also when it has no body).
  bool bodyDone() const;
  std::string takeBody();

  // Starts on the next request; the bytes after the current one stay. Only after bodyDone():
  // an unread body cannot be told from the next request.
  void nextRequest();

 private:
  class Parser;
  Step refuse(Refusal why);
  Step parseHeader(std::size_t length);
  void shrink();

  ReaderLimits limits_;
  std::unique_ptr<char[]> data_;
  std::size_t capacity_ = 0;
  std::size_t begin_ = 0;  // unread bytes are [begin_, end_)
  std::size_t end_ = 0;
  // What belongs to one request, made anew for the next.
  struct Current {
    std::unique_ptr<Parser> parser;
    // The header scan: bytes of the current header looked at, and where in a line end it is.
    std::size_t scanned = 0;
    int lineEnd = 0;
    bool headerDone = false;
    std::size_t headerLength = 0;
    Refusal refusal = Refusal::none;
    bool bodyStarted = false;
    bool bodyRefused = false;
    std::uint64_t bodyRaw = 0;
    std::size_t offered = 0;  // unread bytes of the body the parser has been shown
    bool framingCr = false;   // the last byte of chunk framing shown to the parser was a CR
  };
  // The state of the request being read, its parser with it.
  Current startRequest() const;
  Current now_;
};

}  // namespace zarvel
