#pragma once
// The loopback HTTP/1.1 server. Every request goes to one handler, unrouted and uncleaned; the
// server itself answers only the server-wide OPTIONS, the requests it cannot read, and those its
// screen refuses.
//
// Threads:
// - One I/O thread, the one that calls serve(), does all the socket work: it accepts, and it
//   reads and writes for every connection. It never runs the handler.
// - A connection needs no thread while its request comes in: the I/O thread reads its header,
//   and a body framed within the reader's body limit, under the header and request limits. Only
//   a whole request (or one whose body failed to come in time) is handed to one of
//   ServerLimits::connections handler threads, which runs the handler and writes its reply:
//   every write is handed to the I/O thread, and the handler's thread waits for it. So a handler
//   reads the body and writes the reply as plain calls, and a slot is held only while a handler
//   runs. Requests waiting for a slot are served first come, first served; those on one
//   connection stay one after another.
// - A request the screen refuses is answered by the I/O thread, when it has nothing else ready
//   (or after a second at most): a crowd of refused clients never holds up anyone else's turn.
// - Connections waiting for a request (silent, idle between kept-alive requests, part-way
//   through one, or lingering after their last reply) are bounded in count
//   (ServerLimits::waiting) and in buffered bytes (ServerLimits::waitingBytes), and every socket
//   the server holds in count (ServerLimits::sockets). At a bound the one that has waited
//   longest is closed (at a cap, once it has waited past ServerLimits::idleGrace), so a newcomer
//   is always read; slow or silent clients never keep another waiting. Past the sockets cap
//   the server accepts nothing: the connections wait in the system's queue.
// - close() may come from any thread: the I/O thread then ends every socket at once, and every
//   waiting write fails.
// - An allocation that fails, on either kind of thread, ends only the connection it was for:
//   a lock its handler held is released, and the server goes on accepting.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "failure.h"
#include "http/message.h"
#include "http/request_reader.h"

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
  // Handlers run at once, ten times the connections a browser opens. Each holds a thread
  // (256 KiB of stack on Windows; about 3 MB of address space under Wine, whatever is asked)
  // and a request of up to 2 MB of header bytes and fields: this many must fit a 32-bit
  // process with room to spare, also under Wine.
  std::size_t connections = 64;
  // A connection that has waited this briefly is not displaced at the cap of waiting ones: a
  // crowd of clients that come at once is read in turn, the newcomers held in the system's
  // queue meanwhile. On a busy machine an honest client may take over a second from its connect
  // to its first byte; only a crowd past the cap waits this long for a place.
  std::chrono::milliseconds idleGrace{2000};
  // Connections waiting for their request without a thread, and the bytes their requests may
  // take together (buffers, header fields and bodies, those waiting for a handler too): 64 MiB
  // beside the handlers' 320 MB fits the 4 GB a large-address-aware process has under 64-bit Wine,
  // and the 2 GB of an older Windows, with room. A silent connection costs its socket and its
  // session, about 1.3 KiB; its reader's buffer comes with its first bytes, sized to them (from
  // 4 KiB to 16 KiB at first).
  std::size_t waiting = 1024;
  std::size_t waitingBytes = std::size_t{64} << 20;
  // Every socket the server holds at once: the listener, each connection (waiting, with a
  // handler or waiting for one) and the newcomer accepted at a cap. The program sets it within
  // its open files (launcher/file_budget.h); the default leaves the other caps to bind first.
  std::size_t sockets = 1024 + 64 + 2;
  // Tells why the listener could not be opened, from the system's code; Boost's text if empty.
  std::function<Failure(const std::string& what, int code)> socketFailure;
  // Keeps a socket (its native handle) out of the processes the program starts; when empty,
  // sockets are left as the system opens them.
  std::function<Status(std::uintptr_t socket)> keepFromChildren;
  // Runs a handler's thread, detached, with a stack of about `stackBytes`; when empty, a
  // std::thread with the default stack.
  std::function<Status(std::function<void()> body, std::size_t stackBytes)> startThread;
  // Gives the memory the allocator holds free back to the system. Run on the I/O thread once a
  // crowd (`crowd` connections at once or more) has gone, down to an eighth of it, a browser's
  // connections among them: a crowd's sessions and buffers leave their heap grown otherwise, for
  // the rest of the program's life. Empty: nothing is run.
  std::function<void()> releaseFreeMemory;
  std::size_t crowd = 256;
  // Sizes of a request: a longer header is answered 431; the body limit is the largest a
  // handler reads (the progress body).
  ReaderLimits reader;
};

// Sends exactly one reply through `reply` before it returns.
using Handler = std::function<void(Request& request, const ReplyWriter& reply)>;
// Looks at a request's header on the I/O thread, before any handler: a reply it returns is sent at
// once and the connection closed, and the handler never sees the request. It must be quick and
// wait for nothing.
using Screen = std::function<std::optional<Response>(const Request& request)>;

enum class AllocationSite;  // a test seam (http/allocation_check.h)

class HttpServer {
 public:
  // Listens on 127.0.0.1 at a port the system picks. Connections wait in the system's queue
  // until serve() begins.
  static Result<std::unique_ptr<HttpServer>> listenLoopback(const ServerLimits& limits = {});

  // Call after serve() has returned, or when it never ran. Waits for the handlers still
  // running; their replies fail at once.
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  std::uint16_t port() const;

  // Serves until close(): returns success then, or the failure that stopped accepting.
  Status serve(Handler handler, Screen screen = {});

  // From any thread, at any time (also before serve): closes the listener and every open
  // connection at once, without waiting for requests in progress.
  void close();

  struct State;

 private:
  friend Result<std::unique_ptr<HttpServer>> listenLoopbackChecked(
      const ServerLimits& limits, std::function<void(AllocationSite site)> check);
  explicit HttpServer(std::unique_ptr<State> state);
  std::unique_ptr<State> s_;
};

}  // namespace zarvel
