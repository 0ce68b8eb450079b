#pragma once
// The loopback HTTP/1.1 server. Every request goes to one handler, unrouted and uncleaned; the
// server itself answers only the server-wide OPTIONS and the requests it cannot read.
//
// Threads:
// - One I/O thread, the one that calls serve(), does all the socket work: it accepts, and it
//   reads and writes for every connection. It never runs the handler.
// - Each accepted connection has a thread of its own. It reads the connection's requests one
//   after another and runs the handler for each; every read and write it needs is handed to the
//   I/O thread, and the connection's thread waits for it. So a handler reads the body and
//   writes the reply as plain calls, and handlers run at the same time on as many threads as
//   there are connections (at most ServerLimits::connections).
// - At that cap one more connection is accepted and held, without a thread, and the connection
//   that has waited longest with no request in progress (silent since it was accepted, idle
//   between kept-alive requests, or lingering after its last reply) is closed to make room for
//   it, once it has been idle past ServerLimits::idleGrace. When every connection is in a request,
//   the newcomer waits for the first to end or to fall idle, and further ones wait in the system's
//   queue. So a client that holds connections without using them never keeps another waiting, and
//   the cap still bounds threads and memory: ServerLimits::connections threads and one held socket.
// - close() may come from any thread: the I/O thread then ends every socket at once, and every
//   waiting read or write fails.
// - An allocation that fails, on either kind of thread, ends only the connection it was for:
//   a lock its handler held is released, and the server goes on accepting.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "failure.h"
#include "http_message.h"
#include "request_reader.h"

namespace zarvel {

struct ServerLimits {
  // The request header must be complete this long after the request began (for a new
  // connection: after it was accepted; for a kept-alive one: after its next first byte).
  std::chrono::milliseconds header{5000};
  // The whole request, header and body, from the same start. An idle kept-alive connection
  // waits this long for its next request.
  std::chrono::milliseconds request{15000};
  // The reply must be written this long after the end of its request header.
  std::chrono::milliseconds write{30000};
  // A connection idle this briefly is not displaced at the cap: a client sends its request
  // just after it connects, and its next one just after a reply.
  std::chrono::milliseconds idleGrace{250};
  // Connections served at once, ten times what a browser opens. At worst each holds a thread
  // (256 KiB of stack on Windows; about 3 MB of address space under Wine, whatever is asked)
  // and, while its header comes in, 2 MB of header bytes and fields: this many must fit a
  // 32-bit process with room to spare, also under Wine, which keeps three quarters of the 2 GB
  // for itself.
  std::size_t connections = 64;
  // Sizes of a request: a longer header is answered 431; the body limit is the largest a
  // handler reads (the progress body).
  ReaderLimits reader;
};

// Sends exactly one reply through `reply` before it returns.
using Handler = std::function<void(Request& request, const ReplyWriter& reply)>;

// Where the server allocates for a connection. A test's check may throw std::bad_alloc at any
// of them to see the failure handled; the server runs no check of its own.
enum class AllocationSite {
  accept,  // the connection, its thread (I/O thread)
  buffer,  // the room for its next bytes (connection thread)
  io,      // a read or write begun (I/O thread)
};
using AllocationCheck = std::function<void(AllocationSite site)>;

class HttpServer {
 public:
  // Listens on 127.0.0.1 at a port the system picks. Connections wait in the system's queue
  // until serve() begins.
  static Result<std::unique_ptr<HttpServer>> listenLoopback(const ServerLimits& limits = {},
                                                            AllocationCheck check = {});

  // Call after serve() has returned, or when it never ran. Waits for the handlers still
  // running; their replies fail at once.
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  std::uint16_t port() const;

  // Serves until close(): returns success then, or the failure that stopped accepting.
  Status serve(Handler handler);

  // From any thread, at any time (also before serve): closes the listener and every open
  // connection at once, without waiting for requests in progress.
  void close();

  struct State;

 private:
  explicit HttpServer(std::unique_ptr<State> state);
  std::unique_ptr<State> s_;
};

}  // namespace zarvel
