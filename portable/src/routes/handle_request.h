#pragma once
// The launcher's only request handler: the gate (host, prefix, Origin), the security headers,
// and the routes under the prefix (start page, archive files, progress, ping, close).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "archive/zip_reader.h"
#include "failure.h"
#include "http/message.h"
#include "progress/store.h"
#include "routes/signal_order.h"

namespace zarvel {

// What the handler needs from start-up, passed in so tests can replace every piece.
struct HandlerContext {
  std::string host;                                 // "127.0.0.1:PORT", compared byte for byte
  std::string prefix;                               // "/" + 48 lower-case hex digits + "/"
  std::string origin;                               // "http://" + host
  std::function<void(std::int64_t seconds)> renew;  // moves expiry to now + seconds
  ProgressStore* store = nullptr;                   // the progress and whose saves reach it
  const ZipReader* z = nullptr;                     // the archive reader over the page's files
  // The system's media type for an extension such as ".png"; "" when none
  // (platform::systemMediaType).
  std::function<std::string(std::string_view ext)> systemMediaType;
  // The launcher's proof for a second start's ping challenge (pingProof under its key); nullopt
  // when it cannot be computed.
  std::function<std::optional<std::string>(std::string_view challenge)> prove;
  // The order of the page's numbered pings and close signals; none: every ping renews.
  SignalOrder* signals = nullptr;
};

// The reply to a request the gate (host, prefix, Origin) refuses, from its header alone; nullopt
// for one it lets in. Quick, and takes no lock: the server runs it before any handler.
std::optional<Response> refusedAtGate(const HandlerContext& ctx, const Request& request);

// Handles one request and sends exactly one reply through `reply`. Never fails.
void handleRequest(const HandlerContext& ctx, Request& request, const ReplyWriter& reply);

}  // namespace zarvel
