#pragma once
// The loopback HTTP/1.1 server. Every request goes to one handler, unrouted and uncleaned; the
// server itself answers only the server-wide OPTIONS and the requests it cannot read. Each
// connection is served on a thread of its own, its requests one after another.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "failure.h"
#include "http_message.h"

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
  // A longer request header is answered 431.
  std::uint32_t headerBytes = 1 << 20;
};

// Sends exactly one reply through `reply` before it returns.
using Handler = std::function<void(Request& request, const ReplyWriter& reply)>;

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

  // Serves until close(): returns none then, or the failure that stopped accepting.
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
